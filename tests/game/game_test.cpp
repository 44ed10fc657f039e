// The game's state machine frame by frame: falls, controls, the hard drop, clears and
// chains, overflow cells, scoring, levels, Escape and the start command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/layout.h"
#include "tests/game/game_fixture.h"

namespace {

using Cells = std::vector<BoardCell>;
using Rows = std::vector<std::string>;

// Cells are column, row, colour, bottom cell first. Row 0 is the top of the board, so a new piece
// at rows -1 to -3 starts wholly above it. The tests rely on every new game dealing these two
// pieces first.
const Cells FirstPiece = {{2, -1, 4}, {2, -2, 5}, {2, -3, 4}};
const Cells SecondPiece = {{1, -1, 1}, {1, -2, 3}, {1, -3, 1}};

// Colours 1, 2, 3 and 5 in 2 x 2 tiles: no two neighbours in any direction are equal.
int TileColor(int column, int row) {
  // There is no 4 here, so the 4s at the first piece's ends can match only 4s that a test adds.
  // Column 3, row 2 gives index 1 + 0, colour 2.
  static const int colors[4] = {1, 2, 3, 5};
  return colors[column % 2 + 2 * (row % 2)];
}

using GameTest = GameFixture;

TEST_F(GameTest, NewGameFallsEveryFiftyFramesAndDealsItsSuccessorAtTheThirdFall) {
  // The second round must match the first, which shows that an abandoned game leaves nothing
  // behind that changes the deal or the timing of the next.
  for (int round = 0; round < 2; ++round) {
    StartGame();
    EXPECT_EQ(CellsOf(game->piece), FirstPiece);
    EXPECT_EQ(game->nextPiece, nullptr);
    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(game->fallInterval, 50);
    for (int fall = 0; fall < 3; ++fall) {
      // The F1 frame does not count towards the fall: 49 empty frames leave the piece in place and
      // the 50th moves it.
      Frames(49);
      EXPECT_EQ(game->piece->GetRow(0), -1 + fall) << "fall " << fall + 1;
      EXPECT_EQ(game->nextPiece, nullptr) << "fall " << fall + 1;
      Frame();
      EXPECT_EQ(game->piece->GetRow(0), fall) << "fall " << fall + 1;
    }
    // After three falls the bottom cell is at row 2 and the top one at row 0, so the successor
    // appears once the whole piece is on the board.
    ASSERT_NE(game->nextPiece, nullptr);
    EXPECT_EQ(CellsOf(game->nextPiece), SecondPiece);

    // Escape abandons the game; the next one deals the same pieces.
    Frame({DIK_ESCAPE});
    EXPECT_EQ(game->state, Title);
    EXPECT_EQ(game->nextPiece, nullptr);
    Frame();
  }
  EXPECT_EQ(fakeSystem.closeRequests, 0);
}

TEST_F(GameTest, SoftDropMovesWithoutRestartingTheFallCounter) {
  StartGame();
  Frames(10);
  Frame({DIK_DOWN});
  EXPECT_EQ(game->piece->GetRow(0), 0);
  // 10 frames, the Down frame and these 38 make 49, so the timed fall is still due on the next
  // frame, the 50th, as if Down had not been pressed.
  Frames(38);
  EXPECT_EQ(game->piece->GetRow(0), 0);
  Frame();
  EXPECT_EQ(game->piece->GetRow(0), 1);
  EXPECT_EQ(game->fallCounter, 0);
}

TEST_F(GameTest, FallingKeysActInTheOrderLeftRightDownRotate) {
  StartGame();
  game->piece->SetRows(5);
  FillBoard({{1, 6, 1}});
  // Left is tested at row 5, where column 1 is free; Down then finds (1, 6) filled.
  Frame({DIK_LEFT, DIK_DOWN, DIK_UP});
  // Had Down come first, the piece would stand at row 6 and (1, 6) would block Left. Rotation
  // moves each colour one cell down and the bottom one to the top: 4, 5, 4 from the bottom becomes
  // 5, 4, 4.
  EXPECT_EQ(CellsOf(game->piece), (Cells{{1, 5, 5}, {1, 4, 4}, {1, 3, 4}}));

  // The keypad keys do the same; a blocked move leaves the piece where it is.
  FillBoard({{2, 5, 2}});
  Frame();
  Frame({DIK_NUMPAD6, DIK_NUMPAD8});
  // Right is stopped by (2, 5), yet the rotation in the same frame still happens.
  EXPECT_EQ(CellsOf(game->piece), (Cells{{1, 5, 4}, {1, 4, 4}, {1, 3, 5}}));
  Frame();
  Frame({DIK_NUMPAD4, DIK_NUMPAD2});
  EXPECT_EQ(CellsOf(game->piece), (Cells{{0, 6, 4}, {0, 5, 4}, {0, 4, 5}}));
}

TEST_F(GameTest, HardDropOfTheFirstPieceFrameByFrame) {
  StartGame();
  Frame({DIK_SPACE});
  EXPECT_EQ(game->state, Dropping);
  EXPECT_EQ(game->dropPhase, 1);
  EXPECT_EQ(game->dropTargetRow, 11);
  EXPECT_EQ(game->dropOffsetY, -CellSize) << "the piece's bottom row, -1, in pixels";

  // In pixels, with 30 to a row: the piece falls 60 a frame from -30 to 330, which is row 11, then
  // bounces up to 300 and back at 5 a frame. That is 6 frames for each part, matching phases 1, 2
  // and 3.
  const int offsets[18] = {30, 90, 150, 210, 270, 330, 325, 320, 315, 310, 305, 300, 305, 310, 315, 320, 325, 330};
  const int phases[18] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 0};
  for (int frame = 1; frame <= 18; ++frame) {
    // Left in the second frame comes before the next piece exists; Right in the fourth moves it.
    if (frame == 2) {
      Frame({DIK_LEFT});
    } else if (frame == 4) {
      Frame({DIK_RIGHT});
    } else {
      Frame();
    }
    EXPECT_EQ(game->dropOffsetY, offsets[frame - 1]) << "frame " << frame;
    EXPECT_EQ(game->dropPhase, phases[frame - 1]) << "frame " << frame;
    // The 18th frame is left out because it ends the drop: the successor becomes the falling piece
    // and nextPiece is null again.
    if (frame < 18) {
      EXPECT_EQ(game->state, Dropping) << "frame " << frame;
      EXPECT_EQ(game->nextPiece == nullptr, frame < 2) << "frame " << frame;
    }
    if (frame == 2) {
      EXPECT_EQ(game->nextPiece->GetColumn(0), 1);
    }
    if (frame >= 6 && frame < 18) {
      // From the landing on, dropTargetRow holds the top of the bounce in pixels, 330 - 30, and no
      // longer a row.
      EXPECT_EQ(game->dropTargetRow, 300) << "frame " << frame;
    }
  }
  EXPECT_EQ(game->state, Falling);
  EXPECT_EQ(CellsOf(game->piece), (Cells{{2, -1, 1}, {2, -2, 3}, {2, -3, 1}}));
  EXPECT_EQ(game->nextPiece, nullptr);
  EXPECT_EQ(BoardRows()[9], "004000");
  EXPECT_EQ(BoardRows()[10], "005000");
  EXPECT_EQ(BoardRows()[11], "004000");
  EXPECT_EQ(game->fallCounter, 0);
  // The Space frame and the 18 frames of the drop all count towards the level.
  EXPECT_EQ(game->levelTimer, 19);
}

TEST_F(GameTest, SpaceOnARestingPieceDoesNothingAndTheTimedLockEndsTheGame) {
  StartGame();
  // Alternating colours fill the column without making a line that could clear.
  for (int row = 0; row < 12; ++row) FillBoard({{2, row, 1 + row % 2}});
  Frame({DIK_SPACE});
  EXPECT_EQ(game->state, Falling);
  EXPECT_EQ(game->dropPhase, 0);
  // The ignored Space frame counts as a fall frame: 1 + 48 leaves the piece falling, and the 50th
  // frame locks it.
  Frames(48);
  EXPECT_EQ(game->state, Falling);
  Frame();
  EXPECT_EQ(game->state, GameOver);
  EXPECT_EQ(CellsOf(game->piece), FirstPiece);

  int levelTimer = game->levelTimer;
  Frame();
  EXPECT_EQ(game->state, Title);
  EXPECT_EQ(game->levelTimer, levelTimer);
  EXPECT_EQ(fakeSystem.dialogCalls, 0);
  EXPECT_EQ(fakeSystem.slept, 700u);
}

TEST_F(GameTest, GameOverPauseSleepsUntilSevenHundredMillisecondsHavePassed) {
  struct Case {
    uint32_t start;
    uint32_t sleepAdvance;  // percent of each request that the clock really moves
  } cases[] = {{1000, 100}, {0xFFFFFF00u, 100}, {1000, 50}, {0xFFFFFFF0u, 30}};
  for (const Case& c : cases) {
    InstallFakeSystem(system);
    // The reset puts the clock at 1000 and the advance at 100, so the case's values must be set
    // after it.
    fakeSystem.now = c.start;
    fakeSystem.sleepAdvance = c.sleepAdvance;
    StartGame();
    game->state = GameOver;
    Frame();
    EXPECT_EQ(game->state, Title);
    // Unsigned subtraction stays right across the wrap: a start of 0xFFFFFF00 passes zero after
    // 256 ms. At 50 percent one request of 700 would move the clock only 350, so reaching exactly
    // 700 takes further sleeps.
    EXPECT_EQ(fakeSystem.now - c.start, 700u) << "start " << c.start << ", advance " << c.sleepAdvance;
    if (c.sleepAdvance == 100) {
      EXPECT_EQ(fakeSystem.slept, 700u);
    }
  }
}

TEST_F(GameTest, ClearsThreeThenChainsFourWithTheirTiming) {
  StartGame();
  // The piece lands in column 2 and completes a row of 4s at the bottom. Once those are gone, the
  // 4s in columns 1 to 4 all come to rest in row 10 and form the second clear.
  FillBoard({{0, 11, 4}, {0, 10, 1}, {1, 11, 4}, {1, 10, 2}, {1, 9, 4}, {3, 11, 1}, {3, 10, 4}, {4, 11, 2}, {4, 10, 4}});
  Frame({DIK_SPACE});
  Frames(18);
  ASSERT_EQ(game->state, Clearing);
  EXPECT_EQ(game->clearPhase, 1);
  EXPECT_EQ(game->chain, 1);
  EXPECT_EQ(ElementsOf(game->clearSet), (Cells{{0, 11, 4}, {1, 11, 4}, {2, 11, 4}}));
  const Rows locked = BoardRows();

  // The next piece is steered during the clear, within its own bounds only.
  for (int frame = 1; frame < 24; ++frame) {
    if (frame == 3 || frame == 5) {
      Frame({DIK_LEFT});
    } else if (frame == 7) {
      Frame({DIK_UP});
    } else {
      Frame();
    }
    // A phase lasts 6 frames and the board stays as locked until the removal in frame 24, when
    // phase 5 would begin.
    EXPECT_EQ(game->clearPhase, 1 + frame / 6) << "frame " << frame;
    EXPECT_EQ(BoardRows(), locked) << "frame " << frame;
  }
  // The first Left takes the piece from column 1 to 0, the second meets the wall, and Up turns 1,
  // 3, 1 into 3, 1, 1.
  EXPECT_EQ(CellsOf(game->nextPiece), (Cells{{0, -1, 3}, {0, -2, 1}, {0, -3, 1}}));

  Frame();
  EXPECT_EQ(game->score, 90);
  EXPECT_EQ(game->state, Clearing);
  EXPECT_EQ(game->clearPhase, -1);
  EXPECT_EQ(game->chain, 2);
  // The longest chain is recorded only when the chain has ended, so it is still 0 here.
  EXPECT_EQ(game->maxChain, 0);
  EXPECT_EQ(ElementsOf(game->clearSet), (Cells{{1, 10, 4}, {2, 10, 4}, {3, 10, 4}, {4, 10, 4}}));
  EXPECT_EQ(BoardRows()[9], "000000");
  EXPECT_EQ(BoardRows()[10], "044440");
  EXPECT_EQ(BoardRows()[11], "125120");

  for (int frame = 1; frame < 36; ++frame) {
    Frame();
    // A chained clear starts at phase -1 instead of 1, two phases more, and so takes 36 frames
    // instead of 24.
    EXPECT_EQ(game->clearPhase, -1 + frame / 6) << "frame " << frame << " after the first removal";
  }
  EXPECT_EQ(game->score, 90);
  Frame();
  // The second step adds 4 cells at 30 points, tripled once for chain 2: 90 + 360.
  EXPECT_EQ(game->score, 450);
  EXPECT_EQ(game->maxChain, 2);
  EXPECT_EQ(game->state, Falling);
  EXPECT_EQ(game->clearPhase, 1);
  EXPECT_EQ(game->chain, 1);
  EXPECT_EQ(game->clearTick, 0);
  EXPECT_EQ(BoardRows()[10], "000000");
  EXPECT_EQ(BoardRows()[11], "125120");
  EXPECT_EQ(CellsOf(game->piece), (Cells{{0, -1, 3}, {0, -2, 1}, {0, -3, 1}}));
  EXPECT_EQ(game->nextPiece, nullptr);
  EXPECT_EQ(game->levelTimer, 1 + 18 + 24 + 36);
}

TEST_F(GameTest, OverflowCellSettlesAfterTheClearAndPlayGoesOn) {
  StartGame();
  FillBoard({{2, 2, 4}, {2, 3, 4}});
  for (int row = 4; row < 12; ++row) FillBoard({{2, row, row % 2 == 0 ? 1 : 3}});
  Frame({DIK_SPACE});
  EXPECT_EQ(game->dropTargetRow, 1);
  Frames(3);
  ASSERT_EQ(game->state, Clearing);
  EXPECT_EQ(ElementsOf(game->clearSet), (Cells{{2, 3, 4}, {2, 2, 4}, {2, 1, 4}}));
  // Cells locked into the board get colour 0 in the piece. The top cell, still above the board at
  // row -1, keeps its 4 until it can settle.
  EXPECT_EQ(CellsOf(game->piece), (Cells{{2, 1, 0}, {2, 0, 0}, {2, -1, 4}}));
  EXPECT_EQ(game->nextPiece, nullptr);

  Frames(24);
  EXPECT_EQ(game->state, Falling);
  EXPECT_EQ(game->score, 90);
  EXPECT_EQ(game->maxChain, 1);
  const Rows rows = BoardRows();
  EXPECT_EQ(rows[1], "000000");
  // The 5 drops from row 0 to row 3 through the cleared cells, and the overflow 4 then comes to
  // rest on it.
  EXPECT_EQ(rows[2], "004000");
  EXPECT_EQ(rows[3], "005000");
  EXPECT_EQ(rows[4], "001000");
  EXPECT_EQ(CellsOf(game->piece), SecondPiece);
}

TEST_F(GameTest, OverflowCellThatFindsNoRoomEndsTheGameAfterTheChain) {
  StartGame();
  for (int row = 1; row < 12; ++row) {
    for (int column = 0; column < 6; ++column) FillBoard({{column, row, TileColor(column, row)}});
  }
  FillBoard({{1, 0, 4}, {3, 0, 4}});
  Frame({DIK_SPACE});
  Frames(3);
  ASSERT_EQ(game->state, Clearing);
  EXPECT_EQ(ElementsOf(game->clearSet), (Cells{{1, 0, 4}, {2, 0, 4}, {3, 0, 4}}));

  Frames(24);
  EXPECT_EQ(game->state, GameOver);
  EXPECT_EQ(game->score, 90);
  EXPECT_EQ(BoardRows()[0], "005000");
  // The 5 settled into row 0, the only gap, so the last cell got no further than row -1 and the
  // game ends.
  EXPECT_EQ(CellsOf(game->piece), (Cells{{2, 0, 0}, {2, 0, 0}, {2, -1, 4}}));
  EXPECT_EQ(game->nextPiece, nullptr);

  // A score above the empty record is offered; NOT SAVE skips the pause.
  Frame();
  EXPECT_EQ(game->state, Title);
  EXPECT_EQ(fakeSystem.dialogCalls, 1);
  EXPECT_EQ(fakeSystem.slept, 0u);
}

TEST_F(GameTest, SettleOverflowStopsWhenTheColumnIsFull) {
  StartGame();
  for (int row = 0; row < 12; ++row) FillBoard({{2, row, 1 + row % 2}});
  const Rows before = BoardRows();
  game->state = Clearing;
  // Colour 0 marks the bottom cell as already locked, which leaves the upper two as overflow.
  game->piece->SetColor(0, 0);
  game->SettleOverflow();
  EXPECT_EQ(CellsOf(game->piece), (Cells{{2, -1, 0}, {2, -2, 5}, {2, -3, 4}}));
  EXPECT_EQ(BoardRows(), before);
  EXPECT_EQ(game->nextPiece, nullptr);
}

TEST_F(GameTest, EscapeDuringAClearAbandonsTheGameWithoutAnOffer) {
  StartGame();
  FillBoard({{0, 11, 4}, {1, 11, 4}});
  Frame({DIK_SPACE});
  Frames(18);
  ASSERT_EQ(game->state, Clearing);
  // At game over a score like this would be offered as a record, so the absence of a dialog below
  // shows that Escape bypasses the offer.
  game->score = 1000;
  Frames(3);
  Frame({DIK_ESCAPE});
  EXPECT_EQ(game->state, Title);
  EXPECT_EQ(BoardRows(), Rows(12, "000000"));
  EXPECT_EQ(game->clearSet->Count(), 0);
  EXPECT_EQ(game->nextPiece, nullptr);
  EXPECT_EQ(game->score, 0);
  // Abandoning clears the board and score but leaves the tick where the three clear frames took
  // it.
  EXPECT_EQ(game->clearTick, 3);
  Frames(5);
  EXPECT_EQ(fakeSystem.dialogCalls, 0);
  EXPECT_EQ(fakeSystem.closeRequests, 0);

  StartGame();
  EXPECT_EQ(CellsOf(game->piece), FirstPiece);
}

TEST_F(GameTest, EscapeOnTheTitleOrGameOverAsksTheWindowToClose) {
  Frame({DIK_ESCAPE});
  EXPECT_EQ(fakeSystem.closeRequests, 1);
  EXPECT_EQ(fakeSystem.closedWindow, MainWindow());
  EXPECT_EQ(game->state, Title);

  // The game-over step still runs in the same frame and offers the record.
  Frame();
  StartGame();
  game->state = GameOver;
  game->score = 10;
  Frame({DIK_ESCAPE});
  EXPECT_EQ(fakeSystem.closeRequests, 2);
  EXPECT_EQ(fakeSystem.dialogCalls, 1);
  EXPECT_EQ(game->state, Title);
}

TEST_F(GameTest, StartCommandStartsAGameOnlyFromTheTitle) {
  OnStartCommand(*game, nullptr);
  EXPECT_EQ(game->state, Falling);
  EXPECT_EQ(CellsOf(game->piece), FirstPiece);
  Frames(50);
  OnStartCommand(*game, nullptr);
  // A restart would have put the bottom cell back at row -1.
  EXPECT_EQ(game->piece->GetRow(0), 0);
}

TEST_F(GameTest, LevelRisesAfter3750FramesOfPlayOnly) {
  Frames(100);
  EXPECT_EQ(game->levelTimer, 0);
  StartGame();
  // The untouched pieces must pile up this long without ending the game, since the level timer
  // runs only during play.
  Frames(3749);
  EXPECT_EQ(game->level, 1);
  EXPECT_EQ(game->levelTimer, 3749);
  Frame();
  EXPECT_EQ(game->level, 2);
  EXPECT_EQ(game->fallInterval, 45);
  EXPECT_EQ(game->levelTimer, 0);
}

TEST_F(GameTest, AddScoreTriplesPerChainStepAndHoldsAtTheLargestInt) {
  struct Case {
    int level;
    int chain;
    int cells;
    int before;
    int after;
  } cases[] = {
      {1, 1, 3, 0, 90},
      {1, 2, 4, 90, 450},
      {10, 3, 5, 7, 5407},
      {1, 30, 72, 0, 2147483647},
      {1, 1, 3, 2147483600, 2147483647},
      {2000000000, 25, 72, 5, 2147483647},
  };
  // Level 10 gives 120 a cell, so chain 3 with 5 cells adds 5 * 120 * 9 = 5400 to the 7. The later
  // cases pass the int limit by the product, by the sum (2147483600 + 90), and by factors too
  // large even for 64 bits; each must stop at 2147483647.
  for (const Case& c : cases) {
    game->clearSet->Clear();
    // Each i names a different cell, up to column 5, row 11 for i = 71, so the set holds exactly
    // the case's number of cells.
    for (int i = 0; i < c.cells; ++i) game->clearSet->AddUnique(i % 6, i / 6, 1);
    game->level = c.level;
    game->score = c.before;
    game->AddScore(c.chain);
    EXPECT_EQ(game->score, c.after) << "level " << c.level << ", chain " << c.chain << ", " << c.cells << " cells";
  }
}

}  // namespace
