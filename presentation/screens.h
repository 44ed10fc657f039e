#ifndef QK_PRESENTATION_SCREENS_H
#define QK_PRESENTATION_SCREENS_H

#include <windows.h>

// One frame: clear the back buffer, let the game draw itself, show the result in
// the window. 0, or the failure of the present. A frame whose picture is the one
// already in the window is neither drawn nor presented.
HRESULT DisplayFrame();

// The window's picture is gone or stale: the next frame is drawn and presented whatever it shows.
void RedrawNextFrame();

// For a frame that does not run: presents the back buffer, which still holds the last
// frame drawn, when the window's picture was lost since, and draws nothing.
HRESULT ShowLastFrameAgain();

// Draw and present every frame, changed or not, as the program once did.
extern bool drawEveryFrame;

// The drawing's own memory between frames.
extern int titleBlinkTick;   // position in the title prompt's blink cycle, 1 to 59
extern int levelFlashTick;   // position in the well frame's level-up blink; 0 when none runs
extern int lastDrawnLevel;   // the level the last play frame saw

#endif
