#include "tests/game/fake_system.h"

#include <cstring>

#include "game/high_score_record.h"
#include "platform/platform.h"

FakeSystem fakeSystem;

namespace {

intptr_t FakeDialog(InstanceHandle, WindowHandle) {
  ++fakeSystem.dialogCalls;
  if (fakeSystem.dialogResult != 0 && fakeSystem.dialogResult != -1) {
    StoreTypedName(fakeSystem.dialogName.data(), fakeSystem.dialogName.size());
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
  uint32_t advance = duration * fakeSystem.sleepAdvance / 100;
  fakeSystem.now += advance > 0 ? advance : 1;
}

}  // namespace

void InstallSystemStandIns(NameDialogFunction dialog, CloseFunction close, ClockFunction clock,
                           SleepFunction sleep) {
  platform.showNameDialog = dialog;
  platform.requestClose = close;
  platform.milliseconds = clock;
  platform.sleepMilliseconds = sleep;
}

void StoreTypedName(const char* typed, size_t length) {
  if (length > 20) length = 20;
  std::memcpy(bestRecord.name, typed, length);
  bestRecord.name[length] = '\0';
}

void InstallFakeSystem() {
  fakeSystem = FakeSystem{0, "", 0, 1000, 100, 0, 0, nullptr};
  InstallSystemStandIns(FakeDialog, FakeClose, FakeClock, FakeSleep);
}
