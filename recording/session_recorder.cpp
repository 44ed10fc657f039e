/*
 * Sits between the game and its input, passing each call on and handing what came of it to the
 * writer. Within a frame, UpdateKeyboard notes the state before the step and FrameStepped compares
 * it with the state after, so the two must be called in that order. Start commands and dialog
 * answers are written as they occur.
 */
#include "recording/session_recorder.h"

#include <cstring>
#include <string>

#include "game/world.h"
#include "input/keyboard.h"

namespace {

// As the game takes the answer: SAVE with the name up to its NUL; any result but the
// two buttons' keeps the old name, as a dialog that cannot be shown does.
DialogAnswer AnswerOf(intptr_t result, const char name[NameLimit + 1]) {
  if (result == 0) return DialogAnswer{0, ""};
  // Results other than 0 and 1 are all folded into -1, and the name buffer is not read for them.
  if (result != 1) return DialogAnswer{-1, ""};
  const void* end = std::memchr(name, '\0', NameLimit);
  const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - name) : NameLimit;
  return DialogAnswer{1, std::string(name, length)};
}

}  // namespace

SessionRecorder::SessionRecorder(RecordingWriter& writer) : writer(writer), stateBefore(Title) {}

SessionRecorder::~SessionRecorder() = default;

void SessionRecorder::Begin(const Game& game) {
  writer.WriteHeader(game.bestRecord);
  writer.Flush();
}

bool SessionRecorder::NamePlayer(const std::string& name) {
  if (name == playerNamed) return true;
  if (!writer.AddPlayerName(name)) return false;
  // Set only after the writer took the name, so a refused one is not remembered as written.
  playerNamed = name;
  return true;
}

bool SessionRecorder::ReadKeyboard(Keyboard& keys, System& system) { return keys.ReadDevice(system); }

bool SessionRecorder::UpdateKeyboard(World& world, System& system) {
  stateBefore = world.game.state;
  if (ReadKeyboard(world.keyboard, system)) {
    world.keyboard.UpdateKeyStates();
    writer.AddFrame(world.keyboard.snapshot);
  } else {
    // A failed read still writes a frame, keeping the recording's frame count in step with the
    // game's; the key states are not updated for it.
    writer.AddUnreadFrame();
  }
  return true;
}

void SessionRecorder::FrameStepped(const Game& game) {
  // Only the change into Title flushes; frames spent on Title go on folding into one run.
  if (stateBefore != Title && game.state == Title) writer.Flush();
}

bool SessionRecorder::StartCommandChosen(const Game& game) {
  if (game.state == Title) writer.AddStartCommand();
  return true;
}

intptr_t SessionRecorder::ShowNameDialog(System& system, InstanceHandle instance, WindowHandle owner,
                                         char name[NameLimit + 1]) {
  const intptr_t result = system.ShowNameDialog(instance, owner, name);
  writer.AddDialogAnswer(AnswerOf(result, name));
  // The caller gets the dialog's own result, not the folded one that was written.
  return result;
}
