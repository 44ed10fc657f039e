/*
 * Tries all 18 pairs of column and rotation on copies of the board and piece, so the game is left
 * alone, and keeps the best-scoring landing. Only the first matches count; chains they might set
 * off are not played out.
 */
#include "tests/soak/placement.h"

#include "game/cell_list.h"

namespace {

int StackHeight(const Board& board, int column) {
  int row = 0;
  while (row < 12 && board.GetCell(column, row) == 0) ++row;
  return 12 - row;
}

}  // namespace

Placement ChoosePlacement(const Game& game, SoakRandom& random) {
  Placement best{game.piece->GetColumn(0), 0};
  int bestValue = -1000000;
  int ties = 0;
  CellList matches;
  for (int column = 0; column < 6; ++column) {
    for (int turns = 0; turns < 3; ++turns) {
      Board board = *game.board;
      Piece piece = *game.piece;
      for (PieceCell& cell : piece.cells) cell.column = column;
      for (int i = 0; i < turns; ++i) piece.Rotate();
      piece.SetRows(board.LandingRow(&piece));
      const bool fits = board.PlacePiece(&piece);
      int value = fits ? 0 : -100000;
      if (board.FindMatches(&matches)) value += 100 * matches.Count();
      // The height still includes matched cells: four matches in a column of height 5 score 400 -
      // 5 = 395.
      value -= StackHeight(board, column);
      // Among equal choices, one at random, so that steered games differ.
      if (value > bestValue) {
        bestValue = value;
        best = Placement{column, turns};
        ties = 1;
      } else if (value == bestValue && random.OneIn(++ties)) {
        best = Placement{column, turns};
      }
    }
  }
  return best;
}
