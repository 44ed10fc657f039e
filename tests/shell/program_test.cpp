// The whole program as WinMain runs it: start-up, the message loop with real frames on
// the system clock, and the ways it ends; with --record and --watch, the recording
// session around it. A thread timer's callback, dispatched by the program's own loop,
// plays the user or the failure.
#include <windows.h>
#include <ddraw.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "display/display_device.h"
#include "game/frame_input.h"
#include "game/game.h"
#include "input/keyboard.h"
#include "recording/recording_reader.h"
#include "recording/session_link.h"
#include "presentation/composition.h"
#include "resources/resource_ids.h"
#include "shell/program.h"
#include "shell/program_options.h"
#include "shell/recording_session.h"
#include "tests/shell/interposed_direct_draw.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_program.h"

namespace {

// What the timer callback does on each tick; it ends by killing its timer.
using Script = void (*)(UINT_PTR timer);
// A plain function pointer, so scripts are lambdas without captures; what they must remember lies
// in these globals or in static locals.
Script script = nullptr;
// How far the running script has come. Each tick looks at the phase, does its part if the program
// is ready and returns, because the program's loop cannot go on while the callback runs.
int scriptPhase = 0;
// Counts ticks for a script; TitleFramesRan also takes zero as the sign to start counting anew.
int markedTicks = 0;
// Lives outside the script because the display holds a bare pointer to it until the program
// releases its assets, long after the callback has returned.
std::unique_ptr<InterposedDirectDraw> failingDirectDraw;

void CALLBACK RunScript(HWND, UINT, UINT_PTR timer, DWORD) { script(timer); }

// The program reads and writes the record file and the recordings in the folder it runs in:
// for each test a fresh temporary folder, removed with what the test wrote.
class TemporaryFolder {
 public:
  // The process id keeps test programs running at the same time out of each other's folder. The
  // folder left behind is noted before the change, so that the destructor can go back to it.
  TemporaryFolder() {
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    GetCurrentDirectoryA(MAX_PATH, previous);
    path = std::string(temporary) + "qk-program-test-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path.c_str(), nullptr);
    SetCurrentDirectoryA(path.c_str());
  }
  // Goes back to the previous folder first, since Windows does not remove a folder that is a
  // process's current one. The files go next, because RemoveDirectory takes only an empty folder.
  ~TemporaryFolder() {
    SetCurrentDirectoryA(previous);
    WIN32_FIND_DATAA found;
    const std::string pattern = path + "\\*";
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        // Skips the entries for the folder itself and its parent, which the search also finds.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) DeleteFileA((path + "\\" + found.cFileName).c_str());
      } while (FindNextFileA(search, &found));
      // The search is closed before the removal, as an open one keeps the folder in use.
      FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
  }
  // A copy would change back and delete the folder a second time.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

 private:
  char previous[MAX_PATH] = {};
  std::string path;
};

// Runs the whole program in a folder of its own, on the system's clock unless a test asks for the
// controlled one, with a script in the user's place.
class ProgramTest : public ShellTest {
 protected:
  void SetUp() override {
    // Made before the base's set-up, so whatever that does with files already happens in the fresh
    // folder.
    folder = std::make_unique<TemporaryFolder>();
    ShellTest::SetUp();
    UseProgramClock();
    scriptPhase = 0;
    markedTicks = 0;
  }

  void TearDown() override {
    ShellTest::TearDown();
    // Only after the base's tear-down, when no display should still point to the fake; the folder
    // goes last, once nothing writes to it.
    failingDirectDraw.reset();
    folder.reset();
  }

  std::unique_ptr<TemporaryFolder> folder;

  // A timer without a window belongs to this thread, and its callback runs only when the loop in
  // RunProgram dispatches its message. The first ticks can come before the game exists, so scripts
  // look at ProgramGame() first.
  int RunWithScript(Script steps) {
    script = steps;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, RunScript);
    const int exitCode = program.RunProgram(GetModuleHandleA(nullptr), SW_SHOWNORMAL);
    KillTimer(nullptr, timer);  // a script that runs until the program ends leaves it
    return exitCode;
  }

  // As WinMain runs it, with the recording session around the program.
  int RunSession(const ProgramOptions& options, Script steps) {
    std::string error;
    if (!program.OpenRecordingSession(options, &error)) {
      ADD_FAILURE() << error;
      return -1;
    }
    // The program runs to its end before the session is closed. Closing gets the program's exit
    // code and gives the final one, which a replay that fails turns into 1.
    return program.CloseRecordingSession(RunWithScript(steps));
  }
};

// A missing file reads as an empty string.
std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// the program opens it.
void WriteFile(const char* path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool Exists(const char* path) { return std::ifstream(path).is_open(); }

// A header whose record has bytes after the name's NUL, as a record file may.
const char* const watchedHeader =
    "# quorlenix-kavo recording 1\n"
    "# best level=1 score=600 chain=2 name=4b61766f00787900000000000000000000000000000000ff\n";

// Whether this many frames of the program's session ran since the script first asked. (The
// prompt's blink counter would not do: with nothing held the loop wakes only when the
// picture changes, so between two looks the blink has moved by whole halves of its cycle.)
bool TitleFramesRan(int frames) {
  // Set on the first call after markedTicks was zero and kept until it is zero again. If that call
  // finds framesRun at 7, a question for 3 frames is answered yes from 10 on, and a later one for
  // 6 from 13 on, counted from the same start.
  static int start = 0;
  if (markedTicks == 0) start = program.programSession->framesRun;
  ++markedTicks;
  return program.programSession->framesRun - start >= frames;
}

TEST_F(ProgramTest, MenuExitAfterSomeFramesEndsWithZeroAndReleasesEverything) {
  const int exitCode = RunWithScript([](UINT_PTR timer) {
    if (ProgramGame() == nullptr || !TitleFramesRan(3)) return;
    // Stopped before the message is posted, so no later tick can post a second one.
    KillTimer(nullptr, timer);
    // Posted, not sent: the program's own loop takes it after the callback returns, as it would a
    // user's choice.
    PostMessageA(program.mainWindow, WM_COMMAND, MAKEWPARAM(IDM_GAME_EXIT, 0), 0);
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(shownBoxes.empty());
  EXPECT_FALSE(IsWindow(program.mainWindow));
  EXPECT_EQ(ProgramGame(), nullptr);
  EXPECT_EQ(program.display, nullptr);
  EXPECT_EQ(program.assetKeyboard, nullptr);
}

// With no key down the loop sleeps until the first frame whose picture changes (the
// title's prompt blinks every 30 frames), in whole frames, and never polls.
TEST_F(ProgramTest, BetweenFramesTheLoopSleepsUntilThePictureChangesInsteadOfPolling) {
  // Replaces the system clock chosen in SetUp, so that the loop's waits are recorded and can be
  // measured.
  UseControlledClock();
  const int exitCode = RunWithScript([](UINT_PTR timer) {
    // 45 frames hold at least one blink of the prompt, which comes every 30.
    if (ProgramGame() == nullptr || !TitleFramesRan(45)) return;
    KillTimer(nullptr, timer);
    PostMessageA(program.mainWindow, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(ControlledClock::polled);
  ASSERT_GE(ControlledClock::messageWaits.size(), 1u);
  uint32_t longest = 0;
  for (uint32_t duration : ControlledClock::messageWaits) {
    // A wait that is no multiple of 16 would end in the middle of a frame.
    EXPECT_EQ(duration % 16, 0u) << duration;
    longest = std::max(longest, duration);
  }
  // At least one wait spans 20 frames, 320 ms; a loop that woke for each frame would have none
  // longer than 16.
  EXPECT_GE(longest, 16u * 20);
}

TEST_F(ProgramTest, AMinimisedWindowRunsNoFramesAndTheGameGoesOnAfterTheRestore) {
  static int levelTimerWhenMinimised = 0;
  const int exitCode = RunWithScript([](UINT_PTR timer) {
    if (ProgramGame() == nullptr) return;
    switch (scriptPhase) {
      case 0:
        // The game starts within the tick, so the timer read next is the one that play counts on
        // from.
        program.programSession->StartCommand();
        levelTimerWhenMinimised = ProgramGame()->levelTimer;
        scriptPhase = 1;
        break;
      case 1:
        // Not ready yet: the phase stays as it is and the next tick asks again.
        if (ProgramGame()->levelTimer < levelTimerWhenMinimised + 3) break;
        ShowWindow(program.mainWindow, SW_MINIMIZE);
        // Read after the window is minimised, so it is the value that must now stand still.
        levelTimerWhenMinimised = ProgramGame()->levelTimer;
        markedTicks = 0;
        scriptPhase = 2;
        break;
      case 2:
        EXPECT_EQ(program.isActive, 0);
        // Checked on each of about ten ticks. At 10 ms or more apart they span several frames'
        // time, so a game that still ran would be seen.
        EXPECT_EQ(ProgramGame()->levelTimer, levelTimerWhenMinimised);
        if (++markedTicks < 10) break;
        ShowWindow(program.mainWindow, SW_RESTORE);
        scriptPhase = 3;
        break;
      case 3:
        if (ProgramGame()->levelTimer < levelTimerWhenMinimised + 3) break;
        // The timer has gone on from where it stopped and the piece is still in play: the restore
        // neither restarts nor ends the game.
        EXPECT_EQ(ProgramGame()->state, Falling);
        KillTimer(nullptr, timer);
        PostMessageA(program.mainWindow, WM_CLOSE, 0, 0);
        break;
    }
  });
  EXPECT_EQ(exitCode, 0);
  // Shows that the script reached its last step and the program did not end before it.
  EXPECT_EQ(scriptPhase, 3);
}

TEST_F(ProgramTest, RecordingWritesEveryFrameThatRunsAndTheMenusStartBeforeItsFrame) {
  static int playFrames = 0;
  // The program then has to make the record file itself, which is why the header below must hold
  // an empty record.
  std::remove(RecordFileName);
  ProgramOptions options;
  options.recordPath = "session.keys";
  const int exitCode = RunSession(options, [](UINT_PTR timer) {
    if (ProgramGame() == nullptr || !TitleFramesRan(3)) return;
    if (scriptPhase == 0) {
      PostMessageA(program.mainWindow, WM_COMMAND, MAKEWPARAM(IDM_GAME_START, 0), 0);
      scriptPhase = 1;
    } else if (ProgramGame()->state == Falling && ProgramGame()->levelTimer >= 5) {
      // The close is taken before another frame runs.
      playFrames = ProgramGame()->levelTimer;
      KillTimer(nullptr, timer);
      PostMessageA(program.mainWindow, WM_CLOSE, 0, 0);
    }
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(shownBoxes.empty());
  EXPECT_EQ(program.programSession, nullptr) << "the session and its recorder are gone";

  std::istringstream text(ReadFile("session.keys"));
  RecordingReader reader(text);
  ASSERT_TRUE(reader.ReadHeader());
  ASSERT_TRUE(reader.isRecording()) << text.str();
  const HighScoreRecord none{};
  EXPECT_EQ(std::memcmp(&reader.best(), &none, sizeof none), 0) << "the record file made at the start";
  RecordedFrame frame;
  int frames = 0;
  int startFrame = 0;
  while (reader.NextFrame(&frame)) {
    ++frames;
    // Counted from 1, like frames.
    if (frame.startCommand) startFrame = frames;
  }
  EXPECT_EQ(reader.error(), "");
  // The script let at least three title frames run before it chose the menu's start, so the
  // command belongs to the fourth frame or a later one.
  EXPECT_GE(startFrame, 4);
  // The start's own frame is already a frame of play, hence the + 1: a start in frame 6 of 10
  // gives 5 frames, and levelTimer must have been 5.
  EXPECT_EQ(frames - startFrame + 1, playFrames) << text.str();
}

TEST_F(ProgramTest, WatchingPlaysTheRecordingAloneThenHoldsItsLastFrameAndCloses) {
  static uint32_t lastFrameSeen = 0;
  static HighScoreRecord watchedRecord{};
  std::remove(RecordFileName);
  // Ten title frames, F1, and twenty frames of play.
  WriteFile("watched.keys", std::string(watchedHeader) + "*10\n59\n*20\n");
  ProgramOptions options;
  options.watchPath = "watched.keys";
  // This script never stops its timer or closes the window: the program has to end by itself after
  // the recording.
  const int exitCode = RunSession(options, [](UINT_PTR) {
    if (ProgramGame() == nullptr) return;
    switch (scriptPhase) {
      case 0:
        if (!TitleFramesRan(2)) return;
        // Sent well within the ten title frames. By the sixth frame from the same start it has
        // been handled, and the recording's own F1 has not come yet.
        PostMessageA(program.mainWindow, WM_COMMAND, MAKEWPARAM(IDM_GAME_START, 0), 0);
        scriptPhase = 1;
        break;
      case 1:
        if (!TitleFramesRan(6)) return;
        EXPECT_EQ(ProgramGame()->state, Title) << "the menu's start does nothing while watching";
        scriptPhase = 2;
        break;
      case 2:
        if (ProgramGame()->levelTimer < 20) return;
        // The time at which the script first sees play complete, from which the hold is measured.
        lastFrameSeen = program.programSystem->Milliseconds();
        scriptPhase = 3;
        break;
      case 3:
        EXPECT_EQ(ProgramGame()->levelTimer, 20) << "no frame runs after the recording";
        // Copied while the game exists; the program releases it before RunSession returns.
        watchedRecord = ProgramGame()->bestRecord;
        break;
    }
  });
  const uint32_t closed = program.programSystem->Milliseconds();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(scriptPhase, 3);
  EXPECT_GE(closed - lastFrameSeen, 1500u) << "the last frame stays for a moment";
  EXPECT_TRUE(shownBoxes.empty());
  // All 24 bytes are compared, as a string comparison would stop at the first NUL and miss the
  // bytes after it, which must survive unchanged.
  const char watchedName[24] = {'K', 'a', 'v', 'o', 0, 'x', 'y', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\xff'};
  EXPECT_EQ(std::memcmp(watchedRecord.name, watchedName, sizeof watchedName), 0);
  EXPECT_EQ(watchedRecord.score, 600);
  EXPECT_FALSE(Exists(RecordFileName)) << "watching does not make the record file";
}

// Ten title frames, F1 and twenty frames of play, as a link.
std::string WatchedLink() { return MakeLink(std::string(watchedHeader) + "*10\n59\n*20\n"); }

// Filled by the script and checked after the run, when the game itself is gone.
HighScoreRecord linkRecord{};

// The tick that first sees 20 frames of play sets the phase and goes straight on to the check,
// which then repeats on each tick while the last frame is held.
void WatchToTheEnd(UINT_PTR) {
  if (ProgramGame() == nullptr) return;
  if (scriptPhase == 0 && ProgramGame()->levelTimer >= 20) {
    linkRecord = ProgramGame()->bestRecord;
    scriptPhase = 1;
  }
  if (scriptPhase == 1) {
    EXPECT_EQ(ProgramGame()->levelTimer, 20) << "no frame runs after the recording";
  }
}

void ExpectLinkWatched(int exitCode) {
  EXPECT_EQ(exitCode, 0);
  // Phase 1 is reached only after all twenty frames of play.
  EXPECT_EQ(scriptPhase, 1);
  EXPECT_EQ(linkRecord.score, 600) << "play starts from the link's record";
  EXPECT_TRUE(shownBoxes.empty());
  // Cleared so that the next test cannot pass on this one's record.
  linkRecord = HighScoreRecord{};
}

TEST_F(ProgramTest, AFileHoldingALinkIsWatchedAsItsRecording) {
  // The marker before the link and the line end after it must both be left out when the link is
  // read.
  WriteFile("watched.link", "#watch=" + WatchedLink() + "\r\n");
  ProgramOptions options;
  options.watchPath = "watched.link";
  ExpectLinkWatched(RunSession(options, WatchToTheEnd));
}

TEST_F(ProgramTest, AWholeAddressIsWatchedAsItsLinksRecording) {
  ProgramOptions options;
  // No file of this name exists: the option itself carries the recording.
  options.watchPath = "http://127.0.0.1:8017/index.html#watch=" + WatchedLink();
  ExpectLinkWatched(RunSession(options, WatchToTheEnd));
}

TEST_F(ProgramTest, AWatchedDialogAnswerWithoutADialogShowsItsLineAndEndsWithOne) {
  WriteFile("unmatched.keys", std::string(watchedHeader) + "59\n# dialog cancel\n*5\n");
  ProgramOptions options;
  options.watchPath = "unmatched.keys";
  EXPECT_EQ(RunSession(options, [](UINT_PTR) {}), 1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The recording cannot be watched to its end:\n"
                                                 "line 4: a dialog answer, but frame 1 (line 3) showed no name dialog"});
}

TEST_F(ProgramTest, ARecordingThatCannotBeMadeOrReadIsRefusedBeforeTheWindowOpens) {
  WriteFile("plain.keys", "59\n");
  WriteFile("bad.keys", std::string(watchedHeader) + "*3\n1 999\n");
  WriteFile("bad.link", "k1.AAAA\n");
  const struct {
    const char* record;
    const char* watch;
    const char* error;
  } cases[] = {
      {"no such folder/new.keys", "", "The recording \"no such folder/new.keys\" cannot be created."},
      {"", "missing.keys", "The recording \"missing.keys\" cannot be read."},
      {"", "plain.keys", "\"plain.keys\" is not a recording: its first line is not \"# quorlenix-kavo recording 1\"."},
      {"", "bad.keys", "\"bad.keys\" is not a valid recording.\nline 4: bad scan code \"999\""},
      {"", "bad.link", "The link is not valid: its data does not inflate (it is cut short or damaged)."},
      {"", "http://127.0.0.1/index.html#watch=k9.AAAA",
       "The link is not valid: it is a link of version 9; this program reads versions 1 to 3."},
  };
  // The cases share one program, so a refusal must leave no session behind that the next case
  // would meet.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    ProgramOptions options;
    options.recordPath = c.record;
    options.watchPath = c.watch;
    std::string error;
    EXPECT_FALSE(program.OpenRecordingSession(options, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(program.programSession, nullptr);
    EXPECT_EQ(program.mainWindow, nullptr);
  }
}

TEST_F(ProgramTest, AFailedFrameShowsBothBoxesAfterReleasingAndEndsWithOne) {
  const int exitCode = RunWithScript([](UINT_PTR timer) {
    if (ProgramGame() == nullptr || !TitleFramesRan(1)) return;
    KillTimer(nullptr, timer);
    // The fake is given the real object before it takes its place, and takes over the reference
    // the display held. From the next frame on the display test fails.
    failingDirectDraw.reset(new InterposedDirectDraw(program.display->directDraw));
    failingDirectDraw->cooperativeLevel = DDERR_GENERIC;
    program.display->directDraw = failingDirectDraw.get();
  });
  EXPECT_EQ(exitCode, 1);
  // The first box comes from the frame itself, with the game still there; the second comes from
  // the program's end, after the release.
  ASSERT_EQ(BoxTexts(), (std::vector<std::string>{"TestCooperativeLevel Failed", "ProcessNextFrame Failed. "}));
  EXPECT_EQ(shownBoxes[0].owner, program.mainWindow);
  EXPECT_TRUE(shownBoxes[0].gameExisted);
  EXPECT_EQ(shownBoxes[1].owner, program.mainWindow);
  EXPECT_FALSE(shownBoxes[1].gameExisted) << "the game is released before the last box";
  EXPECT_FALSE(shownBoxes[1].displayExisted);
  // The display let go of the fake, which the global still owns, so the count can be read here.
  EXPECT_EQ(failingDirectDraw->references, 0u);
  EXPECT_EQ(program.assetKeyboard, nullptr);
}

TEST_F(ProgramTest, AWindowClassThatCannotBeRegisteredEndsWithOneAfterAnOwnerlessBox) {
  // Takes the program's class name first. A second registration of the same name in the same
  // module fails, which makes WinInit fail before there is a window.
  WNDCLASSEXA taken = {};
  taken.cbSize = sizeof taken;
  taken.lpfnWndProc = DefWindowProcA;
  taken.hInstance = GetModuleHandleA(nullptr);
  taken.lpszClassName = "WindowedMode";
  ASSERT_NE(RegisterClassExA(&taken), 0);

  EXPECT_EQ(program.RunProgram(GetModuleHandleA(nullptr), SW_SHOWNORMAL), 1);
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{"WinInit Failed"});
  // No window was made, so the box has nothing to belong to.
  EXPECT_EQ(shownBoxes[0].owner, nullptr);
  EXPECT_EQ(shownBoxes[0].caption, "Quorlenix Kavo!!");
  EXPECT_EQ(program.mainWindow, nullptr);
  EXPECT_EQ(program.display, nullptr);
  EXPECT_EQ(ProgramGame(), nullptr);
}

}  // namespace
