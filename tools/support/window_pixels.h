#ifndef QK_TOOLS_SUPPORT_WINDOW_PIXELS_H
#define QK_TOOLS_SUPPORT_WINDOW_PIXELS_H

#include <windows.h>
#include <ddraw.h>

#include <cstdint>
#include <vector>

// The top-left width x height pixels of a window's client area as GDI reads them back,
// four bytes each (blue, green, red, unused), top row first. Wine copies a present into
// the window from a thread of its own, so the primary surface, when given, is locked
// first: the lock waits for that copy. False when the pixels could not be read.
bool ReadWindowPixels(HWND window, IDirectDrawSurface7* primary, int width, int height,
                      std::vector<uint8_t>* pixels);

#endif
