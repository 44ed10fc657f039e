#ifndef QK_SHELL_MAIN_LOOP_H
#define QK_SHELL_MAIN_LOOP_H

#include <windows.h>

#include <cstdint>

extern HWND mainWindow;
extern HINSTANCE appInstance;
extern int isActive;
class Keyboard;
class Session;
// The program's one session, with the world whose game the window shows: CreateSession
// makes it once the window exists, DestroyGame ends it.
extern Session* programSession;
// The keyboard the asset set opens and closes: the program session's. Null in the tools,
// whose keys come from a recording.
extern Keyboard* assetKeyboard;
// The client area is this many times the game's picture; 1 unless the player asks.
extern int windowScale;

// The largest scale up to the one wanted whose window the screen's work area holds
// (shell/window_size.cpp).
int FittingScale(int wanted);
// The window (shell/game_window.cpp).
HRESULT WinInit(HINSTANCE instance, int showCommand);
LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The program's one frame, which the session's pacer runs when it is due: the session's
// frame (the game's step, the display tested, the picture drawn when it changed, recovery;
// shell/window_frames.cpp). A quiet frame reads no key. 0, or the failure that ends the
// program ("ProcessNextFrame Failed").
HRESULT ProcessNextFrame(bool quiet);
// The frames the look-ahead found quiet that are due now run, and the next frame reads the
// keyboard again: before anything that changes what a read would see.
void CatchUpQuietFrames();
// A key going down, or the menu's Start: its frame runs at once when no frame has read for a step.
void AnswerInput();
// The session's lifetime (shell/game_lifetime.cpp): made before the asset set, which opens
// its keyboard; its game loads the record after the asset set; both end together.
void CreateSession();
void CreateGame();
void DestroyGame();
// The session alone ended, the asset set left as it is.
void EndSession();
// Start-up, message loop and shut-down (shell/main_loop.cpp); WinMain returns what this returns.
int RunProgram(HINSTANCE instance, int showCommand);

#endif
