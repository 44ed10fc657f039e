/*
 * Adapts RecordedFrames to the FrameInput interface: a world's keyboard update pulls the next
 * frame, its dialog call takes the recorded answer, and the call after the step checks that the
 * answer was used.
 */
#include "recording/recording_player.h"

#include "game/world.h"
#include "input/keyboard.h"

RecordingPlayer::RecordingPlayer(RecordingReader& reader, const DialogAnswer* unanswered)
    : frames(reader, unanswered) {}

void RecordingPlayer::Begin(Game& game) { frames.Begin(game); }

bool RecordingPlayer::UpdateKeyboard(World& world, System&) { return frames.Next(world.game, world.keyboard); }

void RecordingPlayer::FrameStepped(const Game&) { frames.Stepped(); }

intptr_t RecordingPlayer::ShowNameDialog(System&, InstanceHandle, WindowHandle, char name[NameLimit + 1]) {
  return frames.AnswerDialog(name);
}

std::string RecordingPlayer::error() const { return frames.error(); }
