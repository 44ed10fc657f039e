/*
 * Feeds frames from a RecordingReader to a game and checks that dialogs and recorded answers match
 * up. For each frame the order is ReadStart, GiveKeys, the game's step with AnswerDialog if a
 * dialog opens, then Stepped. The reader has already attached the answer to the current frame, so
 * it is at hand during the step.
 */
#include "recording/recorded_frames.h"

#include <cstring>

namespace {

// The edit box hands over at most NameLimit characters and a NUL.
intptr_t Apply(const DialogAnswer& answer, char name[NameLimit + 1]) {
  // Without SAVE the caller's name buffer is left untouched.
  if (answer.result != 1) return answer.result;
  const size_t length = answer.name.size() < NameLimit ? answer.name.size() : NameLimit;
  std::memcpy(name, answer.name.data(), length);
  name[length] = '\0';
  return 1;
}

}  // namespace

RecordedFrames::RecordedFrames(RecordingReader& reader, const DialogAnswer* unanswered)
    : reader(reader), unanswered(unanswered), current{}, number(0), shown(false) {}

void RecordedFrames::Begin(Game& game) const {
  if (reader.isRecording()) game.bestRecord = reader.best();
}

bool RecordedFrames::Next(Game& game, Keyboard& keys) {
  if (!ReadStart(game)) return false;
  GiveKeys(keys);
  return true;
}

bool RecordedFrames::ReadStart(Game& game) {
  // An error raised here during the last frame stops play before the reader is asked again.
  if (!errorText.empty() || !reader.NextFrame(&current)) return false;
  ++number;
  shown = false;
  // Outside the title state a recorded start command has no effect.
  if (current.startCommand && game.state == Title) game.Reset();
  return true;
}

void RecordedFrames::GiveKeys(Keyboard& keys) const {
  // Skipping the update lets every key keep its state, which is what a failed read means.
  if (current.keysRead) keys.UpdateFromSnapshot(current.snapshot);
}

intptr_t RecordedFrames::AnswerDialog(char name[NameLimit + 1]) {
  shown = true;
  if (current.answersDialog) return Apply(current.dialog, name);
  if (unanswered != nullptr) return Apply(*unanswered, name);
  Fail("line " + std::to_string(current.line) + ": frame " + std::to_string(number) +
       " shows the name dialog, and the recording does not answer it");
  return 0;
}

void RecordedFrames::Stepped() {
  // Only meaningful after the step: shown is cleared by ReadStart and set by AnswerDialog.
  if (current.answersDialog && !shown) {
    Fail("line " + std::to_string(current.dialogLine) + ": a dialog answer, but frame " + std::to_string(number) +
         " (line " + std::to_string(current.line) + ") showed no name dialog");
  }
}

void RecordedFrames::Fail(const std::string& why) {
  // The first reason is kept; later ones may only follow from it.
  if (errorText.empty()) errorText = why;
}

std::string RecordedFrames::error() const { return errorText.empty() ? reader.error() : errorText; }
