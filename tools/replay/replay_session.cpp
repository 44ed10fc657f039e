/*
 * Runs one game without a window, frame by frame, and writes its state as text. The constructor
 * sets up the globals the game works through and the destructor takes them down, so two sessions
 * must not overlap. RunFrame advances the game, after which TraceLine and NotifyObserver work on
 * the new state. A close request only sets a flag, which the caller's loop has to test.
 */
#include "tools/replay/replay_session.h"

#include "game/frame_input.h"
#include "game/game.h"
#include "game/layout.h"
#include "platform/platform.h"
#include "input/keyboard.h"

namespace {

// The seam takes plain functions, so the close request goes to the one running session.
ReplaySession* activeSession = nullptr;

void NoteClose(WindowHandle) { activeSession->closeRequested = true; }

// Writes colour, column and row of each of the three cells, as in "2:3:0,1:3:1,4:3:2", or "-" when
// there is no piece.
void AppendPiece(std::string& out, const Piece* which) {
  if (which == nullptr) {
    out += '-';
    return;
  }
  for (int i = 0; i < 3; ++i) {
    if (i > 0) out += ',';
    out += std::to_string(which->GetColor(i)) + ':' + std::to_string(which->GetColumn(i)) + ':' +
           std::to_string(which->GetRow(i));
  }
}

}  // namespace

ReplaySession::ReplaySession(RecordingReader& reader, const DialogAnswer& answer)
    : platformScope(),
      frame(0),
      closeRequested(false),
      observer(nullptr),
      observerContext(nullptr),
      unanswered(answer),
      player(reader, &unanswered) {
  // Set before the hook below is installed, because NoteClose uses this pointer without a test.
  activeSession = this;
  platform.requestClose = NoteClose;
  keyboard = new Keyboard(nullptr, nullptr);
  game = new Game(nullptr, nullptr, WellOriginX, WellOriginY);
  // A recording skips the record file, so its replay does not depend on which one lies in the
  // working directory.
  if (!reader.isRecording()) game->LoadRecord();
  player.Begin();
  frameInput = &player;
}

ReplaySession::~ReplaySession() {
  // Cleared first because it points at player, a member that ends with this object. The game then
  // goes before the keyboard, the reverse of their creation.
  frameInput = nullptr;
  delete game;
  game = nullptr;
  delete keyboard;
  keyboard = nullptr;
  activeSession = nullptr;
}

bool ReplaySession::RunFrame() {
  if (!MoveSprite()) return false;
  // Counted only after the step succeeded, so the first completed frame is 1 and a failed step
  // leaves the number alone.
  ++frame;
  return true;
}

void ReplaySession::NotifyObserver() {
  if (observer != nullptr) observer(*this, observerContext);
}

std::string ReplaySession::TraceLine() const {
  const int numbers[] = {frame,           game->state,       game->level,        game->score,
                         game->maxChain,  game->chain,       game->clearPhase,   game->dropPhase,
                         game->dropTargetRow, game->dropOffsetY, game->fallInterval, game->levelTimer,
                         fallCounter,     clearTick};
  std::string out;
  for (int number : numbers) out += std::to_string(number) + ' ';
  for (int row = 0; row < Board::Rows(); ++row) {
    // The cells follow each other row by row with nothing between them.
    for (int column = 0; column < Board::Columns(); ++column) out += std::to_string(game->board->GetCell(column, row));
  }
  out += ' ';
  AppendPiece(out, game->piece);
  out += ' ';
  AppendPiece(out, game->nextPiece);
  out += ' ';
  const CellList* set = game->clearSet;
  // The dash keeps an empty set from leaving an empty field, so the line has the same number of
  // fields split by spaces in each frame.
  if (set->Count() == 0) out += '-';
  for (int i = 0; i < set->Count(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(set->GetColumn(i)) + ':' + std::to_string(set->GetRow(i)) + ':' +
           std::to_string(set->GetColor(i));
  }
  out += ' ' + std::to_string(bestRecord.level) + ':' + std::to_string(bestRecord.score) + ':' +
         std::to_string(bestRecord.maxChain);
  return out;
}
