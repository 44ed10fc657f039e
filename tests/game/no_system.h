#ifndef QK_TESTS_GAME_NO_SYSTEM_H
#define QK_TESTS_GAME_NO_SYSTEM_H

#include "game/game_system.h"

// A system that answers nothing: a still clock, no sleep, the name dialog declined, no
// record written, no close. For tests that step a world and never reach the system.
class NoSystem final : public GameSystem {
 public:
  uint32_t Milliseconds() override { return 0; }
  void Sleep(uint32_t) override {}
  intptr_t ShowNameDialog(InstanceHandle, WindowHandle, char[NameLimit + 1]) override { return 0; }
  void SaveRecord(const HighScoreRecord&) override {}
  void RequestClose(WindowHandle) override {}
};

#endif
