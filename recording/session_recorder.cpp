#include "recording/session_recorder.h"

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "input/keyboard.h"

namespace {

// The seam takes plain functions, so the answers go to the one recorder that records.
SessionRecorder* activeRecorder = nullptr;

DialogAnswer AnswerOf(intptr_t result) {
  if (result == 0 || result == -1) return DialogAnswer{static_cast<int>(result), ""};
  // Any other result saves, with the name the dialog stored.
  const void* end = std::memchr(bestRecord.name, '\0', sizeof bestRecord.name);
  const size_t length = end != nullptr ? static_cast<const char*>(end) - bestRecord.name : sizeof bestRecord.name;
  return DialogAnswer{1, std::string(bestRecord.name, length)};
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
  writer.WriteHeader(bestRecord);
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

intptr_t SessionRecorder::RecordDialog(InstanceHandle instance, WindowHandle owner) {
  const intptr_t result = activeRecorder->shownDialog(instance, owner);
  activeRecorder->writer.AddDialogAnswer(AnswerOf(result));
  return result;
}
