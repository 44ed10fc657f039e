/*
 * Reads a window's client area as 32-bit pixels by copying it through GDI into a memory bitmap.
 */
#include "tools/support/window_pixels.h"

#include <cstring>

bool ReadWindowPixels(HWND window, IDirectDrawSurface7* primary, int width, int height,
                      std::vector<uint8_t>* pixels) {
  if (primary != nullptr) {
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    // Nothing is read through this lock. With DDLOCK_WAIT it waits while the surface is busy, so
    // drawing under way ends before GDI reads the window.
    if (primary->Lock(nullptr, &description, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) == DD_OK) {
      primary->Unlock(nullptr);
    }
  }
  BITMAPINFO info = TopDownBitmapInfo(width, height);
  void* bits = nullptr;
  HDC windowContext = GetDC(window);
  HDC memory = CreateCompatibleDC(windowContext);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool read = false;
  if (bitmap != nullptr) {
    HGDIOBJ previous = SelectObject(memory, bitmap);
    read = BitBlt(memory, 0, 0, width, height, windowContext, 0, 0, SRCCOPY) != 0;
    // A bitmap still selected into a context cannot be deleted, so the previous one goes back
    // first.
    SelectObject(memory, previous);
  }
  if (read) {
    const size_t size = static_cast<size_t>(width) * height * 4;
    pixels->resize(size);
    // The bits belong to the bitmap and must be copied before it is deleted.
    std::memcpy(pixels->data(), bits, size);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, windowContext);
  return read;
}
