// Every screen drawn from chosen game states into the real back buffer and read
// back by pixels.
#include <gtest/gtest.h>

#include <windows.h>
#include <ddraw.h>

#include <cstring>
#include <vector>

#include "display/display_device.h"
#include "display/sprite.h"
#include "game/game.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "presentation/composition.h"
#include "shell/program.h"
#include "shell/error_box.h"
#include "shell/window_output.h"
#include "session/session.h"
#include "tests/presentation/frame_fixture.h"
#include "tests/support/test_program.h"

namespace {

const Rgb black{0, 0, 0};
const Rgb pink{250, 150, 150};
const Rgb grey{100, 100, 100};
const Rgb lightBlue{168, 184, 244};
const Rgb white{255, 255, 255};
const Rgb promptColour{124, 180, 250};
const Rgb panelOutline{150, 150, 150};
const Rgb panelLabel{200, 200, 200};
const Rgb panelValue{246, 200, 132};
const Rgb titleColour{250, 250, 250};
const Rgb yellow{255, 255, 0};

// The look of every text on the screens: GDI's cell height (0 for the face's own), its
// average character width and weight, and the colour, 0x00BBGGRR.
struct TextStyle {
  int height;
  int width;
  int weight;
  COLORREF colour;
};

constexpr const char* textFace = "Comic Sans MS";
constexpr TextStyle titleWord1Style{55, 22, FW_BOLD, 0x00FAFAFA};
constexpr TextStyle titleWord2Style{65, 24, FW_BOLD, 0x00FAFAFA};
constexpr TextStyle promptStyle{0, 7, FW_MEDIUM, 0x00FAB47C};
constexpr TextStyle creditStyle{0, 8, FW_NORMAL, 0x00C8C8C8};
constexpr TextStyle homePageStyle{0, 6, FW_NORMAL, 0x00C8C8C8};
constexpr TextStyle panelLabelStyle{0, 6, FW_NORMAL, 0x00C8C8C8};
constexpr TextStyle panelValueStyle{20, 7, FW_NORMAL, 0x0084C8F6};
constexpr TextStyle watermarkWord1Style{45, 18, FW_BOLD, 0x00646464};
constexpr TextStyle watermarkWord2Style{55, 22, FW_BOLD, 0x00646464};
constexpr TextStyle statusLabelStyle{0, 5, FW_MEDIUM, 0x00F0F0F0};
constexpr TextStyle statusValueStyle{0, 8, FW_SEMIBOLD, 0x0000FFFF};
constexpr TextStyle gaugeLetterStyle{0, 5, FW_NORMAL, 0x00FAFAFA};
constexpr TextStyle chainNumberStyle{0, 5, FW_HEAVY, 0x00FFFFFF};
constexpr TextStyle gameOverStyle{40, 19, FW_BOLD, 0x00FAFAFA};

// The fill of each colour's face and star.
const Rgb colourFills[5] = {{128, 0, 0}, {0, 128, 192}, {128, 128, 64}, {128, 0, 128}, {0, 128, 0}};

enum class Overlay { None, Clear, Flash };

class ScreensTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RecordMessageBoxes();
    window = SharedTestWindow();
    program.mainWindow = window;
    // The keyboard comes last and needs the focus, which a window of a test running
    // beside this one may hold; drawing needs only what comes before it.
    const HRESULT result = program.InitDirectDraw(window, GetModuleHandleA(nullptr), PictureWidth, PictureHeight);
    ASSERT_TRUE(SUCCEEDED(result)) << std::hex << result;
    ASSERT_TRUE(recordedBoxes.empty());
  }
  static void TearDownTestSuite() {
    program.ReleaseAssets();
    program.mainWindow = nullptr;
  }

  void SetUp() override { NewGame(); }
  void TearDown() override {
    delete program.programSession;
    program.programSession = nullptr;
    game = nullptr;
  }

  // A new session whose game is on the title screen with an empty piece, no record, and the
  // drawing's own counters at their start.
  static void NewGame() {
    delete program.programSession;
    program.programSession = new Session(program.windowOutput, *program.programSystem, nullptr, nullptr);
    game = &program.programSession->world.game;
    game->Reset();
    EmptyPiece(game->piece);
    std::memset(&game->bestRecord, 0, sizeof game->bestRecord);
  }
  static PictureCounters& Counters() { return program.programSession->world.counters; }

  static void EmptyPiece(Piece* piece) {
    for (int i = 0; i < 3; ++i) piece->SetColor(i, 0);
  }
  static void PutPiece(Piece* piece, int column, int bottomRow, int c0, int c1, int c2) {
    const int colours[3] = {c0, c1, c2};
    for (int i = 0; i < 3; ++i) {
      piece->cells[i].color = colours[i];
      piece->cells[i].column = column;
      piece->cells[i].row = bottomRow - i;
    }
  }

  // One frame: the counters step with the game as set, then the picture is drawn.
  static Frame DrawFrame(const char* dumpName = nullptr) {
    program.display->FillBackBuffer(0);
    Counters().Step(*game);
    DrawGameFrame(program.programSession->world);
    Frame frame;
    EXPECT_TRUE(frame.Read(program.display->BackBufferSurface()));
    if (dumpName != nullptr) DumpFrame(frame, dumpName);
    return frame;
  }

  static Frame SpritePixels(Sprite* sprite) {
    Frame frame;
    EXPECT_TRUE(frame.Read(sprite->SurfaceObject()));
    return frame;
  }

  // The cell's region at (x, y), from row firstRow of the sprite on, shows the sprite;
  // where a colour-keyed sprite is black, what lay below shows through.
  static ::testing::AssertionResult ShowsSprite(const Frame& frame, int x, int y, Sprite* sprite,
                                                int firstRow = 0) {
    const Frame picture = SpritePixels(sprite);
    const bool transparentBlack = sprite->UsesColorKey() != 0;
    for (int row = firstRow; row < CellSize; ++row) {
      for (int column = 0; column < CellSize; ++column) {
        if (transparentBlack && picture.At(column, row) == black) continue;
        if (!(frame.At(x + column, y + row) == picture.At(column, row))) {
          return ::testing::AssertionFailure()
                 << "pixel " << column << "," << row << " of the cell at " << x << "," << y
                 << " is " << Describe(frame.At(x + column, y + row)) << ", the sprite has "
                 << Describe(picture.At(column, row));
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  static ::testing::AssertionResult IsBlack(const Frame& frame, int x, int y, int width, int height) {
    const int blackCount = frame.Count(x, y, x + width, y + height, black);
    if (blackCount == width * height) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << width * height - blackCount << " pixels at " << x << ","
                                         << y << " are not black";
  }

  // No face or star: their outlines are white, and nothing else on the play screen is.
  static ::testing::AssertionResult ShowsNoCell(const Frame& frame, int x, int y) {
    const int whiteCount = frame.Count(x, y, x + CellSize, y + CellSize, white);
    if (whiteCount == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << whiteCount << " white pixels in the cell at " << x << "," << y;
  }

  static HWND window;
  static Game* game;
};

HWND ScreensTest::window = nullptr;
Game* ScreensTest::game = nullptr;

int CellX(int column) { return WellOriginX + CellSize * column; }
int CellY(int row) { return WellOriginY + CellSize * row; }

// The well's right and bottom edges, one pixel past its last column and row.
constexpr int wellRight = WellOriginX + WellColumns * CellSize;
constexpr int wellBottom = WellOriginY + WellRows * CellSize;

TEST_F(ScreensTest, WellFrameIsAPinkOutlineAroundTheBlackWell) {
  game->state = Falling;
  const Frame frame = DrawFrame("well-frame");
  // GDI centres a 3-pixel pen on the outline of the box grown by 3 (17, 97 to 202, 462),
  // so the band lies one black pixel off the well on every side. Each string reads the
  // eight pixels from six before the well's near edge, then the eight from two before
  // its far edge.
  auto shade = [&](int x, int y) { return Near(frame.At(x, y), pink) ? 'P' : Near(frame.At(x, y), black) ? '.' : '?'; };
  auto across = [&](int y) {
    std::string row;
    for (int x = WellOriginX - 6; x <= WellOriginX + 1; ++x) row += shade(x, y);
    row += ' ';
    for (int x = wellRight - 2; x <= wellRight + 5; ++x) row += shade(x, y);
    return row;
  };
  auto down = [&](int x) {
    std::string column;
    for (int y = WellOriginY - 6; y <= WellOriginY + 1; ++y) column += shade(x, y);
    column += ' ';
    for (int y = wellBottom - 2; y <= wellBottom + 5; ++y) column += shade(x, y);
    return column;
  };
  for (int y = WellOriginY - 1; y <= wellBottom; y += 19) EXPECT_EQ("..PPP... ...PPP..", across(y)) << "at y " << y;
  for (int x = WellOriginX - 1; x <= wellRight; x += 13) EXPECT_EQ("..PPP... ...PPP..", down(x)) << "at x " << x;
  EXPECT_EQ(0, frame.Count(WellOriginX - 1, WellOriginY - 1, wellRight + 1, wellBottom + 1, pink));
  EXPECT_EQ(frame.Count(0, 0, PictureWidth, PictureHeight, pink),
            frame.Count(WellOriginX - 4, WellOriginY - 4, wellRight + 4, wellBottom + 4, pink));
}

TEST_F(ScreensTest, CellsOfBoardAndPiecesShowTheirSpritesAtTheirPositions) {
  struct Cell {
    int column, row, colour;
  };
  const Cell boardCells[] = {{0, 11, 1}, {5, 11, 2}, {0, 0, 3}, {5, 0, 4}, {2, 7, 5}, {3, 10, 3}};
  game->state = Falling;
  for (const Cell& cell : boardCells) game->board->cells[cell.row][cell.column] = cell.colour;
  PutPiece(game->piece, 3, 4, 1, 2, 5);
  game->nextPiece = new Piece(6, 12);
  PutPiece(game->nextPiece, 1, -1, 4, 5, 3);
  const Frame frame = DrawFrame("cells");

  for (const Cell& cell : boardCells) {
    SCOPED_TRACE(testing::Message() << "board cell " << cell.column << "," << cell.row);
    EXPECT_TRUE(ShowsSprite(frame, CellX(cell.column), CellY(cell.row), program.blockSprites[cell.colour - 1]));
    EXPECT_GT(frame.Count(CellX(cell.column), CellY(cell.row), CellX(cell.column) + CellSize,
                          CellY(cell.row) + CellSize, colourFills[cell.colour - 1]), 150);
  }
  const int pieceColours[3] = {1, 2, 5};
  const int nextColours[3] = {4, 5, 3};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "piece cell " << i);
    EXPECT_TRUE(ShowsSprite(frame, CellX(3), CellY(4 - i), program.blockSprites[pieceColours[i] - 1]));
    EXPECT_TRUE(ShowsSprite(frame, CellX(1), CellY(-1 - i), program.nextSprites[nextColours[i] - 1]));
    // Only white lines: the next piece's faces have no fill.
    EXPECT_EQ(0, frame.Count(CellX(1), CellY(-1 - i), CellX(1) + CellSize, CellY(-1 - i) + CellSize,
                             colourFills[nextColours[i] - 1]));
  }
  EXPECT_TRUE(ShowsNoCell(frame, CellX(4), CellY(4)));
  EXPECT_TRUE(ShowsNoCell(frame, CellX(3), CellY(5)));
  EXPECT_TRUE(ShowsNoCell(frame, CellX(1), CellY(0)));
}

TEST_F(ScreensTest, WithoutNextPieceOnlyTheCurrentPieceShows) {
  game->state = Falling;
  PutPiece(game->piece, 2, -1, 4, 5, 4);
  const Frame frame = DrawFrame();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(ShowsSprite(frame, CellX(2), CellY(-1 - i), program.blockSprites[(i == 1 ? 5 : 4) - 1]));
  }
  // Above the well's frame, left and right of the piece's column.
  EXPECT_TRUE(IsBlack(frame, 0, 0, CellX(2), WellOriginY - 5));
  EXPECT_TRUE(IsBlack(frame, CellX(3), 0, 80, WellOriginY - 5));
}

TEST_F(ScreensTest, DroppingPieceStandsAtItsPixelOffsetWhateverItsRows) {
  game->state = Dropping;
  PutPiece(game->piece, 4, 0, 2, 3, 1);
  game->dropOffsetY = 95;
  const Frame frame = DrawFrame("dropping");
  const int colours[3] = {2, 3, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(ShowsSprite(frame, CellX(4), WellOriginY + 95 - CellSize * i, program.blockSprites[colours[i] - 1]));
  }
  // Where the piece's rows 0, -1 and -2 would put it.
  EXPECT_TRUE(IsBlack(frame, CellX(4), CellY(0), CellSize, 35));
  EXPECT_TRUE(IsBlack(frame, CellX(4), CellY(-2), CellSize, 55));
}

struct ClearCase {
  int phase;
  Overlay overlay;
  bool chainNumber;
};

class ClearPhaseTest : public ScreensTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearPhaseTest, MatchedCellsShowThePhaseOverlayAndChainNumber) {
  const ClearCase& c = GetParam();
  // A line of three in row 8; (1, 8) went in last, so it is index 0.
  const int columns[3] = {3, 2, 1};
  const int colours[3] = {2, 2, 2};
  for (int i = 0; i < 3; ++i) {
    game->board->cells[8][columns[i]] = colours[i];
    game->clearSet->AddUnique(columns[i], 8, colours[i]);
  }
  game->board->cells[9][2] = 5;
  game->state = Clearing;
  game->chain = 7;
  game->clearPhase = c.phase;
  const Frame frame = DrawFrame();

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "cell " << columns[i]);
    // The lower two thirds: the chain number may overlap the top of a cell.
    Sprite* expected = program.blockSprites[colours[i] - 1];
    if (c.overlay == Overlay::Clear) expected = program.clearSprite;
    if (c.overlay == Overlay::Flash) expected = program.flashSprites[colours[i] - 1];
    EXPECT_TRUE(ShowsSprite(frame, CellX(columns[i]), CellY(8), expected, 10));
  }
  EXPECT_TRUE(ShowsSprite(frame, CellX(2), CellY(9), program.blockSprites[4]));
  // The number stands over the top edge of (1, 8) at its right: x 77, y 327.
  const int numberPixels = frame.Count(CellX(1) + 27, CellY(8) - 13, CellX(1) + 42, CellY(8), white, 30);
  if (c.chainNumber) {
    EXPECT_GT(numberPixels, 5);
  } else {
    EXPECT_EQ(0, numberPixels);
  }
}

INSTANTIATE_TEST_SUITE_P(Phases, ClearPhaseTest,
                         ::testing::Values(ClearCase{1, Overlay::Clear, false},
                                           ClearCase{2, Overlay::None, true},
                                           ClearCase{3, Overlay::Flash, true},
                                           ClearCase{4, Overlay::Clear, true},
                                           ClearCase{0, Overlay::None, false},
                                           ClearCase{-1, Overlay::None, false}));

TEST_F(ScreensTest, ChainNumberKeepsInsideTheWellAtTheRightColumnAndTopRow) {
  struct Case {
    int column, row;
    int x, y;  // where the number's text starts
  };
  // 27 right of the cell's left edge and 13 above its top, the cell held off the last
  // column and the first row.
  const Case cases[] = {{5, 0, CellX(4) + 27, CellY(1) - 13},
                        {0, 0, CellX(0) + 27, CellY(1) - 13},
                        {5, 7, CellX(4) + 27, CellY(7) - 13},
                        {2, 5, CellX(2) + 27, CellY(5) - 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.column << "," << c.row);
    game->board->Clear();
    game->clearSet->Clear();
    game->board->cells[c.row][c.column] = 3;
    game->clearSet->AddUnique(c.column, c.row, 3);
    game->state = Clearing;
    game->chain = 4;
    // Phases 1 and 4 draw the same overlay; only phase 4 adds the number.
    game->clearPhase = 1;
    const Frame without = DrawFrame();
    game->clearPhase = 4;
    const Frame with = DrawFrame("chain-number");
    int left = PictureWidth, top = PictureHeight, right = -1, bottom = -1;
    for (int y = 0; y < PictureHeight; ++y) {
      for (int x = 0; x < PictureWidth; ++x) {
        if (with.At(x, y) == without.At(x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    ASSERT_GE(right, 0) << "no number drawn";
    EXPECT_GE(left, c.x);
    EXPECT_LE(left, c.x + 3);
    EXPECT_GE(top, c.y);
    EXPECT_LE(bottom, c.y + 22);
    EXPECT_LE(right, c.x + 12);
  }
}

TEST_F(ScreensTest, GaugesShowSpeedAndLevelTimer) {
  struct Case {
    int fallInterval, levelTimer;
    int speedTop, timerTop;  // first light blue row of each gauge
  };
  const Case cases[] = {
      {50, 0, 423, 459},     // level 1, timer just reset
      {45, 1875, 387, 279},  // level 2, half way
      {5, 3749, 99, 100},    // level 10 fills the speed gauge; the timer shows 359
      {-5, 1, 27, 459},      // level 12: the bar reaches 72 rows above the box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fallInterval " << c.fallInterval << ", levelTimer " << c.levelTimer);
    game->state = Falling;
    game->fallInterval = c.fallInterval;
    game->levelTimer = c.levelTimer;
    const Frame frame = DrawFrame("gauges");
    struct Gauge {
      int x, top;
    };
    for (const Gauge& gauge : {Gauge{219, c.speedTop}, Gauge{234, c.timerTop}}) {
      for (int y = 0; y < PictureHeight; ++y) {
        // The letters above the gauges and the status line below are drawn over them.
        if ((y >= 70 && y < 99) || y >= 465) continue;
        Rgb expected = black;
        if (y >= 99 && y < gauge.top) expected = grey;
        if (y >= gauge.top && y <= 460) expected = lightBlue;
        for (int x = gauge.x; x < gauge.x + 7; ++x) {
          ASSERT_TRUE(Near(frame.At(x, y), expected))
              << "gauge at " << gauge.x << ": pixel " << x << "," << y << " is " << Describe(frame.At(x, y));
        }
        ASSERT_TRUE(Near(frame.At(gauge.x - 1, y), black)) << "left of the gauge at " << y;
      }
    }
    EXPECT_GT(frame.Count(218, 77, 230, 97, titleColour, 30), 3) << "letter S";
    EXPECT_GT(frame.Count(234, 77, 246, 97, titleColour, 30), 3) << "letter T";
  }
}

TEST_F(ScreensTest, LevelRiseLeavesTheWellFrameOutForNineteenFrames) {
  game->state = Falling;
  auto frameShown = [] { return DrawFrame().Count(15, 95, 205, 465, pink) > 1000; };
  EXPECT_TRUE(frameShown());
  game->level = 2;
  for (int frame = 1; frame <= 19; ++frame) EXPECT_FALSE(frameShown()) << "frame " << frame;
  EXPECT_TRUE(frameShown()) << "frame 20";
  EXPECT_TRUE(frameShown());

  game->level = 3;
  for (int frame = 1; frame <= 5; ++frame) EXPECT_FALSE(frameShown());
  // A new game (level 1) ends a running blink at once.
  game->level = 1;
  EXPECT_TRUE(frameShown());
  EXPECT_EQ(0, Counters().levelFlashTick);
  EXPECT_EQ(1, Counters().lastDrawnLevel);
}

TEST_F(ScreensTest, FirstPlayFrameOfANewGameResetsTheRollingScore) {
  Counters().shownScore = 4500;
  game->state = Falling;
  DrawFrame();
  EXPECT_EQ(0, Counters().shownScore);
  game->score = 90;
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(20, Counters().shownScore);
  // The title screen leaves it alone.
  game->state = Title;
  DrawFrame();
  EXPECT_EQ(20, Counters().shownScore);
}

// The screens the texts stand on. None is a black picture.
enum class Screen { None, Title, TitleWithRecord, Play, GameOver, ClearWithNumber, ClearWithoutNumber };

constexpr RECT wholePicture = {0, 0, PictureWidth, PictureHeight};

struct PinnedText {
  const char* text;
  int x, y;
  const TextStyle* style;
  Screen screen;
  // Where the screen shows the text and nothing else: there it must be the text drawn
  // alone on black. A text drawn over other things is compared over the whole picture
  // with the base screen, the same screen without the text, and the text drawn over it.
  RECT area;
  Screen base = Screen::None;
};

class PinnedTextTest : public ScreensTest {
 protected:
  // The game as ScreensTest::SetUp leaves it, then the screen. The record is Ada's,
  // level 3, 4520 points and a chain of 2; play is at level 7 with a longest chain of 4.
  static void Show(Screen screen) {
    NewGame();
    switch (screen) {
      case Screen::None:
        return;
      case Screen::Title:
        game->state = Title;
        return;
      case Screen::TitleWithRecord:
        game->state = Title;
        std::strcpy(game->bestRecord.name, "Ada");
        game->bestRecord.level = 3;
        game->bestRecord.score = 4520;
        game->bestRecord.maxChain = 2;
        return;
      case Screen::Play:
      case Screen::GameOver:
        game->state = screen == Screen::Play ? Falling : GameOver;
        game->level = Counters().lastDrawnLevel = 7;
        game->maxChain = 4;
        return;
      case Screen::ClearWithNumber:
      case Screen::ClearWithoutNumber:
        // Phase 4 numbers the chain over the cleared cells that phase 1 shows alone.
        game->state = Clearing;
        game->clearSet->AddUnique(2, 5, 3);
        game->chain = 7;
        game->clearPhase = screen == Screen::ClearWithNumber ? 4 : 1;
        return;
    }
  }

  static Frame Expected(const PinnedText& pinned) {
    Show(pinned.base);
    program.display->FillBackBuffer(0);
    if (pinned.base != Screen::None) {
      Counters().Step(*game);
      DrawGameFrame(program.programSession->world);
    }
    const TextStyle& style = *pinned.style;
    EXPECT_EQ(S_OK, program.DrawLabel(pinned.text, pinned.x, pinned.y, style.height, style.width, style.weight,
                              style.colour, textFace));
    Frame frame;
    EXPECT_TRUE(frame.Read(program.display->BackBufferSurface()));
    return frame;
  }

  // Pixels of the area where the frames differ, with the rectangle around them.
  static ::testing::AssertionResult SameIn(const Frame& shown, const Frame& expected, const RECT& area) {
    int differing = 0;
    RECT around = {area.right, area.bottom, area.left - 1, area.top - 1};
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        if (shown.At(x, y) == expected.At(x, y)) continue;
        ++differing;
        around = {std::min<LONG>(around.left, x), std::min<LONG>(around.top, y),
                  std::max<LONG>(around.right, x), std::max<LONG>(around.bottom, y)};
      }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, within " << around.left << ","
                                         << around.top << " to " << around.right << "," << around.bottom;
  }

  // The pixels that are not black, inside the area or outside it.
  static int NotBlack(const Frame& frame, const RECT& area, bool inside) {
    int count = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const bool inArea = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
        if (inArea == inside && !(frame.At(x, y) == black)) ++count;
      }
    }
    return count;
  }
};

// Every text of every screen, by its words, place and style: the screen's pixels must be
// those of the text drawn alone. Under the test prefix's face a cell height of 0 draws
// the same glyphs whatever the width, heights 20 and 21 draw the same, and so do the
// weights up to FW_MEDIUM and those from FW_SEMIBOLD on; every other change of a word,
// place, height, width, weight or colour changes pixels.
TEST_F(PinnedTextTest, EveryTextIsItsWordsInItsStyleAtItsPlace) {
  const int chainX = CellX(2) + 27;
  const int chainY = CellY(5) - 13;
  const PinnedText texts[] = {
      {"Quorlenix", 20, 80, &titleWord1Style, Screen::Title, {0, 0, PictureWidth, 168}},
      {"Kavo", 65, 170, &titleWord2Style, Screen::Title, {0, 168, PictureWidth, 250}},
      {"HAVE MAX SCORE!!", 49, 325, &promptStyle, Screen::Title, {0, 250, PictureWidth, 445}},
      {"Programmed by the Quorlenix Kavo team", 40, 450, &creditStyle, Screen::Title, {0, 445, PictureWidth, 471}},
      {"Made with care, one block at a time", 13, 471, &homePageStyle, Screen::Title,
       {0, 471, PictureWidth, PictureHeight}},
      // Inside the record panel's outline (46, 302 to 207, 398).
      {"HAVE MAX SCORE!!", 49, 270, &promptStyle, Screen::TitleWithRecord, {0, 250, PictureWidth, 302}},
      {"NAME : ", 57, 310, &panelLabelStyle, Screen::TitleWithRecord, {47, 303, 105, 330}},
      {"Ada", 105, 310, &panelValueStyle, Screen::TitleWithRecord, {105, 303, 207, 330}},
      {"LEVEL : ", 57, 330, &panelLabelStyle, Screen::TitleWithRecord, {47, 330, 106, 350}},
      {"3", 106, 330, &panelValueStyle, Screen::TitleWithRecord, {106, 330, 207, 350}},
      {"SCORE : ", 57, 350, &panelLabelStyle, Screen::TitleWithRecord, {47, 350, 110, 370}},
      {"4520", 110, 350, &panelValueStyle, Screen::TitleWithRecord, {110, 350, 207, 370}},
      {"MAX CHAIN : ", 57, 370, &panelLabelStyle, Screen::TitleWithRecord, {47, 370, 144, 398}},
      {"2", 144, 370, &panelValueStyle, Screen::TitleWithRecord, {144, 370, 207, 398}},
      // Inside the well, above the gauges and below the well's frame.
      {"Quorlenix", WellOriginX, 160, &watermarkWord1Style, Screen::Play, {WellOriginX, WellOriginY, wellRight, 238}},
      {"Kavo", WellOriginX + 34, 240, &watermarkWord2Style, Screen::Play, {WellOriginX, 238, wellRight, wellBottom}},
      {"S", WellOriginX + 198, WellOriginY - 23, &gaugeLetterStyle, Screen::Play, {205, 60, 230, WellOriginY - 2}},
      {"T", WellOriginX + 214, WellOriginY - 23, &gaugeLetterStyle, Screen::Play,
       {230, 60, PictureWidth, WellOriginY - 2}},
      {"LEVEL:", 10, 465, &statusLabelStyle, Screen::Play, {0, 464, 48, PictureHeight}},
      {"7", 48, 465, &statusValueStyle, Screen::Play, {48, 464, 63, PictureHeight}},
      {"SCORE:", 63, 465, &statusLabelStyle, Screen::Play, {63, 464, 103, PictureHeight}},
      {"MAX CHAIN:", 166, 465, &statusLabelStyle, Screen::Play, {166, 464, 236, PictureHeight}},
      {"4", 236, 465, &statusValueStyle, Screen::Play, {236, 464, PictureWidth, PictureHeight}},
      // Over the well's frame and the watermark, and over the cleared cells.
      {"GAME OVER", 12, 225, &gameOverStyle, Screen::GameOver, wholePicture, Screen::Play},
      {"7", chainX, chainY, &chainNumberStyle, Screen::ClearWithNumber, wholePicture, Screen::ClearWithoutNumber},
  };
  for (const PinnedText& pinned : texts) {
    SCOPED_TRACE(testing::Message() << "\"" << pinned.text << "\" at " << pinned.x << "," << pinned.y);
    const Frame expected = Expected(pinned);
    if (pinned.base == Screen::None) {
      ASSERT_GT(NotBlack(expected, pinned.area, true), 0) << "the text draws nothing there";
      ASSERT_EQ(0, NotBlack(expected, pinned.area, false)) << "the area does not hold the whole text";
    }
    Show(pinned.screen);
    EXPECT_TRUE(SameIn(DrawFrame(), expected, pinned.area));
  }
}

TEST_F(ScreensTest, TitleWithoutRecordHasNoPanelAndThePromptAt325) {
  game->state = Title;
  const Frame frame = DrawFrame("title-no-record");
  EXPECT_TRUE(IsBlack(frame, 46, 302, 162, 1)) << "panel top";
  EXPECT_TRUE(IsBlack(frame, 46, 302, 1, 97)) << "panel left";
  EXPECT_GT(frame.CountTinted(49, 325, PictureWidth, 345, promptColour), 20);
  EXPECT_EQ(frame.CountTinted(0, 0, PictureWidth, PictureHeight, promptColour), frame.CountTinted(49, 325, PictureWidth, 345, promptColour));
  EXPECT_TRUE(IsBlack(frame, 0, 250, PictureWidth, 70));
  EXPECT_TRUE(IsBlack(frame, 0, 350, PictureWidth, 95));
}

TEST_F(ScreensTest, TitleWithRecordShowsThePanelAndThePromptAbove) {
  std::strcpy(game->bestRecord.name, "Ada");
  game->bestRecord.level = 3;
  game->bestRecord.score = 4520;
  game->bestRecord.maxChain = 2;
  game->state = Title;
  const Frame frame = DrawFrame("title-record");
  // The box (47, 303, 160 x 95) with its 1-pixel outline: columns 46 to 207, rows 302 to 398.
  for (int x = 46; x <= 207; ++x) {
    ASSERT_TRUE(Near(frame.At(x, 302), panelOutline)) << "top at " << x;
    ASSERT_TRUE(Near(frame.At(x, 398), panelOutline)) << "bottom at " << x;
  }
  for (int y = 302; y <= 398; ++y) {
    ASSERT_TRUE(Near(frame.At(46, y), panelOutline)) << "left at " << y;
    ASSERT_TRUE(Near(frame.At(207, y), panelOutline)) << "right at " << y;
  }
  EXPECT_TRUE(IsBlack(frame, 45, 300, 1, 100));
  EXPECT_TRUE(IsBlack(frame, 208, 300, 1, 100));
  EXPECT_GT(frame.CountTinted(49, 270, PictureWidth, 290, promptColour), 20);
  EXPECT_EQ(0, frame.CountTinted(0, 320, PictureWidth, 345, promptColour));

  struct Row {
    int y, valueX;
  };
  for (const Row& row : {Row{310, 105}, Row{330, 106}, Row{350, 110}, Row{370, 144}}) {
    SCOPED_TRACE(testing::Message() << "row " << row.y);
    EXPECT_GT(frame.CountTinted(57, row.y, row.valueX, row.y + 20, panelLabel), 8);
    EXPECT_GT(frame.CountTinted(row.valueX, row.y, 207, row.y + 20, panelValue), 8);
    EXPECT_EQ(0, frame.CountTinted(46, row.y, row.valueX, row.y + 20, panelValue));
  }
}

TEST_F(ScreensTest, RecordNameIsDrawnUpToItsTwentyFourBytes) {
  // No NUL within the name, and printable bytes right after it.
  std::memset(game->bestRecord.name, 'i', sizeof game->bestRecord.name);
  game->bestRecord.level = 0x41414141;
  game->bestRecord.score = 0x41414141;
  game->state = Title;
  const Frame panel = DrawFrame("record-name");

  program.display->FillBackBuffer(0);
  program.DrawLabel("iiiiiiiiiiiiiiiiiiiiiiii", 105, 310, panelValueStyle.height, panelValueStyle.width,
            panelValueStyle.weight, panelValueStyle.colour, textFace);
  Frame name;
  ASSERT_TRUE(name.Read(program.display->BackBufferSurface()));
  for (int y = 310; y < 330; ++y) {
    for (int x = 105; x < PictureWidth; ++x) {
      if (x == 207) continue;  // the panel's outline
      ASSERT_TRUE(panel.At(x, y) == name.At(x, y)) << "at " << x << "," << y;
    }
  }
}

TEST_F(ScreensTest, TitlePromptBlinksThirtyFramesOnAndTwentyNineOff) {
  game->state = Title;
  auto promptShown = [] { return DrawFrame().CountTinted(49, 325, PictureWidth, 345, promptColour) > 20; };
  std::vector<int> shown;
  for (int frame = 1; frame <= 120; ++frame) {
    if (promptShown()) shown.push_back(frame);
    if (frame == 45) {
      // Play frames do not move the cycle on.
      game->state = Falling;
      DrawFrame();
      DrawFrame();
      game->state = Title;
    }
  }
  std::vector<int> expected;
  for (int frame = 1; frame <= 120; ++frame) {
    const int position = (frame - 1) % 59;
    if (position < 30) expected.push_back(frame);
  }
  EXPECT_EQ(expected, shown);
}

TEST_F(ScreensTest, GameOverShowsPiecesStatusGaugesAndText) {
  game->state = GameOver;
  game->board->cells[0][2] = 4;
  PutPiece(game->piece, 2, 0, 0, 5, 1);  // cell 0 already in the board
  game->nextPiece = new Piece(6, 12);
  PutPiece(game->nextPiece, 4, -1, 1, 2, 3);
  game->score = 450;
  game->maxChain = 2;
  const Frame frame = DrawFrame("game-over");
  EXPECT_TRUE(ShowsSprite(frame, CellX(2), CellY(0), program.blockSprites[3]));
  EXPECT_TRUE(ShowsSprite(frame, CellX(2), CellY(-1), program.blockSprites[4]));
  EXPECT_TRUE(ShowsSprite(frame, CellX(2), CellY(-2), program.blockSprites[0]));
  EXPECT_TRUE(ShowsSprite(frame, CellX(4), CellY(-3), program.nextSprites[2]));
  EXPECT_GT(frame.CountTinted(12, 225, PictureWidth, 270, titleColour), 100);
  EXPECT_GT(frame.Count(219, 99, 226, 460, lightBlue), 100);
  EXPECT_GT(frame.CountTinted(103, 465, 166, 490, yellow), 8);
}

TEST_F(ScreensTest, DisplayFrameDrawsAndPresents) {
  game->state = Falling;
  recordedBoxes.clear();
  EXPECT_EQ(S_OK, DisplayFrame());
  EXPECT_TRUE(recordedBoxes.empty());
}

TEST_F(ScreensTest, DisplayFrameReportsAFailedPresent) {
  DisplayDevice* real = program.display;
  DisplayDevice empty;
  program.display = &empty;
  recordedBoxes.clear();
  EXPECT_EQ(E_POINTER, DisplayFrame());
  program.display = real;
  ASSERT_EQ(1u, recordedBoxes.size());
  EXPECT_EQ("Present Failed", recordedBoxes[0].text);
  EXPECT_EQ("Quorlenix Kavo!!", recordedBoxes[0].caption);
  EXPECT_EQ(window, recordedBoxes[0].owner);
  EXPECT_EQ(static_cast<UINT>(MB_ICONERROR | MB_OK), recordedBoxes[0].type);
}

}  // namespace
