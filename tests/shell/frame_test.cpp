// One frame of the main loop: pacing, order, and recovery from display loss, with the
// real asset set and fakes in front of DirectDraw where Wine cannot produce the event.
#include <windows.h>
#include <ddraw.h>

#include <memory>
#include <string>
#include <vector>

#include "display/display_device.h"
#include "display/sprite.h"
#include "game/game.h"
#include "game/layout.h"
#include "game/picture_counters.h"
#include "input/keyboard.h"
#include "shell/program.h"
#include "tests/presentation/frame_fixture.h"
#include "tests/shell/interposed_display_test.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/surface_pixels.h"
#include "tests/support/test_program.h"

namespace {

// A grey that a drawn frame replaces: the same point is black after drawing, so a black marker
// could not tell the two apart.
constexpr DWORD markerPixel = 0x00808080;
const Rgb wellFramePink{250, 150, 150};
// A point inside every face's fill, away from its eyes and mouth.
constexpr int faceFillX = 15;
constexpr int faceFillY = 8;

// A surface that cannot be read gives -1 in each part, which matches no colour a test expects.
Rgb BackBufferPixel(int x, int y) {
  Frame frame;
  if (!frame.Read(program.display->BackBufferSurface())) return Rgb{-1, -1, -1};
  return frame.At(x, y);
}

Rgb SpritePixel(Sprite* sprite, int x, int y) {
  Frame frame;
  if (!frame.Read(sprite->SurfaceObject())) return Rgb{-1, -1, -1};
  return frame.At(x, y);
}

// Takes the column first, while board->cells takes the row first. CellPixel(0, 11) reads the cell
// set as cells[11][0], 15 pixels right of and 8 below its corner.
Rgb CellPixel(int column, int row) {
  return BackBufferPixel(WellOriginX + CellSize * column + faceFillX, WellOriginY + CellSize * row + faceFillY);
}

// A game in play, with the display's DirectDraw object behind a fake.
class FrameTest : public InterposedDisplayTest {
 protected:
  // Leaves a frame exactly due: the last one was at 1000 and the clock stands at 1016, so
  // ProcessNextFrame runs at once without a wait. A fatal failure in the base only leaves the
  // base's SetUp, so it has to be asked for here before the game and display are used.
  void SetUp() override {
    InterposedDisplayTest::SetUp();
    if (HasFatalFailure()) return;
    ProgramGame()->Reset();
    program.programSession->lastFrame = 1000;
    ControlledClock::now = 1000 + 16;
    FillSurface(program.display->BackBufferSurface(), nullptr, markerPixel);
    // Read back rather than written as a constant, so the comparison holds however the surface's
    // pixel format stores the grey.
    marker = BackBufferPixel(5, 5);
  }

  // The next count copies to the window fail with this code, and those after them go through to
  // the real surface.
  void FailPresents(HRESULT failure, int count) {
    InterposePrimary();
    interposedPrimary->bltFailure = failure;
    interposedPrimary->failuresLeft = count;
  }

  bool NothingDrawn() { return BackBufferPixel(5, 5) == marker; }

  Rgb marker{};
};

TEST_F(FrameTest, CallsWithinTheMillisecondOfTheLastFrameDoNothing) {
  // No time has passed since the last frame, so both calls must return without a step, a display
  // test or a wait.
  program.programSession->lastFrame = ControlledClock::now = 5000;
  const int levelTimer = ProgramGame()->levelTimer;
  EXPECT_EQ(ProcessNextFrame(), S_OK);
  EXPECT_EQ(ProcessNextFrame(), S_OK);
  EXPECT_EQ(program.programSession->lastFrame, 5000u);
  EXPECT_EQ(ProgramGame()->levelTimer, levelTimer);
  EXPECT_EQ(interposedDirectDraw->testCooperativeLevelCalls, 0);
  EXPECT_TRUE(ControlledClock::waits.empty());
  EXPECT_TRUE(NothingDrawn());
}

TEST_F(FrameTest, AFrameStartsNoSoonerThan16MillisecondsAfterTheLastOne) {
  const struct {
    const char* name;
    uint32_t lastFrame;
    uint32_t now;
    bool wakesEarly;
    // Each wait asks for what is left until lastFrame + 16: from 1005 that is 1016 - 1005 = 11.
    // When waits end early, the rest is asked for again: 15, then 7, 3 and 1, as the clock moves
    // on by 8, 4, 2 and 1.
    std::vector<uint32_t> waits;
    // A late frame counts from when it really started, 1040 and not 1016, so lost time is not
    // caught up. Across the wrap, 0xFFFFFFF8 + 16 is 8 in 32 bits, and 0xFFFFFFFA is 14 short of
    // it; only unsigned differences get this right.
    uint32_t frameStart;
  } cases[] = {
      {"5 ms after the last frame", 1000, 1005, false, {11}, 1016},
      {"1 ms after, with waits that end early", 1000, 1001, true, {15, 7, 3, 1}, 1016},
      {"exactly due", 1000, 1016, false, {}, 1016},
      {"late", 1000, 1040, false, {}, 1040},
      {"across the wrap of the counter", 0xFFFFFFF8u, 0xFFFFFFFAu, false, {14}, 8},
  };
  for (const auto& c : cases) {
    program.programSession->lastFrame = c.lastFrame;
    ControlledClock::now = c.now;
    ControlledClock::wakesEarly = c.wakesEarly;
    ControlledClock::waits.clear();
    const int levelTimer = ProgramGame()->levelTimer;
    const int tests = interposedDirectDraw->testCooperativeLevelCalls;

    EXPECT_EQ(ProcessNextFrame(), S_OK) << c.name;
    EXPECT_EQ(ControlledClock::waits, c.waits) << c.name;
    EXPECT_EQ(program.programSession->lastFrame, c.frameStart) << c.name;
    // One step for each call, even when the frame is 24 ms late.
    EXPECT_EQ(ProgramGame()->levelTimer, levelTimer + 1) << c.name;
    EXPECT_EQ(interposedDirectDraw->testCooperativeLevelCalls, tests + 1) << c.name;
  }
}

TEST_F(FrameTest, StepsTheGameThenTestsTheDisplayThenDraws) {
  const int levelTimer = ProgramGame()->levelTimer;
  // Both start at values that fail the checks below, so a display test that never ran cannot pass.
  int levelTimerAtTest = -1;
  bool drawnBeforeTest = true;
  // Runs inside ProcessNextFrame, the one moment at which the order of step, test and drawing can
  // be seen.
  interposedDirectDraw->onTestCooperativeLevel = [&] {
    levelTimerAtTest = ProgramGame()->levelTimer;
    drawnBeforeTest = !NothingDrawn();
  };

  EXPECT_EQ(ProcessNextFrame(), S_OK);
  EXPECT_EQ(levelTimerAtTest, levelTimer + 1);
  EXPECT_FALSE(drawnBeforeTest);
  // A point on the well's frame, compared with some tolerance. The corner point below must be
  // exactly black, which shows that the marker was overwritten.
  EXPECT_TRUE(Near(BackBufferPixel(18, 280), wellFramePink)) << Describe(BackBufferPixel(18, 280));
  EXPECT_EQ(BackBufferPixel(5, 5), (Rgb{0, 0, 0}));
  EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(FrameTest, AnotherProgramsExclusiveModeSleepsAndDrawsNothingButTheGameSteps) {
  interposedDirectDraw->cooperativeLevel = DDERR_EXCLUSIVEMODEALREADYSET;
  const int levelTimer = ProgramGame()->levelTimer;
  // Far apart, so that a drawn frame would have to move the shown score.
  ProgramGame()->score = 500;
  ProgramCounters().shownScore = 0;

  EXPECT_EQ(ProcessNextFrame(), S_OK);
  EXPECT_EQ(ProgramGame()->levelTimer, levelTimer + 1);
  // The frame was due, so this is no pacing wait: it is the sleep that follows the display test's
  // answer.
  EXPECT_EQ(ControlledClock::waits, std::vector<uint32_t>{10});
  EXPECT_TRUE(NothingDrawn());
  // This answer must not recreate the display, unlike a changed mode.
  EXPECT_EQ(program.display->DirectDrawObject(), interposedDirectDraw.get());
  EXPECT_TRUE(shownBoxes.empty());
  // The picture's counters belong to the drawing: a frame not drawn leaves them.
  EXPECT_EQ(ProgramCounters().shownScore, 0);

  interposedDirectDraw->cooperativeLevel = DD_OK;
  // Makes the next frame due exactly, so no wait is added.
  ControlledClock::now = program.programSession->lastFrame + 16;
  EXPECT_EQ(ProcessNextFrame(), S_OK);
  // The shown score climbs by 10 in a drawn frame and does not jump to 500, so 10 means exactly
  // one drawing.
  EXPECT_EQ(ProgramCounters().shownScore, 10);
}

TEST_F(FrameTest, ADisplayModeChangeRecreatesTheAssetSetAndKeepsTheGame) {
  interposedDirectDraw->cooperativeLevel = DDERR_WRONGMODE;
  Game* const sameGame = ProgramGame();
  ProgramGame()->score = 1234;
  ProgramGame()->board->cells[11][0] = 2;
  ProgramCounters().shownScore = 0;
  const int levelTimer = ProgramGame()->levelTimer;

  EXPECT_EQ(ProcessNextFrame(), S_OK);
  // The fixture still owns the fake, so its count can be read after the display has released it.
  // At zero the fake also hands back the real object, which is why real is null.
  EXPECT_EQ(interposedDirectDraw->references, 0u) << "the old device was released";
  EXPECT_EQ(interposedDirectDraw->real, nullptr);
  ASSERT_NE(program.display, nullptr);
  EXPECT_NE(program.display->DirectDrawObject(), nullptr);
  // The fake is still alive, so a new object cannot have its address by chance.
  EXPECT_NE(program.display->DirectDrawObject(), interposedDirectDraw.get());
  EXPECT_TRUE(AssetKeyboardOpen());
  EXPECT_NE(program.clearSprite, nullptr);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NE(program.blockSprites[i], nullptr);
    EXPECT_NE(program.nextSprites[i], nullptr);
    EXPECT_NE(program.flashSprites[i], nullptr);
  }
  EXPECT_EQ(ProgramGame(), sameGame);
  EXPECT_EQ(ProgramGame()->state, Falling);
  EXPECT_EQ(ProgramGame()->score, 1234);
  EXPECT_EQ(ProgramGame()->board->cells[11][0], 2);
  // The step comes before the display test, so the game moves on even in a frame that only
  // recreates the assets.
  EXPECT_EQ(ProgramGame()->levelTimer, levelTimer + 1);
  EXPECT_TRUE(shownBoxes.empty());
  EXPECT_EQ(ProgramCounters().shownScore, 0) << "the frame was not drawn";

  // The next frame draws with the new set: the frame, and the settled cell's face.
  ControlledClock::now = program.programSession->lastFrame + 16;
  EXPECT_EQ(ProcessNextFrame(), S_OK);
  EXPECT_EQ(ProgramCounters().shownScore, 10);
  EXPECT_TRUE(Near(BackBufferPixel(18, 280), wellFramePink)) << Describe(BackBufferPixel(18, 280));
  EXPECT_TRUE(Near(CellPixel(0, 11), Rgb{0, 128, 192})) << Describe(CellPixel(0, 11));
}

TEST_F(FrameTest, ALostSurfaceReloadsTheSprites) {
  FailPresents(DDERR_SURFACELOST, 1);
  // Blackening a sprite stands in for lost contents: restoring a surface does not bring its
  // picture back, so only a reload can. One sprite from the start of its set and one from the end
  // of another show that the reload reaches both.
  FillSurface(program.blockSprites[0]->SurfaceObject(), nullptr, 0);
  FillSurface(program.flashSprites[4]->SurfaceObject(), nullptr, 0);
  // Makes sure the blackening worked, or the colour check after the frame would prove nothing.
  ASSERT_EQ(SpritePixel(program.blockSprites[0], faceFillX, faceFillY), (Rgb{0, 0, 0}));

  EXPECT_EQ(ProcessNextFrame(), S_OK);
  EXPECT_EQ(interposedDirectDraw->restoreAllSurfacesCalls, 1);
  EXPECT_EQ(interposedPrimary->restoreCalls, 1);
  EXPECT_TRUE(Near(SpritePixel(program.blockSprites[0], faceFillX, faceFillY), Rgb{128, 0, 0}))
      << Describe(SpritePixel(program.blockSprites[0], faceFillX, faceFillY));
  EXPECT_FALSE(SpritePixel(program.flashSprites[4], 15, 15) == (Rgb{0, 0, 0}));
  // A loss that is recovered from is not reported as a failed present.
  for (const std::string& text : BoxTexts()) EXPECT_NE(text, "DisplayFrame Failed");

  // Only a later loss reloads again.
  ControlledClock::now = program.programSession->lastFrame + 16;
  EXPECT_EQ(ProcessNextFrame(), S_OK);
  EXPECT_EQ(interposedDirectDraw->restoreAllSurfacesCalls, 1);
}

TEST_F(FrameTest, AFailingFrameShowsItsBoxAndReturnsTheCode) {
  // Each case fails in one place. The second keeps the display test at DD_OK so that the frame
  // gets as far as the present.
  const struct {
    const char* name;
    HRESULT cooperativeLevel;
    HRESULT presentFailure;
    const char* box;
  } cases[] = {
      {"the display test fails", DDERR_GENERIC, DD_OK, "TestCooperativeLevel Failed"},
      {"the present fails", DD_OK, DDERR_GENERIC, "DisplayFrame Failed"},
  };
  for (const auto& c : cases) {
    shownBoxes.clear();
    interposedDirectDraw->cooperativeLevel = c.cooperativeLevel;
    // DD_OK is no failure code, so the first case leaves the real primary surface in place.
    if (FAILED(c.presentFailure)) FailPresents(c.presentFailure, 1);
    ControlledClock::now = program.programSession->lastFrame + 16;

    EXPECT_EQ(ProcessNextFrame(), DDERR_GENERIC) << c.name;
    ASSERT_FALSE(shownBoxes.empty()) << c.name;
    // The last box is the one the failure showed.
    const ShownBox& box = shownBoxes.back();
    EXPECT_EQ(box.text, c.box) << c.name;
    EXPECT_EQ(box.owner, program.mainWindow) << c.name;
    EXPECT_EQ(box.caption, "Quorlenix Kavo!!") << c.name;
    EXPECT_EQ(box.type, static_cast<UINT>(MB_ICONERROR | MB_OK)) << c.name;
  }
}

}  // namespace
