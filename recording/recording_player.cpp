#include "recording/recording_player.h"

#include "input/keyboard.h"

RecordingPlayer::RecordingPlayer(RecordingReader& reader, const DialogAnswer* unanswered)
    : frames(reader, unanswered) {}

void RecordingPlayer::Begin() { frames.Begin(*game); }

bool RecordingPlayer::UpdateKeyboard() { return frames.Next(*game, *keyboard); }

void RecordingPlayer::FrameStepped() { frames.Stepped(); }

intptr_t RecordingPlayer::ShowNameDialog(GameSystem&, InstanceHandle, WindowHandle, char name[NameLimit + 1]) {
  return frames.AnswerDialog(name);
}

std::string RecordingPlayer::error() const { return frames.error(); }
