#include "recording/session_recorder.h"

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "input/keyboard.h"

namespace {

// The seam takes plain functions, so the answers go to the one recorder that records.
SessionRecorder* activeRecorder = nullptr;

// As the game takes the answer: SAVE with the name up to its NUL; any result but the
// two buttons' keeps the old name, as a dialog that cannot be shown does.
DialogAnswer AnswerOf(intptr_t result, const char name[NameLimit + 1]) {
  if (result == 0) return DialogAnswer{0, ""};
  if (result != 1) return DialogAnswer{-1, ""};
  const void* end = std::memchr(name, '\0', NameLimit);
  const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - name) : NameLimit;
  return DialogAnswer{1, std::string(name, length)};
}

}  // namespace

SessionRecorder::SessionRecorder(RecordingWriter& writer)
    : platformScope(), writer(writer), shownDialog(platform.showNameDialog), stateBefore(Title) {
  activeRecorder = this;
  platform.showNameDialog = RecordDialog;
}

SessionRecorder::~SessionRecorder() {
  activeRecorder = nullptr;
}

void SessionRecorder::Begin() {
  writer.WriteHeader(game->bestRecord);
  writer.Flush();
}

bool SessionRecorder::ReadKeyboard() { return keyboard->ReadDevice(); }

bool SessionRecorder::UpdateKeyboard() {
  stateBefore = game->state;
  if (ReadKeyboard()) {
    keyboard->UpdateKeyStates();
    writer.AddFrame(keyboard->snapshot);
  } else {
    writer.AddUnreadFrame();
  }
  return true;
}

void SessionRecorder::FrameStepped() {
  if (stateBefore != Title && game->state == Title) writer.Flush();
}

bool SessionRecorder::StartCommandChosen() {
  if (game->state == Title) writer.AddStartCommand();
  return true;
}

intptr_t SessionRecorder::RecordDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) {
  const intptr_t result = activeRecorder->shownDialog(instance, owner, name);
  activeRecorder->writer.AddDialogAnswer(AnswerOf(result, name));
  return result;
}
