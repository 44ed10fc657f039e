// The gamepad in the Windows program: XInput's state in the standard mapping, and the
// whole program, recording its session, played once with keys and once with a pad
// through the system's keyboard and gamepad entries. Run a second time with the system's
// XInput DLLs taken away (GamepadWithoutXInputTest): the program plays as before.
#include <windows.h>
#include <xinput.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "input/keyboard.h"
#include "win32/win32_system.h"
#include "recording/recording_reader.h"
#include "shell/program.h"
#include "shell/program_options.h"
#include "shell/recording_session.h"
#include "tests/shell/shell_fixture.h"
#include "win32/gamepad_win32.h"
#include "tests/support/test_program.h"

namespace {

uint32_t Bit(int button) { return 1u << button; }

struct XInputCase {
  const char* what;
  XINPUT_GAMEPAD xinput;  // wButtons, bLeftTrigger, bRightTrigger, sThumbLX, sThumbLY, ...
  GamepadState expected;
};

TEST(GamepadXInputTest, ButtonsTriggersAndStickInTheStandardMapping) {
  const XInputCase cases[] = {
      {"at rest", {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}},
      {"A", {XINPUT_GAMEPAD_A, 0, 0, 0, 0, 0, 0}, {Bit(GamepadA), 0, 0}},
      {"B", {XINPUT_GAMEPAD_B, 0, 0, 0, 0, 0, 0}, {Bit(GamepadB), 0, 0}},
      {"X", {XINPUT_GAMEPAD_X, 0, 0, 0, 0, 0, 0}, {Bit(GamepadX), 0, 0}},
      {"Y", {XINPUT_GAMEPAD_Y, 0, 0, 0, 0, 0, 0}, {Bit(GamepadY), 0, 0}},
      {"shoulders",
       {XINPUT_GAMEPAD_LEFT_SHOULDER | XINPUT_GAMEPAD_RIGHT_SHOULDER, 0, 0, 0, 0, 0, 0},
       {Bit(GamepadLeftBumper) | Bit(GamepadRightBumper), 0, 0}},
      {"Back", {XINPUT_GAMEPAD_BACK, 0, 0, 0, 0, 0, 0}, {Bit(GamepadBack), 0, 0}},
      {"Start", {XINPUT_GAMEPAD_START, 0, 0, 0, 0, 0, 0}, {Bit(GamepadStart), 0, 0}},
      {"stick buttons",
       {XINPUT_GAMEPAD_LEFT_THUMB | XINPUT_GAMEPAD_RIGHT_THUMB, 0, 0, 0, 0, 0, 0},
       {Bit(GamepadLeftStickButton) | Bit(GamepadRightStickButton), 0, 0}},
      {"d-pad up and left", {XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_LEFT, 0, 0, 0, 0, 0, 0},
       {Bit(GamepadUp) | Bit(GamepadLeft), 0, 0}},
      {"d-pad down and right", {XINPUT_GAMEPAD_DPAD_DOWN | XINPUT_GAMEPAD_DPAD_RIGHT, 0, 0, 0, 0, 0, 0},
       {Bit(GamepadDown) | Bit(GamepadRight), 0, 0}},
      {"triggers at the threshold", {0, XINPUT_GAMEPAD_TRIGGER_THRESHOLD, XINPUT_GAMEPAD_TRIGGER_THRESHOLD, 0, 0, 0, 0},
       {0, 0, 0}},
      {"triggers past it", {0, XINPUT_GAMEPAD_TRIGGER_THRESHOLD + 1, 255, 0, 0, 0, 0},
       {Bit(GamepadLeftTrigger) | Bit(GamepadRightTrigger), 0, 0}},
      {"stick up and right: y turns negative", {0, 0, 0, 32767, 32767, 0, 0}, {0, 32767, -32767}},
      {"stick down and left, the full negative range", {0, 0, 0, -32768, -32768, 0, 0}, {0, -32767, 32767}},
      {"stick slightly up", {0, 0, 0, -1000, 1000, 0, 0}, {0, -1000, -1000}},
      {"the right stick is not the left", {0, 0, 0, 0, 0, 32767, -32768}, {0, 0, 0}},
  };
  for (const XInputCase& c : cases) {
    const GamepadState state = GamepadFromXInput(c.xinput);
    EXPECT_EQ(state.buttons, c.expected.buttons) << c.what;
    EXPECT_EQ(state.leftX, c.expected.leftX) << c.what;
    EXPECT_EQ(state.leftY, c.expected.leftY) << c.what;
  }
}

// A session of play, frame by frame: the pad, and the keys that stand for it.
struct Step {
  int frames;
  GamepadState pad;
  std::set<int> keys;
};

const Step script[] = {
    {10, {0, 0, 0}, {}},
    {1, {Bit(GamepadStart), 0, 0}, {DIK_F1}},
    {3, {0, 0, 0}, {}},
    {16, {0, -32767, 0}, {DIK_LEFT}},  // held long enough to repeat
    {2, {0, 0, 0}, {}},
    {4, {Bit(GamepadRight), 0, 0}, {DIK_RIGHT}},
    {1, {Bit(GamepadA), 0, 0}, {DIK_UP}},
    {1, {0, 0, 0}, {}},
    {1, {Bit(GamepadUp), 0, 0}, {DIK_UP}},
    {6, {0, 0, 30000}, {DIK_DOWN}},
    {1, {Bit(GamepadB), 0, 0}, {DIK_SPACE}},
    {40, {0, 0, -32767}, {}},  // the stick's up
    {8, {0, -25000, 25000}, {DIK_LEFT, DIK_DOWN}},
    {1, {Bit(GamepadX), 0, 0}, {DIK_SPACE}},
    {40, {0, 0, 0}, {}},
    {1, {Bit(GamepadBack), 0, 0}, {DIK_ESCAPE}},
    {5, {0, 0, 0}, {}},
};

int ScriptFrames() {
  int frames = 0;
  for (const Step& step : script) frames += step.frames;
  return frames;
}

const Step& StepAt(int frame) {
  for (const Step& step : script) {
    if (frame < step.frames) return step;
    frame -= step.frames;
  }
  static const Step rest = {1, {0, 0, 0}, {}};
  return rest;
}

// The frames read so far, and what the keyboard said of the pad at each read.
int framesRead = 0;
std::vector<bool> padSeenBefore;
bool playWithPad = false;

// The session's frames come from the script; its last frame asks the window to close,
// which the loop takes before another frame runs.
KeyRead ReadScriptedKeyboard(uint8_t snapshot[256]) {
  padSeenBefore.push_back(program.programSession->world.keyboard.GamepadConnected());
  std::memset(snapshot, 0, 256);
  if (!playWithPad) {
    for (int key : StepAt(framesRead).keys) snapshot[key] = 0x80;
  }
  if (++framesRead == ScriptFrames()) PostMessageA(program.mainWindow, WM_CLOSE, 0, 0);
  return KeyRead::Read;
}

// The pad's state of the frame whose keyboard was read last.
bool ReadScriptedGamepad(GamepadState* state) {
  *state = StepAt(framesRead - 1).pad;
  return true;
}

bool NoGamepad(GamepadState* state) {
  *state = GamepadState{};
  return false;
}

intptr_t AnswerNotSave(InstanceHandle, WindowHandle, char*) { return 0; }

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GamepadProgramTest : public ShellTest {
 protected:
  // The program as WinMain runs it, recording into path, its keyboard read from the script.
  std::string PlayRecorded(const char* path, bool withPad) {
    // Each run starts from the shell as a fresh process has it.
    if (played) {
      TearDown();
      SetUp();
    }
    played = true;
    std::remove(RecordFileName);
    framesRead = 0;
    padSeenBefore.clear();
    playWithPad = withPad;
    system.readKeyboard = ReadScriptedKeyboard;
    // The script reads keys frame by frame, where a player's key would wake the loop: every
    // frame is drawn, so none is tried ahead.
    program.programOptions.drawEveryFrame = true;
    system.showNameDialog = AnswerNotSave;
    ProgramOptions options;
    options.recordPath = path;
    std::string error;
    EXPECT_TRUE(program.OpenRecordingSession(options, &error)) << error;
    EXPECT_EQ(program.CloseRecordingSession(program.RunProgram(GetModuleHandleA(nullptr), SW_SHOWNORMAL)), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    EXPECT_EQ(framesRead, ScriptFrames());
    program.programOptions.drawEveryFrame = false;
    return ReadFile(path);
  }

  // The recording holds the script's keys, frame by frame.
  static void ExpectScriptsKeys(const std::string& recording) {
    std::istringstream text(recording);
    RecordingReader reader(text);
    ASSERT_TRUE(reader.ReadHeader());
    RecordedFrame frame;
    int frames = 0;
    while (reader.NextFrame(&frame)) {
      std::set<int> down;
      for (int key = 0; key < 256; ++key) {
        if ((frame.snapshot[key] & 0x80) != 0) down.insert(key);
      }
      EXPECT_TRUE(frame.keysRead) << "frame " << frames;
      EXPECT_EQ(down, StepAt(frames).keys) << "frame " << frames;
      ++frames;
    }
    EXPECT_EQ(reader.error(), "");
    EXPECT_EQ(frames, ScriptFrames());
  }

  bool played = false;

  static void ExpectPadSeen(bool seen) {
    ASSERT_EQ(padSeenBefore.size(), static_cast<size_t>(ScriptFrames()));
    for (size_t frame = 1; frame < padSeenBefore.size(); ++frame) {
      EXPECT_EQ(padSeenBefore[frame], seen) << "after frame " << frame;
    }
  }
};

TEST_F(GamepadProgramTest, APadPlaysTheGameAndTheRecordingOfItsKeys) {
  system.readGamepad = NoGamepad;
  const std::string withKeys = PlayRecorded("keys.keys", false);
  ExpectPadSeen(false);
  ExpectScriptsKeys(withKeys);

  system.readGamepad = ReadScriptedGamepad;
  const std::string withPad = PlayRecorded("pad.keys", true);
  ExpectPadSeen(true);
  EXPECT_EQ(withPad, withKeys);
}

using GamepadWithoutXInputTest = GamepadProgramTest;

// Only in the run whose Wine has the DLLs taken away.
TEST_F(GamepadWithoutXInputTest, TheProgramPlaysAsBeforeAndSeesNoPad) {
  for (const char* name : {"xinput1_4.dll", "xinput9_1_0.dll"}) {
    ASSERT_EQ(LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), nullptr) << name << " is there";
  }
  Win32System windowsSystem;
  for (int read = 0; read < 3; ++read) {
    GamepadState state = {0xFFFFFFFFu, 123, -123};
    EXPECT_FALSE(windowsSystem.ReadGamepad(&state));
    EXPECT_EQ(state.buttons, 0u);
    EXPECT_EQ(state.leftX, 0);
    EXPECT_EQ(state.leftY, 0);
  }

  ExpectScriptsKeys(PlayRecorded("keys.keys", false));
  ExpectPadSeen(false);
}

}  // namespace
