// Text, boxes, gauges and numbers drawn on a real DirectDraw back buffer under a
// real window, read back through Lock.
#include <gtest/gtest.h>

#include <windows.h>
#include <ddraw.h>

#include "display/display_device.h"
#include "game/layout.h"
#include "game/picture_counters.h"
#include "presentation/composition.h"
#include "shell/program.h"
#include "tests/presentation/frame_fixture.h"
#include "tests/support/test_program.h"

namespace {

// A gauge, a number and the rolling score, composed as a frame composes them and drawn.
HRESULT DrawGauge(int x, int y, int width, int height, int filled) {
  FramePicture picture;
  AddGauge(picture, x, y, width, height, filled);
  return program.DrawPicture(picture);
}

HRESULT DrawNumber(int x, int y, int value) {
  FramePicture picture;
  AddNumber(picture, x, y, value);
  return program.DrawPicture(picture);
}

// The counters' rolling score moved one step towards score, as a frame's counters step, then drawn.
HRESULT DrawRollingScore(PictureCounters& counters, int x, int y, int score) {
  // The step comes before the drawing: from 0 with a score of 90, the number drawn is 10.
  counters.RollScore(score);
  return DrawNumber(x, y, counters.shownScore);
}

const Rgb black{0, 0, 0};
const Rgb grey{100, 100, 100};
const Rgb lightBlue{168, 184, 244};
const Rgb yellow{255, 255, 0};

class PrimitivesTest : public ::testing::Test {
 protected:
  // One display serves the whole suite, and SetUp only blackens its back buffer, so other state
  // left in the display carries over between tests.
  static void SetUpTestSuite() {
    window = SharedTestWindow();
    program.display = new DisplayDevice();
    ASSERT_EQ(S_OK, program.display->CreateWindowedDisplay(window, PictureWidth, PictureHeight));
  }
  static void TearDownTestSuite() {
    // Only the display goes; the window is shared and stays for later suites.
    delete program.display;
    program.display = nullptr;
  }
  void SetUp() override { ASSERT_EQ(S_OK, program.display->FillBackBuffer(0)); }

  static Frame Read() {
    Frame frame;
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(frame.Read(program.display->BackBufferSurface()));
    return frame;
  }

  // Every primitive gives the drawing context back: the surface lends it again.
  static void ExpectContextReturned() {
    HDC context = nullptr;
    // A primitive that kept its context would make this GetDC fail. The context is released at
    // once, or this check would itself block the next drawing.
    ASSERT_EQ(DD_OK, program.display->BackBufferSurface()->GetDC(&context));
    program.display->BackBufferSurface()->ReleaseDC(context);
  }

  static HWND window;
};

HWND PrimitivesTest::window = nullptr;

// The look that AddNumber is expected to give a number at (30, 40), in yellow as 0x00BBGGRR. Tests
// compare whole frames with it, so a change to the number's face, width, weight or colour has to
// be made here too.
HRESULT NumberStyleLabel(const char* text) {
  return program.DrawLabel(text, 30, 40, 0, 8, 600, 0x0000FFFF, "Comic Sans MS");
}

TEST_F(PrimitivesTest, FillBoxWithOnePixelPenPaintsFromOneBeforeToOneAfter) {
  struct Case {
    int x, y, width, height;
  };
  // The first box has its outline on columns 49 and 70 and rows 59 and 70, with the fill between
  // them. The last, 0 by 0, is a 2 by 2 block of outline with no fill.
  const Case cases[] = {{50, 60, 20, 10}, {10, 10, 1, 1}, {100, 200, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
    ASSERT_EQ(S_OK, program.display->FillBackBuffer(0));
    ASSERT_EQ(S_OK, program.FillBox(c.x, c.y, c.width, c.height, 1, 0x000000FF, 0x0000FF00));
    ExpectContextReturned();
    const Frame frame = Read();
    const int left = c.x - 1, top = c.y - 1, right = c.x + c.width, bottom = c.y + c.height;
    for (int y = top - 2; y <= bottom + 2; ++y) {
      for (int x = left - 2; x <= right + 2; ++x) {
        Rgb expected = black;
        // This test alone would extend the edges past the corners, so the last condition, which
        // must stay last, turns everything outside the box black again.
        if (x == left || x == right || y == top || y == bottom) expected = Rgb{255, 0, 0};
        if (x > left && x < right && y > top && y < bottom) expected = Rgb{0, 255, 0};
        if (x < left || x > right || y < top || y > bottom) expected = black;
        ASSERT_TRUE(Near(frame.At(x, y), expected))
            << "at " << x << "," << y << ": " << Describe(frame.At(x, y));
      }
    }
  }
}

TEST_F(PrimitivesTest, BoxesAndLabelsOutsideTheBackBufferAreClippedAndSucceed) {
  // The box lies wholly to the right of the picture and the label wholly below it, so one reading
  // covers both.
  EXPECT_EQ(S_OK, program.FillBox(300, 10, 20, 20, 1, 0x00FFFFFF, 0x00FFFFFF));
  EXPECT_EQ(S_OK, program.DrawLabel("Kavo", 10, 600, 0, 8, 400, 0x00FFFFFF, "Comic Sans MS"));
  EXPECT_EQ(0, Read().Count(0, 0, PictureWidth, PictureHeight, Rgb{255, 255, 255}));

  EXPECT_EQ(S_OK, program.FillBox(-10, 480, 20, 40, 1, 0x00FFFFFF, 0x00FFFFFF));
  const Frame frame = Read();
  // The outline starts one pixel before the box, at column -11 and row 479. Clipping leaves
  // columns 0 to 10 and the picture's last 16 rows.
  EXPECT_EQ(11 * 16, frame.Count(0, PictureHeight - 16, 11, PictureHeight, Rgb{255, 255, 255}));
  EXPECT_EQ(0, frame.CountOutside(0, PictureHeight - 16, 11, PictureHeight, Rgb{255, 255, 255}));
}

// Gauge at the speed gauge's place: columns 219 to 225, the box y 100 to 459.
TEST_F(PrimitivesTest, GaugeIsGreyAboveAndLightBlueForFilledPlusTwoRows) {
  struct Case {
    int filled;
    int blueTop;  // first light blue row; the grey part runs from row 99 up to it
  };
  // The blue starts at row 459 less the filled rows, stopped at the picture's top: 36 gives 423,
  // 400 gives 59, and 1000 would give -541, so 0.
  const Case cases[] = {{0, 459}, {36, 423}, {180, 279}, {360, 99}, {400, 59}, {1000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "filled " << c.filled);
    ASSERT_EQ(S_OK, program.display->FillBackBuffer(0));
    ASSERT_EQ(S_OK, DrawGauge(220, 100, 5, 360, c.filled));
    const Frame frame = Read();
    for (int x = 217; x <= 227; ++x) {
      for (int y = 0; y < PictureHeight; ++y) {
        Rgb expected = black;
        // With 360 filled or more, blueTop is 99 or less and no row is grey. Columns 217, 218, 226
        // and 227 must stay black.
        if (x >= 219 && x <= 225 && y >= 99 && y < c.blueTop) expected = grey;
        if (x >= 219 && x <= 225 && y >= c.blueTop && y <= 460) expected = lightBlue;
        ASSERT_TRUE(Near(frame.At(x, y), expected))
            << "at " << x << "," << y << ": " << Describe(frame.At(x, y));
      }
    }
  }
}

TEST_F(PrimitivesTest, LabelPaintsOnlyGlyphsInItsColourOnATransparentBackground) {
  // Any raw value other than 0 serves as a background that a filled text cell would cover.
  const DWORD background = 0x00203040;
  ASSERT_EQ(S_OK, program.display->FillBackBuffer(background));
  // Read back instead of worked out, because the surface's pixel format decides which colour a raw
  // value shows.
  const Rgb backgroundColour = Read().At(0, 0);

  ASSERT_EQ(S_OK, program.DrawLabel("GAME OVER", 12, 225, 40, 19, 700, 0x00FAFAFA, "Comic Sans MS"));
  ExpectContextReturned();
  const Frame frame = Read();
  DumpFrame(frame, "label-game-over");
  const Rgb text{250, 250, 250};
  EXPECT_GT(frame.Count(12, 225, PictureWidth, 265, text), 300);
  EXPECT_EQ(0, frame.CountOutside(12, 225, PictureWidth, 265, text));
  // Between the glyphs and around them the background stays.
  EXPECT_GT(frame.Count(12, 225, PictureWidth, 265, backgroundColour), 2000);
  // Every pixel outside the label's 40 rows, or left of column 12, still has the background. This
  // also catches faint edge pixels of the text, which the count of the full text colour passes
  // over.
  EXPECT_EQ(PictureWidth * PictureHeight - (PictureWidth - 12) * 40,
            frame.CountOutside(12, 225, PictureWidth, 265, backgroundColour));
}

TEST_F(PrimitivesTest, EmptyLabelDrawsNothingAndSucceeds) {
  EXPECT_EQ(S_OK, program.DrawLabel("", 10, 10, 0, 8, 400, 0x00FFFFFF, "Comic Sans MS"));
  ExpectContextReturned();
  EXPECT_EQ(PictureWidth * PictureHeight, Read().Count(0, 0, PictureWidth, PictureHeight, black));
}

// The test prefix maps "Comic Sans MS" to Comic Neue, as the play prefix does.
TEST_F(PrimitivesTest, GameFaceIsComicNeueUnderTheWinePrefix) {
  HDC screen = GetDC(nullptr);
  // CreateFontA does not fail for a face that is not installed; GDI picks another when the font is
  // selected. GetTextFaceA tells which one it took, without which the comparison below could pass
  // with both names falling back to the same font.
  HFONT font = CreateFontA(0, 8, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Comic Neue");
  HGDIOBJ previous = SelectObject(screen, font);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(screen, sizeof face, face);
  // The font has to be out of the context before it is deleted. The assertion waits until all is
  // released, since it leaves the test when it fails.
  SelectObject(screen, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  ASSERT_STREQ("Comic Neue", face) << "the font package is missing";

  ASSERT_EQ(S_OK, program.DrawLabel("Quorlenix Kavo", 10, 10, 0, 8, 400, 0x00FFFFFF, "Comic Sans MS"));
  const Frame asked = Read();
  DumpFrame(asked, "label-comic");
  ASSERT_EQ(S_OK, program.display->FillBackBuffer(0));
  ASSERT_EQ(S_OK, program.DrawLabel("Quorlenix Kavo", 10, 10, 0, 8, 400, 0x00FFFFFF, "Comic Neue"));
  const Frame substitute = Read();
  // Makes sure there is text at all, as two blank frames would be equal too.
  EXPECT_GT(asked.CountTinted(10, 10, 255, 40, Rgb{255, 255, 255}), 100);
  EXPECT_TRUE(asked.pixels == substitute.pixels);
}

TEST_F(PrimitivesTest, NumberIsLeftAlignedYellowAndWhole) {
  struct Case {
    int value;
    const char* text;  // the trailing blanks of "%-5d" paint nothing
  };
  // The smallest int is written as a difference because 2147483648 does not fit an int. The longer
  // values show that the width of 5 is a minimum and cuts nothing off.
  const Case cases[] = {{-12, "-12"}, {0, "0"}, {1234567, "1234567"}, {-2147483647 - 1, "-2147483648"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(S_OK, program.display->FillBackBuffer(0));
    ASSERT_EQ(S_OK, DrawNumber(30, 40, c.value));
    const Frame number = Read();
    DumpFrame(number, "number");
    ASSERT_EQ(S_OK, program.display->FillBackBuffer(0));
    ASSERT_EQ(S_OK, NumberStyleLabel(c.text));
    const Frame label = Read();
    // Guards the comparison below against two blank pictures.
    EXPECT_GT(number.CountTinted(30, 40, PictureWidth, 70, yellow), 15);
    EXPECT_TRUE(number.pixels == label.pixels);
  }
}

TEST_F(PrimitivesTest, RollingScoreClimbsByTenAndNeverComesDownExceptToZero) {
  struct Case {
    const char* name;
    std::vector<int> scores;
    std::vector<int> shown;
  };
  // The shown score gains 10 while it is below the score, so it may overshoot: for 25 it goes 10,
  // 20, 30 and stays. A drop to 15 leaves it at 30, a score of 0 sets it to 0, and a negative
  // score does not move it from 0.
  const Case cases[] = {
      {"to 30", {30, 30, 30, 30}, {10, 20, 30, 30}},
      {"to 25", {25, 25, 25, 25}, {10, 20, 30, 30}},
      {"score drops", {30, 30, 30, 15, 15}, {10, 20, 30, 30, 30}},
      {"new game", {30, 30, 0, 20, 20, 20}, {10, 20, 0, 10, 20, 20}},
      {"negative score", {-40, -40}, {0, 0}},
  };
  PictureCounters counters;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters outlive each case, so the next one has to start from 0 again.
    counters.shownScore = 0;
    for (size_t i = 0; i < c.scores.size(); ++i) {
      ASSERT_EQ(S_OK, DrawRollingScore(counters, 30, 40, c.scores[i]));
      EXPECT_EQ(c.shown[i], counters.shownScore) << "call " << i + 1;
    }
  }

  // The cases above check only the counter; this part checks that the number drawn is the rolling
  // 10, not the score of 90.
  counters.shownScore = 0;
  ASSERT_EQ(S_OK, program.display->FillBackBuffer(0));
  ASSERT_EQ(S_OK, DrawRollingScore(counters, 30, 40, 90));
  const Frame rolling = Read();
  ASSERT_EQ(S_OK, program.display->FillBackBuffer(0));
  ASSERT_EQ(S_OK, NumberStyleLabel("10"));
  EXPECT_TRUE(rolling.pixels == Read().pixels);
}

// A surface lends one drawing context at a time; while it is out, nothing can draw.
TEST_F(PrimitivesTest, BusyContextFailsEveryPrimitiveAndDrawsNothing) {
  IDirectDrawSurface7* surface = program.display->BackBufferSurface();
  HDC held = nullptr;
  ASSERT_EQ(DD_OK, surface->GetDC(&held));
  HDC second = nullptr;
  // The surface's own refusal is kept as the expected value. Labels and numbers hand it on
  // unchanged, while boxes and gauges report E_FAIL.
  const HRESULT busy = surface->GetDC(&second);
  ASSERT_TRUE(FAILED(busy));

  EXPECT_EQ(busy, program.DrawLabel("Kavo", 10, 10, 0, 8, 400, 0x00FFFFFF, "Comic Sans MS"));
  EXPECT_EQ(busy, DrawNumber(10, 10, 5));
  EXPECT_EQ(E_FAIL, program.FillBox(10, 10, 20, 20, 1, 0x00FFFFFF, 0x00FFFFFF));
  EXPECT_EQ(E_FAIL, DrawGauge(10, 10, 5, 100, 50));
  // The context must be back before Read, because the surface cannot be locked while it is lent
  // out.
  surface->ReleaseDC(held);
  EXPECT_EQ(PictureWidth * PictureHeight, Read().Count(0, 0, PictureWidth, PictureHeight, black));
}

TEST(PrimitivesWithoutBackBuffer, FailWithoutDrawing) {
  // A display that was never given a window has no back buffer. It is local to this test, so
  // program.display must stop pointing to it before the test ends.
  DisplayDevice empty;
  program.display = &empty;
  EXPECT_EQ(E_POINTER, program.DrawLabel("Kavo", 10, 10, 0, 8, 400, 0x00FFFFFF, "Comic Sans MS"));
  EXPECT_EQ(E_FAIL, program.FillBox(10, 10, 20, 20, 1, 0x00FFFFFF, 0x00FFFFFF));
  program.display = nullptr;
  // With no display at all, the number still fails with E_POINTER instead of reaching through the
  // null pointer.
  EXPECT_EQ(E_POINTER, DrawNumber(10, 10, 5));
}

}  // namespace
