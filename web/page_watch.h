#ifndef QK_WEB_PAGE_WATCH_H
#define QK_WEB_PAGE_WATCH_H

#include <string>

#include "game/frame_input.h"
#include "recording/recording_player.h"

// A recording shown in place of the player's frames. The keys are ignored but Escape,
// which ends the show; after the last frame no frame runs.
class PageWatch final : public FrameInput {
 public:
  explicit PageWatch(RecordingPlayer& player) : player(player), ended(false) {}

  bool UpdateKeyboard() override;
  void FrameStepped() override { player.FrameStepped(); }
  bool StartCommandChosen() override { return false; }

  bool hasEnded() const { return ended; }
  std::string error() const { return player.error(); }

 private:
  RecordingPlayer& player;
  bool ended;
};

#endif
