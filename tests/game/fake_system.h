#ifndef QK_TESTS_GAME_FAKE_SYSTEM_H
#define QK_TESTS_GAME_FAKE_SYSTEM_H

#include <cstdint>
#include <string>

#include "game/platform_types.h"

// A scripted stand-in for the operating system behind the game's seam: a clock that only
// moves when slept on, a name dialog with a chosen answer, and a recorded close request.
struct FakeSystem {
  intptr_t dialogResult;      // what the dialog returns
  std::string dialogName;     // stored in bestRecord.name when the result is not 0 or -1
  int dialogCalls;
  uint32_t now;               // the clock
  uint32_t sleepAdvance;      // how far one sleep moves the clock, in percent of the request
  uint32_t slept;             // milliseconds asked for in all sleeps
  int closeRequests;
  WindowHandle closedWindow;
};

extern FakeSystem fakeSystem;

// Resets fakeSystem and points the seam's dialog, close and clock entries at it.
void InstallFakeSystem();
// Puts every seam entry back to the real system.
void RestoreRealSystem();

#endif
