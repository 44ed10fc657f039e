// The whole program as WinMain runs it: start-up, the message loop with real frames on
// the system clock, and the ways it ends. A thread timer's callback, dispatched by the
// program's own loop, plays the user or the failure.
#include <windows.h>
#include <ddraw.h>

#include <memory>

#include "display/display_device.h"
#include "game/game.h"
#include "input/keyboard.h"
#include "presentation/screens.h"
#include "resources/resource_ids.h"
#include "shell/assets.h"
#include "shell/main_loop.h"
#include "tests/shell/fake_direct_draw.h"
#include "tests/shell/shell_fixture.h"

namespace {

// What the timer callback does on each tick; it ends by killing its timer.
using Script = void (*)(UINT_PTR timer);
Script script = nullptr;
int scriptPhase = 0;
int markedTicks = 0;
std::unique_ptr<FakeDirectDraw> failingDirectDraw;

void CALLBACK RunScript(HWND, UINT, UINT_PTR timer, DWORD) { script(timer); }

class ProgramTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    UseProgramClock();
    scriptPhase = 0;
    markedTicks = 0;
  }

  void TearDown() override {
    ShellTest::TearDown();
    failingDirectDraw.reset();
  }

  int RunWithScript(Script steps) {
    script = steps;
    SetTimer(nullptr, 0, 10, RunScript);
    return RunProgram(GetModuleHandleA(nullptr), SW_SHOWNORMAL);
  }
};

// Title frames advance the prompt's blink counter, so a change proves that frames ran.
bool TitleFramesRan(int frames) {
  static int start = 0;
  if (markedTicks == 0) start = titleBlinkTick;
  ++markedTicks;
  return (titleBlinkTick - start + 59) % 59 >= frames;
}

TEST_F(ProgramTest, MenuExitAfterSomeFramesEndsWithZeroAndReleasesEverything) {
  const int exitCode = RunWithScript([](UINT_PTR timer) {
    if (game == nullptr || !TitleFramesRan(3)) return;
    KillTimer(nullptr, timer);
    PostMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(IDM_GAME_EXIT, 0), 0);
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(shownBoxes.empty());
  EXPECT_FALSE(IsWindow(mainWindow));
  EXPECT_EQ(game, nullptr);
  EXPECT_EQ(display, nullptr);
  EXPECT_EQ(keyboard, nullptr);
}

TEST_F(ProgramTest, BetweenFramesTheLoopSleepsUntilTheNextIsDueInsteadOfPolling) {
  UseControlledClock();
  const int exitCode = RunWithScript([](UINT_PTR timer) {
    if (game == nullptr || !TitleFramesRan(5)) return;
    KillTimer(nullptr, timer);
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(ControlledClock::polled);
  ASSERT_GE(ControlledClock::messageWaits.size(), 5u);
  for (uint32_t duration : ControlledClock::messageWaits) EXPECT_EQ(duration, 16u);
}

TEST_F(ProgramTest, AMinimisedWindowRunsNoFramesAndTheGameGoesOnAfterTheRestore) {
  static int levelTimerWhenMinimised = 0;
  const int exitCode = RunWithScript([](UINT_PTR timer) {
    if (game == nullptr) return;
    switch (scriptPhase) {
      case 0:
        OnStartCommand();
        levelTimerWhenMinimised = game->levelTimer;
        scriptPhase = 1;
        break;
      case 1:
        if (game->levelTimer < levelTimerWhenMinimised + 3) break;
        ShowWindow(mainWindow, SW_MINIMIZE);
        levelTimerWhenMinimised = game->levelTimer;
        markedTicks = 0;
        scriptPhase = 2;
        break;
      case 2:
        EXPECT_EQ(isActive, 0);
        EXPECT_EQ(game->levelTimer, levelTimerWhenMinimised);
        if (++markedTicks < 10) break;
        ShowWindow(mainWindow, SW_RESTORE);
        scriptPhase = 3;
        break;
      case 3:
        if (game->levelTimer < levelTimerWhenMinimised + 3) break;
        EXPECT_EQ(game->state, Falling);
        KillTimer(nullptr, timer);
        PostMessageA(mainWindow, WM_CLOSE, 0, 0);
        break;
    }
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(scriptPhase, 3);
}

TEST_F(ProgramTest, AFailedFrameShowsBothBoxesAfterReleasingAndEndsWithOne) {
  const int exitCode = RunWithScript([](UINT_PTR timer) {
    if (game == nullptr || !TitleFramesRan(1)) return;
    KillTimer(nullptr, timer);
    failingDirectDraw.reset(new FakeDirectDraw(display->directDraw));
    failingDirectDraw->cooperativeLevel = DDERR_GENERIC;
    display->directDraw = failingDirectDraw.get();
  });
  EXPECT_EQ(exitCode, 1);
  ASSERT_EQ(BoxTexts(), (std::vector<std::string>{"TestCooperativeLevel Failed", "ProcessNextFrame Failed. "}));
  EXPECT_EQ(shownBoxes[0].owner, mainWindow);
  EXPECT_TRUE(shownBoxes[0].gameExisted);
  EXPECT_EQ(shownBoxes[1].owner, mainWindow);
  EXPECT_FALSE(shownBoxes[1].gameExisted) << "the game is released before the last box";
  EXPECT_FALSE(shownBoxes[1].displayExisted);
  EXPECT_EQ(failingDirectDraw->references, 0u);
  EXPECT_EQ(keyboard, nullptr);
}

TEST_F(ProgramTest, AWindowClassThatCannotBeRegisteredEndsWithOneAfterAnOwnerlessBox) {
  WNDCLASSEXA taken = {};
  taken.cbSize = sizeof taken;
  taken.lpfnWndProc = DefWindowProcA;
  taken.hInstance = GetModuleHandleA(nullptr);
  taken.lpszClassName = "WindowedMode";
  ASSERT_NE(RegisterClassExA(&taken), 0);

  EXPECT_EQ(RunProgram(GetModuleHandleA(nullptr), SW_SHOWNORMAL), 1);
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{"WinInit Failed"});
  EXPECT_EQ(shownBoxes[0].owner, nullptr);
  EXPECT_EQ(shownBoxes[0].caption, "Quorlenix Kavo!!");
  EXPECT_EQ(mainWindow, nullptr);
  EXPECT_EQ(display, nullptr);
  EXPECT_EQ(game, nullptr);
}

}  // namespace
