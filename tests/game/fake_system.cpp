#include "tests/game/fake_system.h"

#include <cstring>

#include "game/high_score_record.h"
#include "game/system_seam.h"

FakeSystem fakeSystem;

namespace {

intptr_t FakeDialog(InstanceHandle, WindowHandle) {
  ++fakeSystem.dialogCalls;
  if (fakeSystem.dialogResult != 0 && fakeSystem.dialogResult != -1) {
    size_t length = fakeSystem.dialogName.size() < 20 ? fakeSystem.dialogName.size() : 20;
    std::memcpy(bestRecord.name, fakeSystem.dialogName.data(), length);
    bestRecord.name[length] = '\0';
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

void InstallFakeSystem() {
  fakeSystem = FakeSystem{0, "", 0, 1000, 100, 0, 0, nullptr};
  systemSeam = realSystemSeam;
  systemSeam.showNameDialog = FakeDialog;
  systemSeam.requestClose = FakeClose;
  systemSeam.milliseconds = FakeClock;
  systemSeam.sleepMilliseconds = FakeSleep;
}

void RestoreRealSystem() { systemSeam = realSystemSeam; }
