#ifndef QK_GAME_RECORDING_PLAYER_H
#define QK_GAME_RECORDING_PLAYER_H

#include <cstdint>
#include <string>

#include "game/frame_input.h"
#include "platform/platform.h"
#include "recording/recording_format.h"
#include "recording/recorded_frames.h"
#include "recording/recording_reader.h"

// Plays key input through the program's own frame update, one frame per MoveSprite: each
// frame's keys go to the keyboard, and from a recording also the best record to start
// from, the menu's start commands and the name dialog's answers.
class RecordingPlayer final : public FrameInput {
 public:
  // The reader has read the header. unanswered answers the dialogs that the input does not;
  // null makes such a dialog an error.
  RecordingPlayer(RecordingReader& reader, const DialogAnswer* unanswered);
  ~RecordingPlayer();
  RecordingPlayer(const RecordingPlayer&) = delete;
  RecordingPlayer& operator=(const RecordingPlayer&) = delete;

  // A recording's best record becomes game->bestRecord: call it once the game exists.
  void Begin();

  bool UpdateKeyboard() override;
  void FrameStepped() override;
  // While a recording plays, the player's own start command does nothing.
  bool StartCommandChosen() override { return false; }

  // Why the play stopped before the end of the input; empty when it did not.
  std::string error() const;

 private:
  static intptr_t AnswerDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]);

  ScopedPlatform platformScope;  // the name dialog is answered from the input
  RecordedFrames frames;
};

#endif
