#ifndef QK_SHELL_WATCH_INPUT_H
#define QK_SHELL_WATCH_INPUT_H

#include <cstdint>

#include "game/frame_input.h"
#include "recording/recording_player.h"

// --watch: the frames of a recording in place of the player's. The keyboard device is
// read only for Escape, which closes the program. After the last frame no frame runs, so
// that frame stays on the screen for a moment; then the window closes.
class WatchInput final : public FrameInput {
 public:
  explicit WatchInput(RecordingPlayer& player);

  bool UpdateKeyboard() override;
  void FrameStepped() override;
  bool StartCommandChosen() override { return false; }

  // The recording could not be played to its end.
  bool failed() const { return hasFailed; }

 private:
  void RequestClose();
  void CheckPlayer();

  RecordingPlayer& player;
  bool ended;
  uint32_t endTime;
  bool closeRequested;
  bool hasFailed;
};

#endif
