#ifndef QK_SHELL_MAIN_LOOP_H
#define QK_SHELL_MAIN_LOOP_H

#include <windows.h>

#include <cstdint>

extern HWND mainWindow;
extern HINSTANCE appInstance;
extern int isActive;
extern uint32_t lastFrameTime;
// The client area is this many times the game's picture; 1 unless the player asks.
extern int windowScale;
// With no key down the loop tries the frames ahead and sleeps until the picture changes;
// false reads and runs every frame at its time (tests that script the keyboard frame by
// frame, with no message to wake the loop).
extern bool lookAheadWhenIdle;

// The largest scale up to the one wanted whose window the screen's work area holds.
int FittingScale(int wanted);
HRESULT WinInit(HINSTANCE instance, int showCommand);
LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HRESULT ProcessNextFrame();
// The frames the look-ahead found quiet that are due now run, and the next frame reads the
// keyboard again: before anything that changes what a read would see.
void CatchUpQuietFrames();
void CreateGame();
void DestroyGame();
// Start-up, message loop and shut-down; WinMain returns what this returns.
int RunProgram(HINSTANCE instance, int showCommand);

#endif
