// The well's rules without time or input: spawning, moves, landing, the match scan, gravity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board.h"
#include "game/cell_list.h"
#include "game/piece.h"
#include "game/random.h"

namespace {

// Column, row and colour, in that order. Rows count downwards: 0 is the top of the well, 11 the
// lowest, and negative rows lie above it. Colour 0 is an empty cell.
struct Cell {
  int column;
  int row;
  int color;
};

bool operator==(const Cell& a, const Cell& b) { return a.column == b.column && a.row == b.row && a.color == b.color; }

// GoogleTest prints cells with this when an expectation fails, for example (2,-1:4).
std::ostream& operator<<(std::ostream& out, const Cell& cell) {
  return out << "(" << cell.column << "," << cell.row << ":" << cell.color << ")";
}

void Fill(Board& board, const std::vector<Cell>& cells) {
  // The array is indexed row first, while GetCell takes the column first. Nothing checks the
  // bounds here, so the cells given must lie inside the well.
  for (const Cell& cell : cells) board.cells[cell.row][cell.column] = cell.color;
}

// Index 0 is the head of the list, where new triples go, so the expected lists in the tests start
// with what was added last.
std::vector<Cell> Elements(const CellList& list) {
  std::vector<Cell> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back({list.GetColumn(i), list.GetRow(i), list.GetColor(i)});
  return out;
}

// A piece standing in one column with its bottom cell at bottomRow.
Piece PieceAt(int column, int bottomRow, int bottom = 1, int middle = 2, int top = 3) {
  Piece piece(Board::Columns(), Board::Rows());
  // A piece's cell takes its colour first, then column and row, unlike Cell. Index 0 is the bottom
  // cell and index 2 the top one.
  piece.cells[0] = {bottom, column, bottomRow};
  piece.cells[1] = {middle, column, bottomRow - 1};
  piece.cells[2] = {top, column, bottomRow - 2};
  return piece;
}

std::vector<Cell> CellsOf(const Piece& piece) {
  std::vector<Cell> out;
  for (int i = 0; i < 3; ++i) out.push_back({piece.GetColumn(i), piece.GetRow(i), piece.GetColor(i)});
  return out;
}

// The cells are fixed results of seed 0, so a change to the generator, or to the number or order
// of the draws a spawn makes, breaks them. The second round starts from a new Random and would
// show state kept anywhere else. Pieces spawn with the bottom cell at row -1, wholly above the
// well.
TEST(Spawn, EveryGameDealsTheSameSequenceFromSeedZero) {
  for (int game = 0; game < 2; ++game) {
    Random random(0);
    Piece first(6, 12), second(6, 12), third(6, 12);
    first.SpawnFirst(random);
    second.SpawnRandom(random);
    third.SpawnRandom(random);
    EXPECT_EQ(CellsOf(first), (std::vector<Cell>{{2, -1, 4}, {2, -2, 5}, {2, -3, 4}}));
    EXPECT_EQ(CellsOf(second), (std::vector<Cell>{{1, -1, 1}, {1, -2, 3}, {1, -3, 1}}));
    EXPECT_EQ(CellsOf(third), (std::vector<Cell>{{5, -1, 1}, {5, -2, 3}, {5, -3, 4}}));
  }
}

// The places stay and the colours move: 1, 2, 3 from the bottom up becomes 2, 3, 1, the bottom
// colour going to the top. Three turns give the first order back.
TEST(PieceMoves, RotateMovesEachColourOneCellDown) {
  Piece piece = PieceAt(2, -1, 1, 2, 3);
  piece.Rotate();
  EXPECT_EQ(CellsOf(piece), (std::vector<Cell>{{2, -1, 2}, {2, -2, 3}, {2, -3, 1}}));
  piece.Rotate();
  piece.Rotate();
  EXPECT_EQ(CellsOf(piece), (std::vector<Cell>{{2, -1, 1}, {2, -2, 2}, {2, -3, 3}}));
}

// These moves know only the column and row counts the piece was built with. No board takes part,
// so filled cells are left to CanMoveLeft, CanMoveRight and CanFall.
TEST(PieceMoves, OwnBoundsStopMovesAtTheWellsEdges) {
  Piece left = PieceAt(0, 4);
  left.MoveLeft();
  EXPECT_EQ(left.GetColumn(0), 0);
  Piece right = PieceAt(5, 4);
  right.MoveRight();
  EXPECT_EQ(right.GetColumn(2), 5);
  Piece floor = PieceAt(3, 11);
  floor.MoveDown();
  EXPECT_EQ(floor.GetRow(0), 11);

  Piece free = PieceAt(3, -1);
  free.MoveLeft();
  free.MoveDown();
  EXPECT_EQ(CellsOf(free), (std::vector<Cell>{{2, 0, 1}, {2, -1, 2}, {2, -2, 3}}));
  // The row given is the bottom cell's; the other two follow on the rows above, here 7, 6 and 5.
  free.SetRows(7);
  EXPECT_EQ(CellsOf(free), (std::vector<Cell>{{2, 7, 1}, {2, 6, 2}, {2, 5, 3}}));
}

struct SidewaysCase {
  const char* what;
  std::vector<Cell> board;
  int column;
  int bottomRow;
  bool canLeft;
  bool canRight;
};

// Cells of the piece above row 0 have no neighbours to test. With the bottom cell at row 0 the
// others are at -1 and -2, so row 0 alone decides; with it at -1 nothing blocks, even with both
// neighbouring columns filled at row 0.
TEST(BoardTests, SidewaysMovesLookOnlyAtCellsInsideTheWell) {
  const SidewaysCase cases[] = {
      {"empty well", {}, 3, 5, true, true},
      {"neighbour beside the top cell in the well", {{2, 0, 1}, {4, 0, 1}}, 3, 2, false, false},
      {"neighbour beside the bottom cell", {{2, 2, 1}}, 3, 2, false, true},
      {"neighbour of the bottom cell at row 0", {{2, 0, 1}}, 3, 0, false, true},
      {"only a far cell filled", {{2, 11, 1}}, 3, 0, true, true},
      {"piece at the left wall", {}, 0, 5, false, true},
      {"piece at the right wall", {}, 5, 5, true, false},
      {"whole piece above the top", {{2, 0, 1}, {4, 0, 1}}, 3, -1, true, true},
  };
  for (const SidewaysCase& c : cases) {
    Board board;
    Fill(board, c.board);
    Piece piece = PieceAt(c.column, c.bottomRow);
    EXPECT_EQ(board.CanMoveLeft(&piece), c.canLeft) << c.what;
    EXPECT_EQ(board.CanMoveRight(&piece), c.canRight) << c.what;
  }
}

// From row -1 the cell examined is row 0, which is filled in column 1. From row 11 there is no row
// below, and that counts as blocked. The stack at row 5 of column 3 stops the piece above it but
// not the one in column 2.
TEST(BoardTests, CanFallExaminesOnlyTheCellUnderTheBottomCell) {
  Board board;
  Fill(board, {{1, 0, 1}, {3, 5, 2}});
  Piece aboveFilledTop = PieceAt(1, -1);
  Piece onFloor = PieceAt(3, 11);
  Piece onStack = PieceAt(3, 4);
  Piece besideStack = PieceAt(2, 4);
  EXPECT_FALSE(board.CanFall(&aboveFilledTop));
  EXPECT_FALSE(board.CanFall(&onFloor));
  EXPECT_FALSE(board.CanFall(&onStack));
  EXPECT_TRUE(board.CanFall(&besideStack));
}

// The search starts under the bottom cell, so filled cells above it do not count: from row 3, with
// rows 2 and 9 filled, the first one met is 9 and the landing row is 8. An empty column gives 11.
// With row 0 filled, a piece at -1 stays at -1, still outside the well.
TEST(BoardTests, LandingRowIsAboveTheFirstFilledCellBelow) {
  struct Case {
    std::vector<Cell> board;
    int bottomRow;
    int landing;
  };
  std::vector<Cell> rowsFiveToEleven;
  for (int row = 5; row <= 11; ++row) rowsFiveToEleven.push_back({0, row, 1 + row % 2});
  const Case cases[] = {
      {{}, -1, 11},
      {rowsFiveToEleven, -1, 4},
      {rowsFiveToEleven, 4, 4},
      {{{0, 0, 3}}, -1, -1},
      {{}, 11, 11},
      {{{0, 2, 3}, {0, 9, 1}}, 3, 8},
  };
  for (const Case& c : cases) {
    Board board;
    Fill(board, c.board);
    Piece piece = PieceAt(0, c.bottomRow);
    EXPECT_EQ(board.LandingRow(&piece), c.landing) << "bottom row " << c.bottomRow;
  }
}

TEST(BoardTests, PlacePieceStopsAtTheFirstCellAboveTheTop) {
  Board board;
  Piece piece = PieceAt(4, 1, 1, 2, 3);
  EXPECT_FALSE(board.PlacePiece(&piece));
  EXPECT_EQ(board.GetCell(4, 1), 1);
  EXPECT_EQ(board.GetCell(4, 0), 2);
  // A placed cell gives up its colour to the board. The top cell, at row -1, could not be placed
  // and keeps its 3, so the piece is not empty and can be placed again.
  EXPECT_EQ(CellsOf(piece), (std::vector<Cell>{{4, 1, 0}, {4, 0, 0}, {4, -1, 3}}));
  EXPECT_FALSE(piece.IsEmpty());

  // Placed again lower down, only the cell that still has a colour is written.
  board.Clear();
  // Only the cell at index 2 moves; the two spent ones stay at rows 1 and 0 with colour 0.
  piece.SetRow(2, 6);
  EXPECT_TRUE(board.PlacePiece(&piece));
  EXPECT_TRUE(piece.IsEmpty());
  for (int row = 0; row < 12; ++row) {
    for (int column = 0; column < 6; ++column) {
      EXPECT_EQ(board.GetCell(column, row), column == 4 && row == 6 ? 3 : 0) << column << "," << row;
    }
  }
}

struct MatchCase {
  const char* what;
  std::vector<Cell> board;
  std::vector<Cell> expected;  // the whole result, from index 0
};

// The order shows how the scan runs. It goes from the lowest row up, and each line found later is
// put in front of the earlier ones. In the cross the vertical line is found first, from row 11;
// the horizontal one at row 10 then adds only columns 1 and 3, because the shared cell is already
// listed and keeps its place.
TEST(MatchScan, FindsEachCellOnceInScanOrder) {
  const MatchCase cases[] = {
      {"horizontal four", {{0, 11, 2}, {1, 11, 2}, {2, 11, 2}, {3, 11, 2}},
       {{0, 11, 2}, {1, 11, 2}, {2, 11, 2}, {3, 11, 2}}},
      {"vertical five",
       {{3, 7, 4}, {3, 8, 4}, {3, 9, 4}, {3, 10, 4}, {3, 11, 4}},
       {{3, 11, 4}, {3, 10, 4}, {3, 9, 4}, {3, 8, 4}, {3, 7, 4}}},
      {"L sharing the lowest left cell",
       {{0, 11, 5}, {1, 11, 5}, {2, 11, 5}, {0, 10, 5}, {0, 9, 5}},
       {{0, 10, 5}, {0, 9, 5}, {0, 11, 5}, {1, 11, 5}, {2, 11, 5}}},
      {"cross", {{2, 11, 1}, {2, 10, 1}, {2, 9, 1}, {1, 10, 1}, {3, 10, 1}},
       {{1, 10, 1}, {3, 10, 1}, {2, 11, 1}, {2, 10, 1}, {2, 9, 1}}},
      {"up-right diagonal", {{0, 11, 1}, {1, 10, 1}, {2, 9, 1}}, {{0, 11, 1}, {1, 10, 1}, {2, 9, 1}}},
      {"up-left diagonal", {{2, 11, 1}, {1, 10, 1}, {0, 9, 1}}, {{2, 11, 1}, {1, 10, 1}, {0, 9, 1}}},
      {"the higher line is found last",
       {{0, 11, 1}, {1, 11, 1}, {2, 11, 1}, {3, 5, 2}, {4, 5, 2}, {5, 5, 2}},
       {{3, 5, 2}, {4, 5, 2}, {5, 5, 2}, {0, 11, 1}, {1, 11, 1}, {2, 11, 1}}},
      {"two equal colours", {{0, 11, 3}, {1, 11, 3}}, {}},
      {"a line broken by another colour", {{0, 11, 1}, {1, 11, 2}, {2, 11, 1}, {3, 11, 1}}, {}},
      {"no run across the right wall", {{4, 11, 1}, {5, 11, 1}, {0, 10, 1}}, {}},
      {"vertical three reaching the top", {{0, 2, 1}, {0, 1, 1}, {0, 0, 1}}, {{0, 2, 1}, {0, 1, 1}, {0, 0, 1}}},
  };
  for (const MatchCase& c : cases) {
    Board board;
    Fill(board, c.board);
    CellList result;
    result.AddUnique(5, 0, 5);  // left from an earlier scan
    // FindMatches must empty the list itself: the cases that expect nothing would otherwise still
    // count the triple added above.
    EXPECT_EQ(board.FindMatches(&result), !c.expected.empty()) << c.what;
    EXPECT_EQ(Elements(result), c.expected) << c.what;
    EXPECT_EQ(result.Count(), static_cast<int>(c.expected.size())) << c.what;
  }
}

// Only the place in a triple matters: the second one names colour 5 where the board holds 2, and
// the cell is emptied all the same. The unlisted cell in column 2 stays.
TEST(MatchScan, RemoveCellsEmptiesThePlacesWhateverTheirColour) {
  Board board;
  Fill(board, {{0, 11, 1}, {1, 11, 2}, {2, 11, 3}});
  CellList list;
  list.AddUnique(0, 11, 1);
  list.AddUnique(1, 11, 5);
  board.RemoveCells(&list);
  EXPECT_EQ(board.GetCell(0, 11), 0);
  EXPECT_EQ(board.GetCell(1, 11), 0);
  EXPECT_EQ(board.GetCell(2, 11), 3);
}

// Each column falls on its own. The five cells of column 3, at rows 0, 2, 3, 7 and 11, end at rows
// 7 to 11 in the same order, and the cell already on the floor in column 5 does not move.
TEST(Gravity, CompactClosesEveryGapAndKeepsTheOrder) {
  Board board;
  Fill(board, {{0, 5, 1}, {0, 8, 2}, {3, 0, 1}, {3, 2, 2}, {3, 3, 3}, {3, 7, 4}, {3, 11, 5}, {5, 11, 4}});
  board.Compact();
  Board expected;
  Fill(expected, {{0, 10, 1}, {0, 11, 2}, {3, 7, 1}, {3, 8, 2}, {3, 9, 3}, {3, 10, 4}, {3, 11, 5}, {5, 11, 4}});
  // Comparing the whole well also catches cells left behind at their old rows.
  for (int row = 0; row < 12; ++row) {
    for (int column = 0; column < 6; ++column) {
      EXPECT_EQ(board.GetCell(column, row), expected.GetCell(column, row)) << column << "," << row;
    }
  }
}

TEST(CellListOrder, NewTriplesGoFirstAndDuplicatesAreDropped) {
  CellList list;
  list.AddUnique(1, 2, 3);
  list.AddUnique(4, 5, 1);
  // The repeated triple is dropped without moving to the front, so the first one stays last in the
  // list.
  list.AddUnique(1, 2, 3);
  list.AddUnique(1, 2, 4);  // same place, other colour: a different triple
  EXPECT_EQ(Elements(list), (std::vector<Cell>{{1, 2, 4}, {4, 5, 1}, {1, 2, 3}}));

  CellList target;
  target.AddUnique(4, 5, 1);
  // The count takes triples from the head: (1,2,4) is new and goes in front, (4,5,1) is already
  // there, and (1,2,3) lies beyond the two asked for.
  target.AddAll(&list, 2);
  EXPECT_EQ(Elements(target), (std::vector<Cell>{{1, 2, 4}, {4, 5, 1}}));

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // An empty list still has its head and tail nodes, linked to each other, and can be filled
  // again.
  EXPECT_EQ(list.head->next, list.tail);
  list.AddUnique(0, 0, 1);
  EXPECT_EQ(Elements(list), (std::vector<Cell>{{0, 0, 1}}));
}

}  // namespace
