/*
 * Declares the grid of settled blocks with its movement tests, line search and gravity.
 */
#ifndef QK_GAME_BOARD_H
#define QK_GAME_BOARD_H

class CellList;
class Piece;

// 0 is an empty cell, 1 to 5 the block colours.
using CellColor = int;

// The limits 5 and 11 in board.cpp are these sizes less one and have to change with them.
constexpr int WellColumns = 6;
constexpr int WellRows = 12;

// The well of settled cells, 6 columns by 12 rows, row 0 at the top.
class Board {
 public:
  Board();

  void Clear();
  static int Rows() { return WellRows; }
  static int Columns() { return WellColumns; }
  CellColor GetCell(int column, int row) const { return cells[row][column]; }

  bool CanFall(const Piece* piece) const;
  bool CanMoveLeft(const Piece* piece) const;
  bool CanMoveRight(const Piece* piece) const;
  bool PlacePiece(Piece* piece);
  int LandingRow(const Piece* piece) const;

  // Clears result first and returns whether it holds any cells afterwards.
  bool FindMatches(CellList* result) const;
  int ScanRight(int column, int row, CellList* list) const;
  int ScanUp(int column, int row, CellList* list) const;
  int ScanUpLeft(int column, int row, CellList* list) const;
  int ScanUpRight(int column, int row, CellList* list) const;
  void RemoveCells(const CellList* list);
  void Compact();
  int FindFilledAbove(int column, int row) const;

  // Indexed row first, although the methods take the column first.
  CellColor cells[WellRows][WellColumns];
};

#endif
