#ifndef QK_GAME_CELL_LIST_H
#define QK_GAME_CELL_LIST_H

struct CellNode {
  int column;
  int row;
  int color;
  CellNode* next;
};

// Ordered set of (column, row, color) triples; new triples go to index 0.
class CellList {
 public:
  CellList();
  ~CellList();
  // The same triples in the same order, in nodes of its own.
  CellList(const CellList& other);
  CellList& operator=(const CellList&) = delete;

  void AddUnique(int column, int row, int color);
  void AddAll(const CellList* source, int n);
  int GetColumn(int index) const { return NodeAt(index)->column; }
  int GetRow(int index) const { return NodeAt(index)->row; }
  int GetColor(int index) const { return NodeAt(index)->color; }
  int Count() const { return count; }
  void Clear();

  CellNode* head;
  CellNode* tail;
  int count;

 private:
  const CellNode* NodeAt(int index) const;
};

#endif
