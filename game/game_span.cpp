#include "game/game_span.h"

#include <cstdint>

namespace {

// Bytes put one after the other into a buffer the encoding's sizes bound.
class Bytes {
 public:
  explicit Bytes(uint8_t* out) : out(out) {}
  // Little-endian, so that an identity is the same on every host.
  void Number(int64_t value) {
    const uint32_t word = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out[size++] = static_cast<uint8_t>(word >> shift);
  }
  // A cell's colour, column and row each fit a byte (a piece's row above the well is negative).
  void Small(int value) { out[size++] = static_cast<uint8_t>(static_cast<int8_t>(value)); }
  void Piece(const ::Piece* piece) {
    Small(piece != nullptr ? 1 : 0);
    if (piece == nullptr) return;
    for (const PieceCell& cell : piece->cells) {
      Small(cell.color);
      Small(cell.column);
      Small(cell.row);
    }
  }
  size_t written() const { return size; }

 private:
  uint8_t* out;
  size_t size = 0;
};

}  // namespace

GameEdge EdgeOfFrame(GameState before, GameState after) {
  if (before == Title && after != Title) return GameEdge::started;
  if (before != Title && after == Title) return before == GameOver ? GameEdge::finished : GameEdge::abandoned;
  return GameEdge::none;
}

void EncodeGameState(const Game& game, GameStateBytes* bytes) {
  Bytes play(bytes->play);
  const int64_t numbers[] = {game.state,      game.dropPhase, game.dropTargetRow, game.dropOffsetY,
                             game.clearPhase, game.chain,     game.fallInterval,  game.levelTimer,
                             game.maxChain,   game.score,     game.level,         game.fallCounter,
                             game.clearTick,  game.random.State()};
  // The buffer's size is written out in the header: a number or a piece's cell added here
  // must grow it there.
  constexpr size_t pieceBytes = 1 + 3 * sizeof(Piece::cells) / sizeof(Piece::cells[0]);
  static_assert(sizeof numbers / sizeof numbers[0] * 4 + 2 * pieceBytes <= GameStateBytes::PlayCapacity,
                "the play's bytes outgrow their buffer");
  for (int64_t number : numbers) play.Number(number);
  play.Piece(game.piece);
  play.Piece(game.nextPiece);
  bytes->playSize = play.written();
  Bytes well(bytes->well);
  for (const auto& row : game.board->cells) {
    for (CellColor cell : row) well.Small(cell);
  }
  // A clear holds each cell of the well once at most.
  int cleared = 0;
  well.Number(game.clearSet->Count());
  for (const CellNode* node = game.clearSet->head->next;
       node != game.clearSet->tail && cleared < WellRows * WellColumns; node = node->next, ++cleared) {
    well.Small(node->column);
    well.Small(node->row);
    well.Small(node->color);
  }
  bytes->wellSize = well.written();
}
