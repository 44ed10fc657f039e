#ifndef QK_TOOLS_SUPPORT_WINDOW_PIXELS_H
#define QK_TOOLS_SUPPORT_WINDOW_PIXELS_H

#include <windows.h>
#include <ddraw.h>

#include <cstdint>
#include <vector>

// A 32-bit device-independent bitmap, top row first: how the tools and tests lay out the
// pixels they read back or paint.
inline BITMAPINFO TopDownBitmapInfo(int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// The top-left width x height pixels of a window's client area as GDI reads them back,
// four bytes each (blue, green, red, unused), top row first. Wine copies a present into
// the window from a thread of its own, so the primary surface, when given, is locked
// first: the lock waits for that copy. False when the pixels could not be read.
bool ReadWindowPixels(HWND window, IDirectDrawSurface7* primary, int width, int height,
                      std::vector<uint8_t>* pixels);

#endif
