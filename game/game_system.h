#ifndef QK_GAME_GAME_SYSTEM_H
#define QK_GAME_GAME_SYSTEM_H

#include <cstdint>

#include "game/high_score_record.h"
#include "platform/platform_types.h"

// What a frame's step asks of the system it runs on: the clock and a sleep for the pause
// after a game, the name dialog, the record file's save and the window's close. The step is
// handed one, so a game holds no way out of itself: the program's is the platform seam, a
// frame tried ahead or a replay on a world of its own answers without reaching the system.
class GameSystem {
 public:
  virtual uint32_t Milliseconds() = 0;
  virtual void Sleep(uint32_t duration) = 0;
  // 0 for NOT SAVE, 1 for SAVE (the name typed put in name, NUL-terminated), -1 when it
  // cannot be shown.
  virtual intptr_t ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) = 0;
  virtual void SaveRecord(const HighScoreRecord& record) = 0;
  virtual void RequestClose(WindowHandle window) = 0;

 protected:
  ~GameSystem() = default;
};

// The platform seam's entries: the real system, or what a test or tool put in the seam.
class PlatformSystem final : public GameSystem {
 public:
  uint32_t Milliseconds() override;
  void Sleep(uint32_t duration) override;
  intptr_t ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) override;
  void SaveRecord(const HighScoreRecord& record) override;
  void RequestClose(WindowHandle window) override;
};

#endif
