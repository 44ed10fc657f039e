#include "tests/soak/soak_system.h"

SoakSystem soakSystem{SoakRandom(0), 0, 0, 0, 0};

namespace {

// What a player might type: nothing, a few letters, exactly the 20 the box keeps, or far
// more; now and then bytes of the upper half of the ANSI code page.
int TypeName(char* typed, int capacity) {
  static constexpr int Lengths[] = {0, 1, 5, 19, 20, 21, 24, 40};
  int length = Lengths[soakSystem.random.Below(8)];
  if (length >= capacity) length = capacity - 1;
  for (int i = 0; i < length; ++i) {
    typed[i] = soakSystem.random.OneIn(8) ? static_cast<char>(soakSystem.random.Between(0x80, 0xFF))
                                          : static_cast<char>(soakSystem.random.Between(0x20, 0x7E));
  }
  return length;
}

// SAVE, NOT SAVE, SAVE, NOT SAVE, and every fifth time a dialog that cannot be shown.
intptr_t AnswerNameDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) {
  static constexpr intptr_t Answers[] = {1, 0, 1, 0, -1};
  intptr_t answer = Answers[soakSystem.dialogs % 5];
  ++soakSystem.dialogs;
  soakSystem.lastAnswer = answer;
  if (answer == 1) {
    char typed[64];
    StoreTypedName(name, typed, TypeName(typed, sizeof typed));
  }
  return answer;
}

void CountClose(WindowHandle) { ++soakSystem.closeRequests; }

uint32_t ReadClock() { return soakSystem.clock++; }

// A sleep may end early, so that whoever sleeps must look at the clock again.
void Sleep(uint32_t duration) {
  const bool early = soakSystem.random.OneIn(2);
  soakSystem.clock += early ? static_cast<uint32_t>(soakSystem.random.Between(0, duration)) : duration;
}

}  // namespace

void InstallSoakSystem(TestSystem& system, uint64_t seed) {
  // The clock starts just short of its wrap, so that early pauses cross it.
  soakSystem = SoakSystem{SoakRandom(seed), 0, 0, 0, 4294967000u};
  InstallSystemStandIns(system, AnswerNameDialog, CountClose, ReadClock, Sleep);
}
