/*
 * Writes a game as fields parted by single spaces: the numbers, the well row by row as one
 * unbroken run, both pieces, the clear set and the record. Commas part the entries of a list and
 * colons the parts of an entry. A dash stands in for a null piece or an empty set, so later fields
 * keep their places.
 */
#include "game/trace_line.h"

#include "game/game.h"
#include "game/high_score_record.h"

namespace {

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

std::string TraceLine(const Game& game, int frame) {
  const int numbers[] = {frame,           game.state,       game.level,        game.score,
                         game.maxChain,  game.chain,       game.clearPhase,   game.dropPhase,
                         game.dropTargetRow, game.dropOffsetY, game.fallInterval, game.levelTimer,
                         game.fallCounter,     game.clearTick};
  std::string out;
  for (int number : numbers) out += std::to_string(number) + ' ';
  for (int row = 0; row < Board::Rows(); ++row) {
    for (int column = 0; column < Board::Columns(); ++column) out += std::to_string(game.board->GetCell(column, row));
  }
  out += ' ';
  AppendPiece(out, game.piece);
  out += ' ';
  AppendPiece(out, game.nextPiece);
  out += ' ';
  const CellList* set = game.clearSet;
  if (set->Count() == 0) out += '-';
  for (int i = 0; i < set->Count(); ++i) {
    if (i > 0) out += ',';
    // Column and row lead here and the colour comes last, while AppendPiece puts the colour first.
    out += std::to_string(set->GetColumn(i)) + ':' + std::to_string(set->GetRow(i)) + ':' +
           std::to_string(set->GetColor(i));
  }
  out += ' ' + std::to_string(game.bestRecord.level) + ':' + std::to_string(game.bestRecord.score) + ':' +
         std::to_string(game.bestRecord.maxChain);
  return out;
}
