#include "tools/replay/replay_session.h"

#include "game/game.h"
#include "game/trace_line.h"
#include "platform/platform.h"

namespace {

// The seam takes plain functions, so the close request goes to the one running replay.
ReplaySession* activeReplay = nullptr;

void NoteClose(WindowHandle) { activeReplay->closeRequested = true; }

}  // namespace

ReplaySession::ReplaySession(RecordingReader& reader, const DialogAnswer& answer)
    : platformScope(),
      closeRequested(false),
      observer(nullptr),
      observerContext(nullptr),
      unanswered(answer),
      output(),
      session(output, nullptr, nullptr) {
  activeReplay = this;
  platform.requestClose = NoteClose;
  if (!reader.isRecording()) session.world.game.LoadRecord();
  session.Replay(reader, &unanswered);
  session.Begin();
}

ReplaySession::~ReplaySession() { activeReplay = nullptr; }

void ReplaySession::NotifyObserver() {
  if (observer != nullptr) observer(*this, observerContext);
}

std::string ReplaySession::TraceLine() const { return ::TraceLine(session.world.game, session.framesRun); }

std::string ReplaySession::error() const {
  return session.replayPlayer()->error();
}
