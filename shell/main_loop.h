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

// The frame clock and the loop's two waits; tests replace them to drive time. By
// default: timeGetTime, and the system's waits with the timer resolution raised.
struct FrameClock {
  uint32_t (*milliseconds)();
  // Sleeps for the duration; messages wait meanwhile.
  void (*wait)(uint32_t duration);
  // Sleeps for the duration or until a message arrives, whichever comes first; false
  // when the duration passed and no message waits.
  bool (*waitForMessage)(uint32_t duration);
};
extern FrameClock frameClock;

// The largest scale up to the one wanted whose window the screen's work area holds.
int FittingScale(int wanted);
HRESULT WinInit(HINSTANCE instance, int showCommand);
LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HRESULT ProcessNextFrame();
void CreateGame();
void DestroyGame();
// Start-up, message loop and shut-down; WinMain returns what this returns.
int RunProgram(HINSTANCE instance, int showCommand);

#endif
