#ifndef QK_SHELL_SCREENS_H
#define QK_SHELL_SCREENS_H

#include <windows.h>

struct World;

// The program session's frame drawn as its frames draw it, without the display's test:
// composed and, when it differs from the picture in the window, the back buffer cleared,
// the picture drawn and shown in the window. For the tests of the drawing, which the
// program's frames reach through the session. 0, or the failure of the present.
HRESULT DisplayFrame();

// The window's picture is gone or stale: the next frame is drawn and presented whatever it shows.
void RedrawNextFrame();

// Composes the world's frame and draws it on the back buffer as it stands, without
// presenting: for the tests of the screens.
void DrawGameFrame(const World& world);

#endif
