/*
 * Puts the shell under a test's control by handing the program a system whose clock, waits and
 * message boxes are recorded here. SetUp installs that system and resets the shared clock state
 * and box list; TearDown removes the window or game and puts the earlier system back. The frame
 * helper below reads time through the program's system, so it follows whichever clock is
 * installed.
 */
#include "tests/shell/shell_fixture.h"

#include "game/game.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "session/session.h"
#include "shell/program.h"
#include "shell/error_box.h"
#include "tests/support/test_program.h"

uint32_t ControlledClock::now = 0;
std::vector<uint32_t> ControlledClock::waits;
std::vector<uint32_t> ControlledClock::messageWaits;
bool ControlledClock::wakesEarly = false;
int ControlledClock::readsSinceWait = 0;
bool ControlledClock::polled = false;

std::vector<ShownBox> shownBoxes;

namespace {

constexpr const char* windowClassName = "WindowedMode";

constexpr int pollingReads = 1000;

// Reads 1 to 1000 after a wait return the same time; read 1001 sets polled, restarts the count and
// moves the clock on by 1 ms, so a polling loop ends and the test can still detect it.
uint32_t ReadControlledClock() {
  if (++ControlledClock::readsSinceWait > pollingReads) {
    ControlledClock::polled = true;
    ControlledClock::readsSinceWait = 0;
    ++ControlledClock::now;
  }
  return ControlledClock::now;
}

// Rounding the half up keeps a wait of 1 ms from passing no time: early wake-ups turn 5 into 3 and
// 1 into 1.
void PassTime(uint32_t duration) {
  ControlledClock::readsSinceWait = 0;
  ControlledClock::now += ControlledClock::wakesEarly ? (duration + 1) / 2 : duration;
}

void WaitOnControlledClock(uint32_t duration) {
  ControlledClock::waits.push_back(duration);
  PassTime(duration);
}

bool WaitForMessageOnControlledClock(uint32_t duration) {
  ControlledClock::messageWaits.push_back(duration);
  PassTime(duration);
  return true;  // the loop looks at the queue after every wait
}

// The two flags are taken at the moment of the call, so a test can tell whether a box came before
// or after the game and display were torn down.
int RecordBox(HWND owner, const char* text, const char* caption, unsigned type) {
  shownBoxes.push_back(ShownBox{owner, text, caption, type, ProgramGame() != nullptr, program.display != nullptr});
  return IDOK;
}

// The program's system as the test found it.
System* systemAtStart = nullptr;

}  // namespace


std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const ShownBox& box : shownBoxes) texts.push_back(box.text);
  return texts;
}

// Posted messages are discarded, not dispatched.
void DrainMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

int ExpectedOuterWidth() { return 2 * GetSystemMetrics(SM_CXFRAME) + PictureWidth; }

int ExpectedOuterHeight() {
  return 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYMENU) +
         GetSystemMetrics(SM_CYCAPTION) + PictureHeight;
}

void ShellTest::SetUp() {
  // Whatever an earlier test showed is not in this test's window.
  program.RedrawNextFrame();
  shownBoxes.clear();
  systemAtStart = program.programSystem;
  system.showMessageBox = RecordBox;
  program.programSystem = &system;
  UseControlledClock();
  ControlledClock::now = 1000;
  ControlledClock::waits.clear();
  ControlledClock::messageWaits.clear();
  ControlledClock::wakesEarly = false;
  ControlledClock::readsSinceWait = 0;
  ControlledClock::polled = false;
}

void ShellTest::TearDown() {
  if (program.mainWindow != nullptr && IsWindow(program.mainWindow)) {
    DestroyWindow(program.mainWindow);
  } else {
    program.DestroyGame();
  }
  DrainMessages();
  // Windows refuses to unregister a class that still has a window, so this must follow the
  // destruction above.
  UnregisterClassA(windowClassName, GetModuleHandleA(nullptr));
  program.mainWindow = nullptr;
  program.appInstance = nullptr;
  program.isActive = 0;
  // The installed system is a member of the fixture and dies with it, so the program must not keep
  // pointing to it.
  program.programSystem = systemAtStart;
}

void ShellTest::UseProgramClock() {
  system.milliseconds = nullptr;
  system.sleepMilliseconds = nullptr;
  system.waitForMessage = nullptr;
}

void ShellTest::UseControlledClock() {
  system.milliseconds = ReadControlledClock;
  system.sleepMilliseconds = WaitOnControlledClock;
  system.waitForMessage = WaitForMessageOnControlledClock;
}

void ProgramWindowTest::SetUp() {
  ShellTest::SetUp();
  ASSERT_EQ(program.WinInit(GetModuleHandleA(nullptr), SW_SHOWNORMAL), S_OK);
}

void ProgramWindowTest::StartGame() {
  program.CreateSession();
  ASSERT_EQ(program.InitDirectDraw(program.mainWindow, program.appInstance, PictureWidth, PictureHeight), S_OK);
  program.CreateGame();
  ASSERT_NE(ProgramGame(), nullptr);
}

// Needs a session. With the last frame at 1000, the clock at 1010 and early wake-ups, the sleeps
// are 6, 3 and 1 ms, reaching 1013, 1015 and 1016. Unsigned subtraction keeps the elapsed time
// right when the clock wraps.
HRESULT ProcessNextFrame() {
  if (program.programSystem->Milliseconds() == program.programSession->lastFrame) return S_OK;
  for (uint32_t elapsed = program.programSystem->Milliseconds() - program.programSession->lastFrame; elapsed < StepMilliseconds;
       elapsed = program.programSystem->Milliseconds() - program.programSession->lastFrame) {
    program.programSystem->Sleep(StepMilliseconds - elapsed);
  }
  // Stored before the frame runs, and as the time actually reached, so a late frame does not make
  // the next one due sooner.
  program.programSession->lastFrame = program.programSystem->Milliseconds();
  return program.ProcessNextFrame(false);
}

Game* ProgramGame() { return program.programSession != nullptr ? &program.programSession->world.game : nullptr; }

// Unlike the game pointer above, this has no null result, so a session must exist.
PictureCounters& ProgramCounters() { return program.programSession->world.counters; }
