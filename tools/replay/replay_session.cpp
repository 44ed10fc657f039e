/*
 * Wires a recording, a system and an output into one session and starts it, ready for RunFrame.
 */
#include "tools/replay/replay_session.h"

#include "game/game.h"
#include "game/trace_line.h"

// Members are built in declaration order: system refers to closeRequested, and session takes
// output and system, so it comes last.
ReplaySession::ReplaySession(RecordingReader& reader, const DialogAnswer& answer, System& handed)
    : closeRequested(false),
      system(handed, closeRequested),
      observer(nullptr),
      observerContext(nullptr),
      unanswered(answer),
      output(),
      session(output, system, nullptr, nullptr) {
  if (!reader.isRecording()) session.LoadRecord();
  session.Replay(reader, &unanswered);
  session.Begin();
}

ReplaySession::~ReplaySession() = default;

void ReplaySession::NotifyObserver() {
  if (observer != nullptr) observer(*this, observerContext);
}

// Without the leading :: the name would find this method.
std::string ReplaySession::TraceLine() const { return ::TraceLine(session.world.game, session.framesRun); }

std::string ReplaySession::error() const {
  return session.replayPlayer()->error();
}
