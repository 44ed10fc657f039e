/*
 * Examines a game between two frames and reports the first broken rule as a sentence. The checks
 * keep no state between calls, and they write to why only when they return false. CheckPieces
 * first has the shape of a piece confirmed and then relies on it for its board lookups.
 * CheckClearSet holds the game's own match set against the lines that MarkLines finds
 * independently. CheckCounters ties the counters to the state, since several of them mean
 * something only while clearing or dropping.
 */
#include "tests/soak/frame_checks.h"

#include "game/game.h"
#include "game/layout.h"

namespace {

// Row 0 is the top row and row 11 the floor; cells above the top have negative rows.
constexpr int Columns = 6;
constexpr int Rows = 12;

// The result is always false, so a check can record its reason and leave in one statement.
bool Fail(std::string* why, const std::string& text) {
  *why = text;
  return false;
}

std::string At(int column, int row) { return "(" + std::to_string(column) + ", " + std::to_string(row) + ")"; }

bool InWell(int column, int row) { return column >= 0 && column < Columns && row >= 0 && row < Rows; }

// Every cell that lies in a straight run of 3 or more equal colours, found without the
// game's own scan: each run is measured once from its first cell in each direction.
void MarkLines(const Game& game, bool marked[Rows][Columns]) {
  // Each step is a column and a row: right, down, down-right and down-left. The opposite
  // directions would only find the same runs from their other end.
  static constexpr int Steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
  for (int row = 0; row < Rows; ++row) {
    for (int column = 0; column < Columns; ++column) marked[row][column] = false;
  }
  for (const auto& step : Steps) {
    for (int row = 0; row < Rows; ++row) {
      for (int column = 0; column < Columns; ++column) {
        int color = game.board->GetCell(column, row);
        // Empty cells are equal to one another too, and without this three of them would count as
        // a line.
        if (color == 0) continue;
        int beforeColumn = column - step[0];
        int beforeRow = row - step[1];
        // An equal cell one step back means the run was measured from there. Colour 4 in columns 1
        // to 4 of a row is measured only at column 1, with length 4.
        if (InWell(beforeColumn, beforeRow) && game.board->GetCell(beforeColumn, beforeRow) == color) continue;
        int length = 0;
        // InWell stands first so that GetCell is not asked for a cell beyond the edge.
        while (InWell(column + length * step[0], row + length * step[1]) &&
               game.board->GetCell(column + length * step[0], row + length * step[1]) == color) {
          ++length;
        }
        if (length < 3) continue;
        // A cell shared by two lines is simply marked twice, which agrees with a match set that
        // may list it only once.
        for (int i = 0; i < length; ++i) marked[row + i * step[1]][column + i * step[0]] = true;
      }
    }
  }
}

// The piece lies in one column; its coloured cells keep the spacing of a column of three,
// cell i one row above cell i - 1, also after overflow cells were given new rows.
bool CheckPieceShape(const Piece& piece, const char* which, std::string* why) {
  int column = piece.GetColumn(0);
  if (column < 0 || column >= Columns) return Fail(why, std::string(which) + " outside the columns");
  int base = 0;
  bool haveBase = false;
  for (int i = 0; i < 3; ++i) {
    if (piece.GetColumn(i) != column) return Fail(why, std::string(which) + " spans two columns");
    int color = piece.GetColor(i);
    if (color < 0 || color > 5) return Fail(why, std::string(which) + " cell colour " + std::to_string(color));
    if (color == 0) continue;
    if (!haveBase) {
      // Row plus index is the same for all cells of an upright piece: rows 5, 4, 3 give 5, 5, 5.
      // Colourless cells are passed over, so the first coloured cell sets the value, whichever
      // index it has.
      base = piece.GetRow(i) + i;
      haveBase = true;
    } else if (piece.GetRow(i) + i != base) {
      return Fail(why, std::string(which) + " coloured cells not on consecutive rows");
    }
  }
  return true;
}

// Stricter than CheckPieceShape, which accepts pieces with colourless cells: here all three must
// be coloured and on consecutive rows.
bool IsWholeColumn(const Piece& piece) {
  for (int i = 0; i < 3; ++i) {
    if (piece.GetColor(i) == 0 || piece.GetRow(i) != piece.GetRow(0) - i) return false;
  }
  return true;
}

}  // namespace

bool CheckBoard(const Game& game, std::string* why) {
  for (int column = 0; column < Columns; ++column) {
    // Starts afresh in each column. Going up from the floor, a coloured cell after an empty one
    // has nothing under it.
    bool sawEmpty = false;
    for (int row = Rows - 1; row >= 0; --row) {
      int color = game.board->GetCell(column, row);
      if (color < 0 || color > 5) return Fail(why, "board cell " + At(column, row) + " is " + std::to_string(color));
      if (color == 0) sawEmpty = true;
      // Landing, compaction and the settling of overflow cells all stack from the floor.
      if (color != 0 && sawEmpty) return Fail(why, "board cell " + At(column, row) + " floats over a gap");
    }
  }
  return true;
}

bool CheckPieces(const Game& game, std::string* why) {
  const Piece& piece = *game.piece;
  // This comes first because the board lookups below use the piece's column, which must be inside
  // the well.
  if (!CheckPieceShape(piece, "piece", why)) return false;
  if (game.state == Falling || game.state == Dropping) {
    if (!IsWholeColumn(piece)) return Fail(why, "the falling piece is not three coloured cells in a column");
    // Row -1 is the place of entry, with the piece wholly above the top, and row 11 is the floor.
    if (piece.GetRow(0) < -1 || piece.GetRow(0) > 11) return Fail(why, "the falling piece's bottom row is off");
    for (int i = 0; i < 3; ++i) {
      int row = piece.GetRow(i);
      // Rows above the top have no board cell, so they are left out of the comparison.
      if (row >= 0 && game.board->GetCell(piece.GetColumn(i), row) != 0) {
        return Fail(why, "the falling piece overlaps the board at " + At(piece.GetColumn(i), row));
      }
    }
  } else {
    // Whatever is left of a piece after it landed lies above the top.
    for (int i = 0; i < 3; ++i) {
      if (piece.GetColor(i) != 0 && piece.GetRow(i) >= 0) return Fail(why, "a landed cell keeps its colour");
    }
    if (game.state == GameOver && piece.IsEmpty()) return Fail(why, "game over with nothing above the top");
    if ((game.state == Title || game.state == GameOver) && game.nextPiece != nullptr) {
      return Fail(why, "a next piece outside play");
    }
  }
  // Both directions are tested at once. With the bottom cell on row 1 the top cell is on row -1
  // and no next piece may exist; with the bottom on row 2 the top is on row 0 and there must be
  // one.
  if (game.state == Falling && (game.nextPiece != nullptr) != (piece.GetRow(2) >= 0)) {
    return Fail(why, "the next piece must exist exactly when the falling piece is wholly in the well");
  }
  if (game.nextPiece != nullptr) {
    const Piece& next = *game.nextPiece;
    if (!CheckPieceShape(next, "next piece", why)) return false;
    if (!IsWholeColumn(next) || next.GetRow(0) != -1) {
      return Fail(why, "the next piece is not waiting on rows -1 to -3");
    }
  }
  return true;
}

bool CheckClearSet(const Game& game, std::string* why) {
  const CellList& set = *game.clearSet;
  bool listed[Rows][Columns] = {};
  for (int i = 0; i < set.Count(); ++i) {
    int column = set.GetColumn(i);
    int row = set.GetRow(i);
    int color = set.GetColor(i);
    // The position is tested before it is used as an index into listed.
    if (!InWell(column, row)) return Fail(why, "match set element " + At(column, row) + " outside the well");
    if (color < 1 || color > 5) return Fail(why, "match set element of colour " + std::to_string(color));
    // One colour per cell, so a repeated cell is a repeated triple.
    if (listed[row][column]) return Fail(why, "match set holds " + At(column, row) + " twice");
    listed[row][column] = true;
    if (game.board->GetCell(column, row) != color) {
      return Fail(why, "match set element " + At(column, row) + " not on the board");
    }
  }
  if (game.state == Clearing && set.Count() == 0) return Fail(why, "clearing with an empty match set");
  if (game.state != Clearing && set.Count() != 0) return Fail(why, "a match set outside a clear");

  // While a step of the clear runs, the board is as its scan found it; outside a clear
  // the board holds no line at all.
  bool marked[Rows][Columns];
  MarkLines(game, marked);
  for (int row = 0; row < Rows; ++row) {
    for (int column = 0; column < Columns; ++column) {
      // Equality works both ways: a line the game missed fails as much as a listed cell that is in
      // no line. Outside a clear listed is all false, so any marked cell fails.
      if (marked[row][column] != listed[row][column]) {
        const char* which = listed[row][column] ? " matched but in no line" : " in a line but not matched";
        return Fail(why, "cell " + At(column, row) + which);
      }
    }
  }
  return true;
}

bool CheckCounters(const Game& game, std::string* why) {
  if (game.state < Title || game.state > GameOver) return Fail(why, "state " + std::to_string(game.state));
  if (game.clearTick < 0 || game.clearTick > 5) return Fail(why, "clearTick " + std::to_string(game.clearTick));
  // The bounds are the last values allowed, so 50 here, or 3750 in levelTimer, must not be left
  // standing when a frame ends.
  if (game.fallCounter < 0 || game.fallCounter > 49) return Fail(why, "fallCounter " + std::to_string(game.fallCounter));
  if (game.levelTimer < 0 || game.levelTimer > 3749) return Fail(why, "levelTimer " + std::to_string(game.levelTimer));
  if (game.score < 0) return Fail(why, "negative score");
  if (game.maxChain < 0) return Fail(why, "negative maxChain");
  // Until the first game the level is 0, for which the interval formula below does not hold. Level
  // 1 gives the starting interval and level 3 two steps less.
  const bool beforeFirstGame = game.state == Title && game.level == 0;
  if (!beforeFirstGame) {
    if (game.level < 1) return Fail(why, "level " + std::to_string(game.level));
    if (game.fallInterval != StartingFallInterval - FallIntervalStep * (game.level - 1)) return Fail(why, "fallInterval does not match the level");
  }
  if (game.state == Clearing) {
    if (game.clearPhase < -1 || game.clearPhase > 4) return Fail(why, "clearPhase " + std::to_string(game.clearPhase));
    if (game.chain < 1) return Fail(why, "chain " + std::to_string(game.chain));
  }
  if (game.state == Dropping) {
    // Pixel position of the bottom cell's row. dropTargetRow is compared as a row in phase 1 but
    // as a pixel position in phases 2 and 3.
    const int bottom = game.piece->GetRow(0) * CellSize;
    switch (game.dropPhase) {
      case 1:
        // The offset may equal its starting point but not the target: from row 3 to row 10 it
        // stays at or above 3 * CellSize and below 10 * CellSize.
        if (game.dropTargetRow <= game.piece->GetRow(0) || game.dropTargetRow > 11 ||
            game.dropOffsetY >= game.dropTargetRow * CellSize || game.dropOffsetY < bottom) {
          return Fail(why, "fast fall out of its range");
        }
        break;
      case 2:
      // Smaller offsets are higher on the screen. Phase 2 must not end a frame at the top of the
      // rebound nor phase 3 at the landing place, as each of these is where that phase is over.
      case 3:
        // Between the top of the rebound, at most one row up, and the landing place.
        if (game.dropTargetRow < bottom - CellSize || game.dropTargetRow >= bottom ||
            game.dropOffsetY < game.dropTargetRow || game.dropOffsetY > bottom ||
            (game.dropPhase == 2 && game.dropOffsetY == game.dropTargetRow) ||
            (game.dropPhase == 3 && game.dropOffsetY == bottom)) {
          return Fail(why, "rebound out of its range");
        }
        break;
      default:
        return Fail(why, "dropping in drop phase " + std::to_string(game.dropPhase));
    }
  }
  return true;
}
