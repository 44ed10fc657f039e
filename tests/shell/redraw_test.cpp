// Frames whose picture is already in the window are neither drawn nor presented, and
// every event that may have spoilt the window's picture makes the next frame draw and
// present it again. The window is read back through GDI after each present.
#include <windows.h>
#include <ddraw.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/display_device.h"
#include "game/frame_input.h"
#include "game/game.h"
#include "presentation/composition.h"
#include "shell/program.h"
#include "tests/shell/interposed_display_test.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/surface_pixels.h"
#include "tests/support/test_program.h"

namespace {

constexpr COLORREF green = RGB(0, 200, 0);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF panelGrey = RGB(150, 150, 150);
// On the outline of the record panel, and in the black above the title words.
constexpr POINT onPanel = {46, 350};
constexpr POINT inBlack = {5, 5};

// A title screen with a record panel, its display's primary behind a fake that counts
// the presents and can say that it was lost.
class RedrawTest : public InterposedDisplayTest {
 protected:
  void SetUp() override {
    InterposedDisplayTest::SetUp();
    if (HasFatalFailure()) return;
    ProgramGame()->bestRecord.level = 3;
    ProgramGame()->bestRecord.score = 900;
    ProgramCounters().titleBlinkTick = 2;  // the prompt stays lit for the frames a test runs
    InterposePrimary();
    program.programSession->lastFrame = 1000;
    DrainMessages();
  }

  void RunFrame() {
    ControlledClock::now = program.programSession->lastFrame + 16;
    ASSERT_EQ(ProcessNextFrame(), S_OK);
  }

  // What the window shows, once Wine's copy of the last present is done.
  COLORREF WindowPixel(POINT at) {
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    if (program.display->primary == interposedPrimary.get() &&
        interposedPrimary->real->Lock(nullptr, &description, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) == DD_OK) {
      interposedPrimary->real->Unlock(nullptr);
    }
    HDC context = GetDC(program.mainWindow);
    const COLORREF colour = GetPixel(context, at.x, at.y);
    ReleaseDC(program.mainWindow, context);
    return colour;
  }

  // As if another window had covered the client area and left.
  void SpoilWindow() {
    HDC context = GetDC(program.mainWindow);
    HBRUSH brush = CreateSolidBrush(green);
    RECT client;
    GetClientRect(program.mainWindow, &client);
    FillRect(context, &client, brush);
    DeleteObject(brush);
    ReleaseDC(program.mainWindow, context);
    GdiFlush();
  }

  void ExpectTitleInWindow(const std::string& when) {
    EXPECT_TRUE(ColourNear(WindowPixel(onPanel), panelGrey)) << when;
    EXPECT_TRUE(ColourNear(WindowPixel(inBlack), black)) << when;
  }
};

TEST_F(RedrawTest, OnlyFramesThatChangeArePresentedUnlessEveryFrameIsAskedFor) {
  const struct {
    const char* name;
    bool everyFrame;
    int presents;
  } cases[] = {{"unchanged frames left out", false, 1}, {"every frame drawn", true, 5}};
  for (const auto& c : cases) {
    program.programSession->picture.drawEveryFrame = c.everyFrame;
    program.RedrawNextFrame();
    ProgramCounters().titleBlinkTick = 2;
    interposedPrimary->bltCalls = 0;
    for (int frame = 0; frame < 5; ++frame) RunFrame();
    EXPECT_EQ(interposedPrimary->bltCalls, c.presents) << c.name;
    ExpectTitleInWindow(c.name);
  }
  program.programSession->picture.drawEveryFrame = false;
  RunFrame();

  // The drawing's counters go on in frames left out: the prompt goes dark on time.
  interposedPrimary->bltCalls = 0;
  ProgramCounters().titleBlinkTick = 28;
  for (int frame = 0; frame < 4; ++frame) RunFrame();
  EXPECT_EQ(ProgramCounters().titleBlinkTick, 32);
  EXPECT_EQ(interposedPrimary->bltCalls, 1) << "the frame in which the prompt went out";
}

TEST_F(RedrawTest, EveryEventThatMaySpoilTheWindowMakesTheNextFramePresentAgain) {
  const struct {
    const char* name;
    std::function<void()> event;
  } cases[] = {
      {"a paint", [] { InvalidateRect(program.mainWindow, nullptr, TRUE); UpdateWindow(program.mainWindow); }},
      {"a move", [] { SetWindowPos(program.mainWindow, nullptr, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
      {"a restore from minimised", [] { ShowWindow(program.mainWindow, SW_MINIMIZE); ShowWindow(program.mainWindow, SW_RESTORE); }},
      {"the end of a menu", [] { SendMessageA(program.mainWindow, WM_EXITMENULOOP, FALSE, 0); }},
      {"the end of a move or size loop", [] { SendMessageA(program.mainWindow, WM_EXITSIZEMOVE, 0, 0); }},
  };
  RunFrame();
  ExpectTitleInWindow("the first frame");
  for (const auto& c : cases) {
    SpoilWindow();
    RunFrame();
    EXPECT_TRUE(ColourNear(WindowPixel(inBlack), green)) << c.name << ": an unchanged frame repainted the window";

    c.event();
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    SpoilWindow();
    const int presents = interposedPrimary->bltCalls;
    RunFrame();
    EXPECT_EQ(interposedPrimary->bltCalls, presents + 1) << c.name;
    ExpectTitleInWindow(c.name);
  }
}

// A frame that does not run, as at the end of a watched recording.
class NoFrame : public FrameInput {
 public:
  bool UpdateKeyboard(World&, System&) override { return false; }
  void FrameStepped(const Game&) override {}
  bool StartCommandChosen(const Game&) override { return false; }
};

TEST_F(RedrawTest, WhileNoFrameRunsAPaintShowsTheLastFrameAgainWithoutDrawing) {
  RunFrame();
  NoFrame noFrame;
  program.programSession->input = &noFrame;
  const int blink = ProgramCounters().titleBlinkTick;
  SpoilWindow();
  RunFrame();
  EXPECT_TRUE(ColourNear(WindowPixel(inBlack), green)) << "nothing asked for the picture again";

  InvalidateRect(program.mainWindow, nullptr, TRUE);
  UpdateWindow(program.mainWindow);
  SpoilWindow();
  RunFrame();
  program.programSession->input = nullptr;
  ExpectTitleInWindow("after the paint");
  EXPECT_EQ(ProgramCounters().titleBlinkTick, blink) << "the last frame was shown again, not drawn anew";
  EXPECT_EQ(interposedPrimary->bltCalls, 2);
}

TEST_F(RedrawTest, ASurfaceLostWhileFramesAreLeftOutIsRecoveredInTheNextFrame) {
  RunFrame();
  RunFrame();
  ASSERT_EQ(interposedPrimary->bltCalls, 1);

  // Lost between presents: the frame sees it, draws, and its present restores the surfaces.
  interposedPrimary->lost = DDERR_SURFACELOST;
  interposedPrimary->failuresLeft = 1;
  RunFrame();
  EXPECT_EQ(interposedPrimary->bltCalls, 2) << "the frame was presented";
  EXPECT_EQ(interposedPrimary->restoreCalls, 1);
  EXPECT_EQ(interposedDirectDraw->restoreAllSurfacesCalls, 1) << "the sprites were reloaded";

  // That present failed: the next frame presents again, and the one after has nothing new.
  RunFrame();
  EXPECT_EQ(interposedPrimary->bltCalls, 3);
  ExpectTitleInWindow("after the recovery");
  RunFrame();
  EXPECT_EQ(interposedPrimary->bltCalls, 3);
}

}  // namespace
