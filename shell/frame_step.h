#ifndef QK_SHELL_FRAME_STEP_H
#define QK_SHELL_FRAME_STEP_H

#include <windows.h>

// What a frame does after the game's step, for the program and the tools alike: asks
// whether the display can be drawn on, makes the display anew after a change of display
// mode, draws and presents the frame when its picture changed, and refills lost surfaces.
// 0, or the failure that ends the program.
// composed: the frame's picture is already composed and must be drawn.
HRESULT ShowFrame(bool composed = false);

#endif
