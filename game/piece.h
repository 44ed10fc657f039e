#ifndef QK_GAME_PIECE_H
#define QK_GAME_PIECE_H

class Random;

struct PieceCell {
  int color;
  int column;
  int row;
};

// A column of three cells: cell 0 at the bottom, cell 2 at the top. A cell of colour 0
// has already been written into the board.
class Piece {
 public:
  Piece(int columns, int rows);

  void SpawnFirst(Random& random);
  void SpawnRandom(Random& random);
  void MoveDown();
  void MoveLeft();
  void MoveRight();
  void Rotate();
  void SetRows(int bottomRow);
  bool IsEmpty() const;

  int GetColor(int index) const { return cells[index].color; }
  int GetColumn(int index) const { return cells[index].column; }
  int GetRow(int index) const { return cells[index].row; }
  void SetColor(int index, int value) { cells[index].color = value; }
  void SetRow(int index, int value) { cells[index].row = value; }

  PieceCell cells[3];
  int columns;
  int rows;
};

#endif
