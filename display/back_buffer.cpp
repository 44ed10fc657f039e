#include "display/back_buffer.h"

namespace {

constexpr DWORD plainBackBufferCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
// Deliberately more than the plain caps: every text and box of a frame borrows the back
// buffer's device context, and without DDSCAPS_OWNDC Wine builds a new one for each loan,
// which was most of a frame's cost there. Drawing is the same either way.
constexpr DWORD backBufferCaps = plainBackBufferCaps | DDSCAPS_OWNDC;

}  // namespace

HRESULT CreateBackBufferSurface(IDirectDraw7* directDraw, DWORD width, DWORD height,
                                IDirectDrawSurface7** surface) {
  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  description.ddsCaps.dwCaps = backBufferCaps;
  description.dwWidth = width;
  description.dwHeight = height;
  *surface = nullptr;
  HRESULT result = directDraw->CreateSurface(&description, surface, nullptr);
  if (SUCCEEDED(result)) return result;

  *surface = nullptr;
  description.ddsCaps.dwCaps = plainBackBufferCaps;
  return directDraw->CreateSurface(&description, surface, nullptr);
}
