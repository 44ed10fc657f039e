#ifndef QK_DISPLAY_BACK_BUFFER_H
#define QK_DISPLAY_BACK_BUFFER_H

#include <windows.h>
#include <ddraw.h>

// The off-screen surface of width x height on which every frame is composed, in the
// display's own pixel format. It asks to keep one device context for its lifetime, and
// takes the plain surface when the system refuses that.
HRESULT CreateBackBufferSurface(IDirectDraw7* directDraw, DWORD width, DWORD height,
                                IDirectDrawSurface7** surface);

#endif
