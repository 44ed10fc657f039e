#ifndef QK_TESTS_SOAK_SOAK_SYSTEM_H
#define QK_TESTS_SOAK_SOAK_SYSTEM_H

#include <cstdint>

#include "tests/game/fake_system.h"
#include "tests/soak/soak_random.h"

// What the soak puts behind the game's seam: a name dialog that answers at once, a clock
// that moves only when read or slept on, and a close request that is only counted.
// The record file stays real, in the working directory.
struct SoakSystem {
  SoakRandom random;
  int64_t dialogs;          // times the dialog was shown
  intptr_t lastAnswer;      // 1 SAVE, 0 NOT SAVE, -1 the dialog could not be shown
  int64_t closeRequests;
  uint32_t clock;           // milliseconds
};

extern SoakSystem soakSystem;

// Resets soakSystem and points system's dialog, close and clock entries at it.
void InstallSoakSystem(TestSystem& system, uint64_t seed);

#endif
