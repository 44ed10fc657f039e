#include "recording/recording_player.h"

#include <cstring>

#include "game/game.h"
#include "platform/platform.h"
#include "input/keyboard.h"

namespace {

// The seam takes plain functions, so its answers come from the one player that plays.
RecordingPlayer* activePlayer = nullptr;

// The edit box hands over at most NameLimit characters and a NUL.
intptr_t Apply(const DialogAnswer& answer, char name[NameLimit + 1]) {
  if (answer.result != 1) return answer.result;
  const size_t length = answer.name.size() < NameLimit ? answer.name.size() : NameLimit;
  std::memcpy(name, answer.name.data(), length);
  name[length] = '\0';
  return 1;
}

}  // namespace

RecordingPlayer::RecordingPlayer(RecordingReader& reader, const DialogAnswer* unanswered)
    : platformScope(),
      reader(reader),
      unanswered(unanswered),
      frame{},
      frameNumber(0),
      dialogShown(false) {
  activePlayer = this;
  platform.showNameDialog = AnswerDialog;
}

RecordingPlayer::~RecordingPlayer() {
  activePlayer = nullptr;
}

void RecordingPlayer::Begin() {
  if (reader.isRecording()) game->bestRecord = reader.best();
}

bool RecordingPlayer::UpdateKeyboard() {
  if (!errorText.empty() || !reader.NextFrame(&frame)) return false;
  ++frameNumber;
  dialogShown = false;
  if (frame.startCommand) ApplyStartCommand();
  if (frame.keysRead) keyboard->UpdateFromSnapshot(frame.snapshot);
  return true;
}

void RecordingPlayer::FrameStepped() {
  if (frame.answersDialog && !dialogShown) {
    Fail("line " + std::to_string(frame.dialogLine) + ": a dialog answer, but frame " +
         std::to_string(frameNumber) + " (line " + std::to_string(frame.line) + ") showed no name dialog");
  }
}

intptr_t RecordingPlayer::AnswerDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) {
  RecordingPlayer& player = *activePlayer;
  player.dialogShown = true;
  if (player.frame.answersDialog) return Apply(player.frame.dialog, name);
  if (player.unanswered != nullptr) return Apply(*player.unanswered, name);
  player.Fail("line " + std::to_string(player.frame.line) + ": frame " + std::to_string(player.frameNumber) +
              " shows the name dialog, and the recording does not answer it");
  return 0;
}

void RecordingPlayer::Fail(const std::string& why) {
  if (errorText.empty()) errorText = why;
}

std::string RecordingPlayer::error() const { return errorText.empty() ? reader.error() : errorText; }
