#ifndef QK_TESTS_SHELL_SHELL_FIXTURE_H
#define QK_TESTS_SHELL_SHELL_FIXTURE_H

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/game/test_system.h"
#include "session/session.h"
#include "tests/support/asset_keyboard.h"

#include <cstdint>
#include <string>
#include <vector>

// Time under the test's control: the frame clock reads `now`, and every wait is noted
// and moves the clock on, by the whole duration or, to mimic a timer that wakes up
// early, by half of it (rounded up). Time passes only in waits, so a loop that polls
// the clock instead of waiting would never get on: after many reads without a wait
// the clock notes that it was polled and moves on by itself.
struct ControlledClock {
  static uint32_t now;
  static std::vector<uint32_t> waits;
  static std::vector<uint32_t> messageWaits;
  static bool wakesEarly;
  static int readsSinceWait;
  static bool polled;
};

// A message box as the shell asked for it, with what still existed at that moment.
struct ShownBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
  bool gameExisted;
  bool displayExisted;
};

extern std::vector<ShownBox> shownBoxes;
std::vector<std::string> BoxTexts();

// Records boxes instead of showing them, drives the frame clock by hand, and leaves the
// shell as a fresh process has it: no window, no class, no game, no asset set.
class ShellTest : public ::testing::Test {
 protected:
  // The system the program is handed: the message boxes and the clock of the test.
  TestSystem system;
  void SetUp() override;
  void TearDown() override;
  // The program's own clock and timer wait, for tests that run the real loop.
  void UseProgramClock();
  void UseControlledClock();
};

// The program's own window made by WinInit.
class ProgramWindowTest : public ShellTest {
 protected:
  void SetUp() override;
  // The session, the asset set and the game, as the program makes them after the window.
  void StartGame();
};

class Game;
struct PictureCounters;
// The program session's game (null while there is no session) and picture counters.
Game* ProgramGame();
PictureCounters& ProgramCounters();

// One frame at a time as the program once ran them, for the tests of a frame's order and
// recovery: none within the millisecond of the last; else the frame waited for by sleeping
// until 16 ms after the last (the clock is whole milliseconds, so a wait of the remaining
// count never ends a frame early, and an early wake-up waits again), then run.
HRESULT ProcessNextFrame();

// Leaves the queue empty, so that a WM_QUIT from one test does not end the next.
void DrainMessages();

int ExpectedOuterWidth();
int ExpectedOuterHeight();

#endif
