#ifndef QK_GAME_RECORDING_PLAYER_H
#define QK_GAME_RECORDING_PLAYER_H

#include <cstdint>
#include <string>

#include "game/frame_input.h"
#include "recording/recording_format.h"
#include "recording/recorded_frames.h"
#include "recording/recording_reader.h"

// Plays key input through a world's frame update, one frame per MoveSprite: each
// frame's keys go to the keyboard, and from a recording also the best record to start
// from, the menu's start commands and the name dialog's answers.
class RecordingPlayer final : public FrameInput {
 public:
  // The reader has read the header. unanswered answers the dialogs that the input does not;
  // null makes such a dialog an error.
  RecordingPlayer(RecordingReader& reader, const DialogAnswer* unanswered);
  RecordingPlayer(const RecordingPlayer&) = delete;
  RecordingPlayer& operator=(const RecordingPlayer&) = delete;

  // A recording's best record becomes the game's: call it once the game has loaded its own.
  void Begin(Game& game);

  bool UpdateKeyboard(World& world, System& system) override;
  void FrameStepped(const Game& game) override;
  // While a recording plays, the player's own start command does nothing.
  bool StartCommandChosen(const Game&) override { return false; }
  // The recording's answer; nothing is shown.
  intptr_t ShowNameDialog(System& system, InstanceHandle instance, WindowHandle owner,
                          char name[NameLimit + 1]) override;

  // Why the play stopped before the end of the input; empty when it did not.
  std::string error() const;

 private:
  RecordedFrames frames;
};

#endif
