#ifndef QK_DISPLAY_ENLARGED_COPY_H
#define QK_DISPLAY_ENLARGED_COPY_H

#include <windows.h>
#include <ddraw.h>

// The program stretches a scaled present itself: a stretching blit is filtered as the
// driver likes (smoothed by Wine's default renderer and by many Windows drivers), while
// a same-size blit of an enlarged copy shows every pixel as an exact block.

// An off-screen surface of scale times width x height, in the display's pixel format.
HRESULT CreateEnlargedSurface(IDirectDraw7* directDraw, DWORD width, DWORD height, int scale,
                              IDirectDrawSurface7** surface);

// Writes every pixel of source as a scale x scale block of target, which must be scale
// times its size in the same pixel format. A nearest-neighbour copy through two locks:
// cheaper than a GDI StretchBlt under Wine, and the same on every driver.
HRESULT CopyEnlarged(IDirectDrawSurface7* source, IDirectDrawSurface7* target, int scale);

#endif
