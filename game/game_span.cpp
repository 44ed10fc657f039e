#include "game/game_span.h"

#include <iterator>

namespace {

void EncodePiece(const Piece* piece, std::vector<int32_t>* numbers) {
  numbers->push_back(piece != nullptr ? 1 : 0);
  if (piece == nullptr) return;
  for (const PieceCell& cell : piece->cells) {
    numbers->push_back(cell.color);
    numbers->push_back(cell.column);
    numbers->push_back(cell.row);
  }
}

}  // namespace

GameEdge EdgeOfFrame(GameState before, GameState after) {
  if (before == Title && after != Title) return GameEdge::started;
  if (before != Title && after == Title) return before == GameOver ? GameEdge::finished : GameEdge::abandoned;
  return GameEdge::none;
}

void EncodeGameState(const Game& game, std::vector<int32_t>* numbers) {
  numbers->clear();
  const int32_t counters[] = {game.state,     game.dropPhase, game.dropTargetRow, game.dropOffsetY,
                              game.clearPhase, game.chain,    game.fallInterval,  game.levelTimer,
                              game.maxChain,   game.score,    game.level,         game.fallCounter,
                              game.clearTick,  static_cast<int32_t>(game.random.State())};
  numbers->insert(numbers->end(), std::begin(counters), std::end(counters));
  EncodePiece(game.piece, numbers);
  EncodePiece(game.nextPiece, numbers);
  for (const auto& row : game.board->cells) numbers->insert(numbers->end(), std::begin(row), std::end(row));
  numbers->push_back(game.clearSet->Count());
  for (const CellNode* node = game.clearSet->head->next; node != game.clearSet->tail; node = node->next) {
    numbers->push_back(node->column);
    numbers->push_back(node->row);
    numbers->push_back(node->color);
  }
}
