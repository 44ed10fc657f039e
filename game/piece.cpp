/*
 * Moves a column of three cells as one body. Cell 0 alone is tested against the bounds, which
 * works because the spawns and SetRows stack the others above it in step. The board's cells are
 * not looked at here.
 */
#include "game/piece.h"

#include "game/random.h"

// Zeroed although owners spawn before use, so the title screen before the first game reads defined cells.
Piece::Piece(int columns, int rows) : cells{}, columns(columns), rows(rows) {}

void Piece::SpawnFirst(Random& random) {
  for (int i = 0; i < 3; ++i) {
    cells[i].column = 2;
    cells[i].row = -1 - i;
    cells[i].color = random.Next() % 5 + 1;
  }
}

void Piece::SpawnRandom(Random& random) {
  // Drawn before the colours: the order of draws decides which piece a seed gives.
  int column = random.Next() % columns;
  for (int i = 0; i < 3; ++i) {
    cells[i].column = column;
    cells[i].row = -1 - i;
    cells[i].color = random.Next() % 5 + 1;
  }
}

void Piece::MoveDown() {
  if (cells[0].row < rows - 1) {
    for (PieceCell& cell : cells) ++cell.row;
  }
}

void Piece::MoveLeft() {
  if (cells[0].column > 0) {
    for (PieceCell& cell : cells) --cell.column;
  }
}

void Piece::MoveRight() {
  if (cells[0].column < columns - 1) {
    for (PieceCell& cell : cells) ++cell.column;
  }
}

void Piece::Rotate() {
  int bottom = cells[0].color;
  cells[0].color = cells[1].color;
  // Colours 1, 2, 3 from the bottom become 2, 3, 1.
  cells[1].color = cells[2].color;
  cells[2].color = bottom;
}

void Piece::SetRows(int bottomRow) {
  for (int i = 0; i < 3; ++i) cells[i].row = bottomRow - i;
}

bool Piece::IsEmpty() const {
  return cells[0].color == 0 && cells[1].color == 0 && cells[2].color == 0;
}
