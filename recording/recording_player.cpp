#include "recording/recording_player.h"

#include "input/keyboard.h"

namespace {

// The seam takes plain functions, so its answers come from the one player that plays.
RecordingPlayer* activePlayer = nullptr;

}  // namespace

RecordingPlayer::RecordingPlayer(RecordingReader& reader, const DialogAnswer* unanswered)
    : platformScope(), frames(reader, unanswered) {
  activePlayer = this;
  platform.showNameDialog = AnswerDialog;
}

RecordingPlayer::~RecordingPlayer() {
  activePlayer = nullptr;
}

void RecordingPlayer::Begin() { frames.Begin(*game); }

bool RecordingPlayer::UpdateKeyboard() { return frames.Next(*game, *keyboard); }

void RecordingPlayer::FrameStepped() { frames.Stepped(); }

intptr_t RecordingPlayer::AnswerDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) {
  return activePlayer->frames.AnswerDialog(name);
}

std::string RecordingPlayer::error() const { return frames.error(); }
