#include "tools/replay/replay_session.h"

#include <cstring>

#include "game/game.h"
#include "game/system_seam.h"
#include "input/keyboard.h"

namespace {

// The seam takes plain functions, so the answers live with the one running session.
ReplaySession* activeSession = nullptr;

intptr_t AnswerDialog(InstanceHandle, WindowHandle) {
  if (!activeSession->answer.save) return 0;
  // The edit box hands over at most 20 characters and a NUL; the bytes after stay.
  const std::string& name = activeSession->answer.name;
  size_t length = name.size() < 20 ? name.size() : 20;
  std::memcpy(bestRecord.name, name.data(), length);
  bestRecord.name[length] = '\0';
  return 1;
}

void NoteClose(WindowHandle) { activeSession->closeRequested = true; }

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

ReplaySession::ReplaySession(const DialogAnswer& answer)
    : frame(0), closeRequested(false), observer(nullptr), observerContext(nullptr), answer(answer) {
  activeSession = this;
  systemSeam.showNameDialog = AnswerDialog;
  systemSeam.requestClose = NoteClose;
  keyboard = new Keyboard(nullptr, nullptr);
  game = new Game(nullptr, nullptr, 20, 100);
  game->LoadRecord();
}

ReplaySession::~ReplaySession() {
  delete game;
  game = nullptr;
  delete keyboard;
  keyboard = nullptr;
  systemSeam.showNameDialog = realSystemSeam.showNameDialog;
  systemSeam.requestClose = realSystemSeam.requestClose;
  activeSession = nullptr;
}

void ReplaySession::RunFrame(const uint8_t snapshot[256]) {
  ++frame;
  keyboard->UpdateFromSnapshot(snapshot);
  HandleGlobalKeys(game);
  game->Step();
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
    for (int column = 0; column < Board::Columns(); ++column) out += std::to_string(game->board->GetCell(column, row));
  }
  out += ' ';
  AppendPiece(out, game->piece);
  out += ' ';
  AppendPiece(out, game->nextPiece);
  out += ' ';
  const CellList* set = game->clearSet;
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
