/*
 * Decides where a falling piece may go and settles it into the grid, then finds lines of equal
 * colour, clears them and lets the cells above drop. FindMatches only collects cells, so crossing
 * lines are all found before RemoveCells empties anything, and Compact then closes the gaps.
 */
#include "game/board.h"

#include "game/cell_list.h"
#include "game/piece.h"

Board::Board() { Clear(); }

void Board::Clear() {
  for (auto& row : cells) {
    for (CellColor& cell : row) cell = 0;
  }
}

// Only cell 0 is tested, so it has to be the lowest cell of the piece.
bool Board::CanFall(const Piece* piece) const {
  int row = piece->GetRow(0);
  return row < 11 && cells[row + 1][piece->GetColumn(0)] == 0;
}

bool Board::CanMoveLeft(const Piece* piece) const {
  if (piece->GetColumn(0) <= 0) return false;
  for (int i = 0; i < 3; ++i) {
    int row = piece->GetRow(i);
    // Cells are taken from the bottom up: once one is above the well, the rest are too and nothing
    // can block them.
    if (row < 0) return true;
    if (cells[row][piece->GetColumn(i) - 1] != 0) return false;
  }
  return true;
}

bool Board::CanMoveRight(const Piece* piece) const {
  if (piece->GetColumn(0) >= 5) return false;
  for (int i = 0; i < 3; ++i) {
    int row = piece->GetRow(i);
    if (row < 0) return true;
    if (cells[row][piece->GetColumn(i) + 1] != 0) return false;
  }
  return true;
}

bool Board::PlacePiece(Piece* piece) {
  for (int i = 0; i < 3; ++i) {
    int row = piece->GetRow(i);
    // False means the piece sticks out of the top; cells handled before this one are already in
    // the well.
    if (row < 0) return false;
    if (piece->GetColor(i) != 0) cells[row][piece->GetColumn(i)] = piece->GetColor(i);
    piece->SetColor(i, 0);
  }
  return true;
}

// Starting from row 3 with the first filled cell at row 9, the answer is 8; an empty column gives
// the bottom row.
int Board::LandingRow(const Piece* piece) const {
  int column = piece->GetColumn(0);
  for (int row = piece->GetRow(0) + 1; row <= 11; ++row) {
    if (cells[row][column] != 0) return row - 1;
  }
  return 11;
}

bool Board::FindMatches(CellList* result) const {
  using Scan = int (Board::*)(int, int, CellList*) const;
  // Four directions are enough, since every cell is tried as a start and a line is found from its
  // other end.
  static constexpr Scan scans[4] = {&Board::ScanRight, &Board::ScanUp, &Board::ScanUpLeft, &Board::ScanUpRight};
  CellList* scratch = new CellList();
  result->Clear();
  for (int row = 11; row >= 0; --row) {
    for (int column = 0; column <= 5; ++column) {
      if (cells[row][column] == 0) continue;
      for (Scan scan : scans) {
        // The scans return the list's count as the line length, so leftovers would make it too
        // long.
        scratch->Clear();
        int n = (this->*scan)(column, row, scratch);
        if (n >= 3) result->AddAll(scratch, n);
      }
    }
  }
  delete scratch;
  return result->Count() > 0;
}

// Recurses while the next cell has the same colour. The start counts too: colours 2 2 2 3 give 3.
int Board::ScanRight(int column, int row, CellList* list) const {
  list->AddUnique(column, row, cells[row][column]);
  if (column < 5 && cells[row][column + 1] == cells[row][column]) return ScanRight(column + 1, row, list);
  return list->Count();
}

int Board::ScanUp(int column, int row, CellList* list) const {
  list->AddUnique(column, row, cells[row][column]);
  if (row > 0 && cells[row - 1][column] == cells[row][column]) return ScanUp(column, row - 1, list);
  return list->Count();
}

int Board::ScanUpLeft(int column, int row, CellList* list) const {
  list->AddUnique(column, row, cells[row][column]);
  if (row > 0 && column > 0 && cells[row - 1][column - 1] == cells[row][column]) {
    return ScanUpLeft(column - 1, row - 1, list);
  }
  return list->Count();
}

int Board::ScanUpRight(int column, int row, CellList* list) const {
  list->AddUnique(column, row, cells[row][column]);
  if (row > 0 && column < 5 && cells[row - 1][column + 1] == cells[row][column]) {
    return ScanUpRight(column + 1, row - 1, list);
  }
  return list->Count();
}

void Board::RemoveCells(const CellList* list) {
  for (int i = 0; i < list->Count(); ++i) cells[list->GetRow(i)][list->GetColumn(i)] = 0;
}

// Works upwards from the bottom, keeping the order of the cells. With rows 11 and 8 filled, row 8
// moves to row 10.
void Board::Compact() {
  for (int column = 0; column <= 5; ++column) {
    for (int row = 11; row >= 0; --row) {
      if (cells[row][column] != 0) continue;
      int above = FindFilledAbove(column, row - 1);
      // Nothing is left above, so the column is finished.
      if (above < 0) break;
      cells[row][column] = cells[above][column];
      cells[above][column] = 0;
    }
  }
}

int Board::FindFilledAbove(int column, int row) const {
  for (; row >= 0; --row) {
    if (cells[row][column] != 0) return row;
  }
  return -1;
}
