/*
 * Reads, fills and compares the pixels of DirectDraw surfaces. Conversions follow the channel
 * masks of the pixel format: a mask gives the position and the largest value of its channel, and
 * PackChannel and UnpackChannel scale between that range and 0 to 255. ReadSurface copies the raw
 * values together with the format, so they can be examined after the surface is unlocked.
 */
#include "tests/support/surface_pixels.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Gives 32 for an empty mask, too far to shift a DWORD, so callers handle a zero mask first.
int LowestBit(DWORD mask) {
  int shift = 0;
  while (shift < 32 && !(mask & (1u << shift))) ++shift;
  return shift;
}

// Rounds to the nearest step. For the mask 0xF800 the shift is 11 and the maximum 31, so 128
// becomes (3968 + 127) / 255 = 16, stored as 0x8000.
DWORD PackChannel(DWORD mask, int value) {
  if (mask == 0) return 0;
  const int shift = LowestBit(mask);
  const DWORD maximum = mask >> shift;
  return ((static_cast<DWORD>(value) * maximum + 127) / 255) << shift;
}

// The way back for that example is (16 * 255 + 15) / 31 = 132, so a colour can return 4 off; the
// default tolerance of ColourNear covers this.
int UnpackChannel(DWORD mask, DWORD raw) {
  if (mask == 0) return 0;
  const int shift = LowestBit(mask);
  const DWORD maximum = mask >> shift;
  return static_cast<int>((((raw & mask) >> shift) * 255 + maximum / 2) / maximum);
}

}  // namespace

DDPIXELFORMAT PixelFormatOf(IDirectDrawSurface7* surface) {
  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  surface->GetSurfaceDesc(&description);
  return description.ddpfPixelFormat;
}

bool ReadSurface(IDirectDrawSurface7* surface, SurfacePixels* pixels) {
  *pixels = SurfacePixels();
  DDSURFACEDESC2 description = {};
  // DirectDraw rejects a description whose dwSize is not set.
  description.dwSize = sizeof description;
  if (surface == nullptr ||
      surface->Lock(nullptr, &description, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK) {
    return false;
  }
  pixels->width = static_cast<int>(description.dwWidth);
  pixels->height = static_cast<int>(description.dwHeight);
  pixels->format = description.ddpfPixelFormat;
  const int bytesPerPixel = static_cast<int>(description.ddpfPixelFormat.dwRGBBitCount / 8);
  const BYTE* rows = static_cast<const BYTE*>(description.lpSurface);
  pixels->raw.reserve(static_cast<size_t>(pixels->width) * pixels->height);
  for (int y = 0; y < pixels->height; ++y) {
    for (int x = 0; x < pixels->width; ++x) {
      DWORD value = 0;
      // Rows are lPitch bytes apart, which can be more than the pixels take up. value starts at
      // zero because a 16- or 24-bit pixel fills only its low bytes.
      std::memcpy(&value, rows + y * description.lPitch + x * bytesPerPixel, bytesPerPixel);
      pixels->raw.push_back(value);
    }
  }
  // The row pointer is valid only under the lock, so all copying comes before this.
  surface->Unlock(nullptr);
  return true;
}

SurfacePixels ReadSurface(IDirectDrawSurface7* surface) {
  SurfacePixels pixels;
  // ADD_FAILURE does not end the test, so the caller goes on with a picture of size 0, on which At
  // must not be called.
  if (!ReadSurface(surface, &pixels)) ADD_FAILURE() << "the surface cannot be locked";
  return pixels;
}

DWORD RawFromColour(const DDPIXELFORMAT& format, COLORREF colour) {
  return PackChannel(format.dwRBitMask, GetRValue(colour)) |
         PackChannel(format.dwGBitMask, GetGValue(colour)) |
         PackChannel(format.dwBBitMask, GetBValue(colour));
}

COLORREF ColourFromRaw(const DDPIXELFORMAT& format, DWORD raw) {
  return RGB(UnpackChannel(format.dwRBitMask, raw), UnpackChannel(format.dwGBitMask, raw),
             UnpackChannel(format.dwBBitMask, raw));
}

DWORD ColourBits(const DDPIXELFORMAT& format, DWORD raw) {
  return raw & (format.dwRBitMask | format.dwGBitMask | format.dwBBitMask);
}

// raw is written as it is; a colour must first go through RawFromColour with this surface's
// format.
HRESULT FillSurface(IDirectDrawSurface7* surface, RECT* area, DWORD raw) {
  DDBLTFX effects = {};
  effects.dwSize = sizeof effects;
  effects.dwFillColor = raw;
  return surface->Blt(area, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &effects);
}

::testing::AssertionResult ColourNear(COLORREF actual, COLORREF expected, int tolerance) {
  // The channel bytes are promoted to int, so a difference can be negative before abs.
  const bool close = std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance &&
                    std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance &&
                    std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance;
  char text[64];
  std::snprintf(text, sizeof text, "0x%06lX, expected 0x%06lX", static_cast<unsigned long>(actual),
                static_cast<unsigned long>(expected));
  // << binds tighter than ?:, so the text is added to the failure only.
  return close ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "colour " << text;
}
