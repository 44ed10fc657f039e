#ifndef QK_TESTS_GAME_FAKE_SYSTEM_H
#define QK_TESTS_GAME_FAKE_SYSTEM_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform_types.h"
#include "tests/game/test_system.h"

// The system's name dialog, close request and clock taken by stand-ins; the files stay
// the real system's. Every test that drives the rules without a desktop goes through
// these.
using NameDialogFunction = intptr_t (*)(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]);
using CloseFunction = void (*)(WindowHandle window);
using ClockFunction = uint32_t (*)();
using SleepFunction = void (*)(uint32_t duration);
void InstallSystemStandIns(TestSystem& system, NameDialogFunction dialog, CloseFunction close, ClockFunction clock,
                           SleepFunction sleep);

// What SAVE hands over in name for the typed name: the edit box keeps at most NameLimit
// characters and adds the NUL.
void StoreTypedName(char name[NameLimit + 1], const char* typed, size_t length);

// A scripted stand-in for the operating system behind the game's system: a clock that only
// moves when slept on, a name dialog with a chosen answer, and a recorded close request.
struct FakeSystem {
  intptr_t dialogResult;      // what the dialog returns
  std::string dialogName;     // typed into the dialog when the result is not 0 or -1
  int dialogCalls;
  uint32_t now;               // the clock
  uint32_t sleepAdvance;      // how far one sleep moves the clock, in percent of the request
  uint32_t slept;             // milliseconds asked for in all sleeps
  int closeRequests;
  WindowHandle closedWindow;
};

extern FakeSystem fakeSystem;

// Resets fakeSystem and points the system's dialog, close and clock entries at it.
void InstallFakeSystem(TestSystem& system);

#endif
