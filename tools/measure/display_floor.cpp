// display_floor SECONDS
// The cost of the display path alone: in the program's own window, every 16 ms the back
// buffer is filled and presented, with nothing drawn between, for SECONDS seconds.
// scripts/measure.sh reads the CPU time it takes, to set the game's figures against
// what the platform's fill and present cost by themselves.
#include <windows.h>
#include <ddraw.h>

#include <cstdio>
#include <cstdlib>

#include "display/display_device.h"
#include "game/layout.h"
#include "shell/program.h"
#include "tools/support/tool_window.h"

namespace {

constexpr LONG framePeriod = 16;
// Not in every SDK's headers; the plain timer is the fallback, as in the program.
constexpr DWORD highResolutionTimerFlag = 0x00000002;

HANDLE OpenFrameTimer() {
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, highResolutionTimerFlag, TIMER_ALL_ACCESS);
  if (timer == nullptr) timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  LARGE_INTEGER due;
  due.QuadPart = -10000LL * framePeriod;
  if (timer != nullptr && !SetWaitableTimer(timer, &due, framePeriod, nullptr, nullptr, FALSE)) {
    CloseHandle(timer);
    timer = nullptr;
  }
  return timer;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc == 2 ? std::atoi(argv[1]) : 0;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: display_floor SECONDS\n");
    return 2;
  }
  SendMessageBoxesToStderr("display_floor");
  if (FAILED(program.WinInit(GetModuleHandleA(nullptr), SW_SHOWNORMAL))) return 1;
  DisplayDevice device;
  if (FAILED(device.CreateWindowedDisplay(program.mainWindow, PictureWidth, PictureHeight))) {
    std::fprintf(stderr, "display_floor: no windowed display\n");
    return 1;
  }
  HANDLE timer = OpenFrameTimer();
  if (timer == nullptr) {
    std::fprintf(stderr, "display_floor: no frame timer\n");
    return 1;
  }
  const DWORD frames = static_cast<DWORD>(seconds) * 1000 / framePeriod;
  for (DWORD frame = 0; frame < frames; ++frame) {
    MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    PumpWindowMessages();
    device.FillBackBuffer(0);
    device.Present();
  }
  CloseHandle(timer);
  device.ReleaseDisplay();
  DestroyWindow(program.mainWindow);
  PumpWindowMessages();
  return 0;
}
