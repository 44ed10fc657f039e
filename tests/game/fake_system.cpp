/*
 * Lets the game's rules run without a desktop or real time: four functions script and record
 * everything through the one global fakeSystem. InstallFakeSystem resets that state before
 * pointing the TestSystem's entries at them, so a test sets its own clock or dialog answer after
 * the call and reads the counters later.
 */
#include "tests/game/fake_system.h"

#include <cstring>


FakeSystem fakeSystem;

namespace {

intptr_t FakeDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) {
  ++fakeSystem.dialogCalls;
  if (fakeSystem.dialogResult != 0 && fakeSystem.dialogResult != -1) {
    StoreTypedName(name, fakeSystem.dialogName.data(), fakeSystem.dialogName.size());
  }
  return fakeSystem.dialogResult;
}

void FakeClose(WindowHandle window) {
  ++fakeSystem.closeRequests;
  fakeSystem.closedWindow = window;
}

uint32_t FakeClock() {
  return fakeSystem.now;
}

void FakeSleep(uint32_t duration) {
  fakeSystem.slept += duration;
  // At 30 percent a request of 2 gives 60 / 100 = 0; the clock then still moves by 1, so a loop
  // waiting on it ends.
  uint32_t advance = duration * fakeSystem.sleepAdvance / 100;
  fakeSystem.now += advance > 0 ? advance : 1;
}

}  // namespace

void InstallSystemStandIns(TestSystem& system, NameDialogFunction dialog, CloseFunction close, ClockFunction clock,
                           SleepFunction sleep) {
  system.showNameDialog = dialog;
  system.requestClose = close;
  system.milliseconds = clock;
  system.sleepMilliseconds = sleep;
}

void StoreTypedName(char name[NameLimit + 1], const char* typed, size_t length) {
  if (length > NameLimit) length = NameLimit;
  std::memcpy(name, typed, length);
  name[length] = '\0';
}

void InstallFakeSystem(TestSystem& system) {
  fakeSystem = FakeSystem{0, "", 0, 1000, 100, 0, 0, nullptr};
  InstallSystemStandIns(system, FakeDialog, FakeClose, FakeClock, FakeSleep);
}
