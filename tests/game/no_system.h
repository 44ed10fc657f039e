#ifndef QK_TESTS_GAME_NO_SYSTEM_H
#define QK_TESTS_GAME_NO_SYSTEM_H

#include "recording/replay_system.h"

// A system that answers nothing: a clock of its own, the name dialog not shown, no record
// written, no close. For tests that step a world and never reach the system.
using NoSystem = ReplaySystem;

#endif
