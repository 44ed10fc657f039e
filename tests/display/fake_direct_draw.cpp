/*
 * Keeps a surface's pixels in a 32-bit GDI bitmap, so that tests can reach the same memory through
 * a drawing context and through Lock. GDI may batch its drawing, so the batch is flushed whenever
 * access changes hands. The lost flag closes both ways in until Restore succeeds. Each surface
 * call is noted before its answer is chosen, so the log that Count searches includes failed calls.
 */
#include "tests/display/fake_direct_draw.h"

#include <algorithm>

#include "tools/support/window_pixels.h"

int CallLog::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

MemorySurface::MemorySurface(CallLog* log, const char* name, int width, int height)
    : FakeSurface(log, name), width(width), height(height) {
  BITMAPINFO info = TopDownBitmapInfo(width, height);
  void* memory = nullptr;
  dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
  bits = static_cast<DWORD*>(memory);
  context = CreateCompatibleDC(nullptr);
  previous = SelectObject(context, dib);
}

// The original bitmap goes back first, because GDI does not delete one that is still selected.
MemorySurface::~MemorySurface() {
  SelectObject(context, previous);
  DeleteDC(context);
  DeleteObject(dib);
}

HRESULT MemorySurface::GetSurfaceDesc(LPDDSURFACEDESC2 description) {
  Note("GetSurfaceDesc");
  Describe(description);
  return DD_OK;
}

void MemorySurface::Describe(LPDDSURFACEDESC2 description) const {
  // The reset below clears the whole structure, so the size the caller filled in is saved and put
  // back.
  const DWORD size = description->dwSize;
  *description = DDSURFACEDESC2{};
  description->dwSize = size;
  description->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
  description->dwWidth = width;
  description->dwHeight = height;
  description->lPitch = width * 4;
  description->ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  description->ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
  description->ddpfPixelFormat.dwFlags = pixelFormatFlags;
  description->ddpfPixelFormat.dwRGBBitCount = 32;
  description->ddpfPixelFormat.dwRBitMask = 0xFF0000;
  description->ddpfPixelFormat.dwGBitMask = 0x00FF00;
  description->ddpfPixelFormat.dwBBitMask = 0x0000FF;
}

HRESULT MemorySurface::Restore() {
  Note("Restore");
  if (FAILED(restoreResult)) return restoreResult;
  if (lost) {
    // Overwrites the old picture, as a real loss may, so a test notices when nobody redraws it. A
    // failed Restore returns earlier and leaves the surface lost.
    std::fill(bits, bits + width * height, 0x00C0FFEEu);
    lost = false;
  }
  return DD_OK;
}

HRESULT MemorySurface::GetDC(HDC* surfaceContext) {
  Note("GetDC");
  if (lost) return DDERR_SURFACELOST;
  if (FAILED(getDCResult)) return getDCResult;
  GdiFlush();
  *surfaceContext = context;
  return DD_OK;
}

HRESULT MemorySurface::ReleaseDC(HDC) {
  Note("ReleaseDC");
  GdiFlush();
  return releaseDCResult;
}

HRESULT MemorySurface::Lock(LPRECT, LPDDSURFACEDESC2 description, DWORD, HANDLE) {
  Note("Lock");
  if (lost) return DDERR_SURFACELOST;
  GdiFlush();
  Describe(description);
  description->lpSurface = bits;
  return DD_OK;
}

HRESULT MemorySurface::Unlock(LPRECT) {
  Note("Unlock");
  return DD_OK;
}

HRESULT MemorySurface::SetColorKey(DWORD flags, LPDDCOLORKEY key) {
  Note("SetColorKey");
  // Compares the whole value, so DDCKEY_SRCBLT combined with another flag is refused too and the
  // stored key stays as it was.
  if (flags != DDCKEY_SRCBLT) return DDERR_INVALIDPARAMS;
  sourceKey = *key;
  return DD_OK;
}

HRESULT MemorySurface::GetColorKey(DWORD flags, LPDDCOLORKEY key) {
  Note("GetColorKey");
  if (flags != DDCKEY_SRCBLT) return DDERR_INVALIDPARAMS;
  *key = sourceKey;
  return DD_OK;
}
