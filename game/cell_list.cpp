/*
 * Keeps the cells in a singly linked list between two sentinel nodes, head and tail, so insertions
 * and walks need no special case for an empty list. Reads by index walk from the front and check
 * no bound, so callers keep the index below count.
 */
#include "game/cell_list.h"

CellList::CellList() : head(new CellNode{0, 0, 0, nullptr}), tail(new CellNode{0, 0, 0, nullptr}), count(0) {
  head->next = tail;
}

CellList::CellList(const CellList& other) : CellList() {
  CellNode* last = head;
  for (const CellNode* node = other.head->next; node != other.tail; node = node->next) {
    last->next = new CellNode{node->column, node->row, node->color, tail};
    last = last->next;
  }
  count = other.count;
}

CellList::~CellList() {
  Clear();
  delete head;
  delete tail;
}

void CellList::AddUnique(int column, int row, int color) {
  for (const CellNode* node = head->next; node != tail; node = node->next) {
    if (node->column == column && node->row == row && node->color == color) return;
  }
  head->next = new CellNode{column, row, color, head->next};
  ++count;
}

// n must not pass the source's count. Each new triple goes in at the front, so a source holding A,
// B leaves B, A in an empty list.
void CellList::AddAll(const CellList* source, int n) {
  const CellNode* node = source->head->next;
  for (int i = 0; i < n; ++i, node = node->next) AddUnique(node->column, node->row, node->color);
}

void CellList::Clear() {
  CellNode* node = head->next;
  while (node != tail) {
    CellNode* next = node->next;
    delete node;
    node = next;
  }
  head->next = tail;
  tail->next = nullptr;
  count = 0;
}

const CellNode* CellList::NodeAt(int index) const {
  const CellNode* node = head->next;
  for (int i = 0; i < index; ++i) node = node->next;
  return node;
}
