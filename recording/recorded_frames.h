#ifndef QK_RECORDING_RECORDED_FRAMES_H
#define QK_RECORDING_RECORDED_FRAMES_H

#include <cstdint>
#include <string>

#include "game/game.h"
#include "input/keyboard.h"
#include "recording/recording_format.h"
#include "recording/recording_reader.h"

// A recording's frames, one by one, given to a game and its keyboard tracker: each frame's
// menu start and keys before its step, the name dialog's answer during it, the check that
// an answer was taken after it. The program's player and a replay on a world of its own
// share it.
class RecordedFrames {
 public:
  // The reader has read the header. unanswered answers the dialogs that the input does not;
  // null makes such a dialog an error.
  RecordedFrames(RecordingReader& reader, const DialogAnswer* unanswered);

  // A recording's best record becomes the game's.
  void Begin(Game& game) const;
  // The next frame's start command and keys; false at the end of the input or after an error.
  bool Next(Game& game, Keyboard& keys);
  // Next in two halves, for a caller that looks between them: the frame read and its start
  // command given, then its keys.
  bool ReadStart(Game& game);
  void GiveKeys(Keyboard& keys) const;
  // The name dialog shown in this frame: its answer, the name put in name on SAVE.
  intptr_t AnswerDialog(char name[NameLimit + 1]);
  // After the frame's step.
  void Stepped();

  // The frame last given; its dialog answer, when a dialog was shown in it.
  const RecordedFrame& frame() const { return current; }
  bool dialogShown() const { return shown; }
  int frameNumber() const { return number; }
  // Why the play stopped before the end of the input; empty when it did not.
  std::string error() const;

 private:
  void Fail(const std::string& why);

  RecordingReader& reader;
  const DialogAnswer* unanswered;
  RecordedFrame current;
  int number;
  bool shown;
  std::string errorText;
};

#endif
