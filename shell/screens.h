#ifndef QK_SHELL_SCREENS_H
#define QK_SHELL_SCREENS_H

#include <windows.h>

#include "session/shown_picture.h"

// One frame: compose the game's picture and, when it differs from the one in the window,
// clear the back buffer, draw it and show the result in the window. 0, or the failure of
// the present.
HRESULT DisplayFrame();
// The same in two halves: the picture composed (true when it must be drawn), then drawn and
// presented.
bool ComposeWindowFrame();
HRESULT DrawComposedFrame();

// The window's picture is gone or stale: the next frame is drawn and presented whatever it shows.
void RedrawNextFrame();

// For a frame that does not run: presents the back buffer, which still holds the last
// frame drawn, when the window's picture was lost since, and draws nothing.
HRESULT ShowLastFrameAgain();

// Composes the game's frame and draws it on the back buffer as it stands, without presenting.
void DrawGameFrame();

// Draw and present every frame, changed or not, as the program once did.
extern bool drawEveryFrame;
// The window's picture: the one drawn and presented, for the program and the tools alike.
extern ShownPicture shownPicture;

#endif
