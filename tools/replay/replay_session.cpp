#include "tools/replay/replay_session.h"

#include "game/frame_input.h"
#include "game/game.h"
#include "game/layout.h"
#include "game/trace_line.h"
#include "platform/platform.h"
#include "input/keyboard.h"

namespace {

// The seam takes plain functions, so the close request goes to the one running session.
ReplaySession* activeSession = nullptr;

void NoteClose(WindowHandle) { activeSession->closeRequested = true; }

}  // namespace

ReplaySession::ReplaySession(RecordingReader& reader, const DialogAnswer& answer)
    : platformScope(),
      frame(0),
      closeRequested(false),
      observer(nullptr),
      observerContext(nullptr),
      unanswered(answer),
      player(reader, &unanswered) {
  activeSession = this;
  platform.requestClose = NoteClose;
  keyboard = new Keyboard(nullptr, nullptr);
  game = new Game(nullptr, nullptr, WellOriginX, WellOriginY);
  if (!reader.isRecording()) game->LoadRecord();
  player.Begin();
  frameInput = &player;
}

ReplaySession::~ReplaySession() {
  frameInput = nullptr;
  delete game;
  game = nullptr;
  delete keyboard;
  keyboard = nullptr;
  activeSession = nullptr;
}

bool ReplaySession::RunFrame() {
  if (!MoveSprite()) return false;
  ++frame;
  return true;
}

void ReplaySession::NotifyObserver() {
  if (observer != nullptr) observer(*this, observerContext);
}

std::string ReplaySession::TraceLine() const { return ::TraceLine(frame); }
