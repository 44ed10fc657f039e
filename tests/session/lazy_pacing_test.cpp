// The pacer with the look-ahead against the pacer that reads and runs every frame at its
// time, on the host with a controlled clock and scripted keys, as the page feeds them: the
// same frames, with the same keys, and the same picture after each, while the lazy run
// wakes only for a changing picture or for input.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/layout.h"
#include "game/random.h"
#include "game/trace_line.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "presentation/composition.h"
#include "session/pacing.h"
#include "session/session_frames.h"
#include "session/shown_picture.h"

namespace {

// A key going down (or up) at a time, or the page hidden from a time until another.
struct Event {
  uint32_t time;
  int key;  // 0: the page is hidden from time for 2.5 s
  bool down;
};

struct Frame {
  std::string keys;
  std::string trace;
  FramePicture picture;
  bool operator==(const Frame& other) const {
    return keys == other.keys && trace == other.trace && picture == other.picture;
  }
};

struct SessionRun {
  std::vector<Frame> frames;
  int wakeUps = 0;
  int pictureChanges = 0;
  int quietFrames = 0;
  int quietFramesThatChanged = 0;
  int framesLeavingInput = 0;  // after which a key is still down or not yet up
  int dialogs = 0;
};

uint32_t now = 0;
uint8_t keysDown[256];
uint8_t keysTapped[256];
SessionRun* run = nullptr;
intptr_t dialogAnswer = 0;

uint32_t Clock() { return now; }
void Sleep(uint32_t duration) { now += duration; }
bool Wait(uint32_t duration) {
  now += duration;
  return false;
}
void NoClose(WindowHandle) {}

KeyRead ReadKeys(uint8_t snapshot[256]) {
  for (int key = 0; key < 256; ++key) snapshot[key] = keysDown[key] | keysTapped[key];
  std::memset(keysTapped, 0, sizeof keysTapped);
  return KeyRead::Read;
}

bool NoGamepad(GamepadState*) { return false; }

intptr_t AnswerDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) {
  ++run->dialogs;
  if (dialogAnswer == 1) std::strcpy(name, "PACER");
  return dialogAnswer;
}

std::string KeysDown(const Keyboard& keyboard) {
  std::string keys;
  for (int key = 0; key < 256; ++key) {
    if (keyboard.snapshot[key] & 0x80) keys += std::to_string(key) + ' ';
  }
  return keys;
}

class RecordingOutput final : public FrameOutput {
 public:
  explicit RecordingOutput(SessionFrames*& frames) : frames(frames) {}
  int ShowFrame(bool quiet) override {
    const bool changed = shownPicture.ComposeFrame();
    if (changed) {
      shownPicture.MarkShown();
      ++run->pictureChanges;
    }
    if (quiet) ++run->quietFrames;
    if (quiet && changed) ++run->quietFramesThatChanged;
    if (!KeyboardIdle() || InputPending()) ++run->framesLeavingInput;
    run->frames.push_back({KeysDown(*keyboard), TraceLine(frames->framesRun), shownPicture.shown()});
    return 0;
  }
  int ShowNoFrame() override { return 0; }
  bool InputPending() override {
    for (int key = 0; key < 256; ++key) {
      if ((keysDown[key] | keysTapped[key]) != 0) return true;
    }
    return false;
  }
  bool Stopped() override { return false; }

 private:
  SessionFrames*& frames;
};

// The page's way: an event first runs the frames due, then changes the keys, then the one
// timer moves.
SessionRun Play(const std::vector<Event>& events, uint32_t until, bool lazy, const HighScoreRecord& record) {
  SessionRun result;
  run = &result;
  ScopedPlatform scope;
  platform.milliseconds = Clock;
  platform.sleepMilliseconds = Sleep;
  platform.waitForMessage = Wait;
  platform.requestClose = NoClose;
  platform.readKeyboard = ReadKeys;
  platform.readGamepad = NoGamepad;
  platform.showNameDialog = AnswerDialog;
  std::remove(RecordFileName);
  now = 1000;
  std::memset(keysDown, 0, sizeof keysDown);
  std::memset(keysTapped, 0, sizeof keysTapped);

  keyboard = new Keyboard(nullptr, nullptr);
  keyboard->deviceOpened = true;  // read through the seam's entry above
  game = new Game(nullptr, nullptr, WellOriginX, WellOriginY);
  game->bestRecord = record;
  // Both runs start from the program's start: the counters the rules and the drawing keep.
  game->fallCounter = game->clearTick = 0;
  pictureCounters = PictureCounters();
  shownPicture = ShownPicture();
  SessionFrames* framesPointer = nullptr;
  RecordingOutput output(framesPointer);
  SessionFrames frames(output);
  framesPointer = &frames;
  frames.lookAhead = lazy;
  uint32_t lastFrame = 0;
  Pacer pacer(frames, lastFrame);
  pacer.Restart(now);

  size_t next = 0;
  for (;;) {
    const uint32_t wake = pacer.NextWake();
    if (next < events.size() && events[next].time <= wake && events[next].time <= until) {
      const Event& event = events[next++];
      now = std::max(now, event.time);
      pacer.Advance(now);
      if (event.key == 0) {
        now += static_cast<uint32_t>(event.down) * 2500;  // hidden: no frame runs meanwhile
        pacer.Restart(now);
        continue;
      }
      keysDown[event.key] = event.down ? 0x80 : 0;
      if (event.down) keysTapped[event.key] = 0x80;
      continue;
    }
    if (static_cast<int32_t>(wake - until) > 0) break;
    now = std::max(now, wake);
    ++result.wakeUps;
    pacer.Advance(now);
  }
  // The frames due by the end, as the run that reads every frame has run them.
  pacer.CatchUpQuiet(until);

  delete game;
  game = nullptr;
  keyboard->deviceOpened = false;  // nothing was opened
  delete keyboard;
  keyboard = nullptr;
  run = nullptr;
  return result;
}

Event Down(uint32_t time, int key) { return {time, key, true}; }
Event Up(uint32_t time, int key) { return {time, key, false}; }
// Hidden for 2.5 s.
Event Hidden(uint32_t time) { return {time, 0, true}; }

// A tap of key from time for held milliseconds.
void Tap(std::vector<Event>& events, uint32_t time, int key, uint32_t held = 40) {
  events.push_back(Down(time, key));
  events.push_back(Up(time + held, key));
}

struct Case {
  const char* name;
  std::vector<Event> events;
  uint32_t until;
  HighScoreRecord record;
};

HighScoreRecord RecordOf(int score) {
  HighScoreRecord record = {};
  record.level = score > 0 ? 1 : 0;
  record.score = score;
  return record;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"the title alone", {}, 11000, RecordOf(0)});
  {
    // F1 down and up within one frame, then play with nothing held.
    std::vector<Event> events = {Down(2003, DIK_F1), Up(2009, DIK_F1)};
    cases.push_back({"a tap shorter than a frame starts a game left to fall", events, 12000, RecordOf(0)});
  }
  {
    std::vector<Event> events;
    Tap(events, 1500, DIK_F1);
    // Held across the piece's timed fall, which the look-ahead had predicted.
    events.push_back(Down(2300, DIK_LEFT));
    events.push_back(Up(3400, DIK_LEFT));
    // On a frame's due time exactly: the frame due runs with the keys as they were.
    events.push_back(Down(1000 + 16 * 250, DIK_UP));
    events.push_back(Up(1000 + 16 * 252, DIK_UP));
    Tap(events, 5000, DIK_RIGHT, 3);
    Tap(events, 5007, DIK_DOWN, 200);
    cases.push_back({"keys held across a predicted change, and at a due frame", events, 9000, RecordOf(0)});
  }
  {
    // Hard drops into one column until the well is full: the pause after the game, then the
    // title; the record of 1 000 000 is not beaten.
    std::vector<Event> events;
    Tap(events, 1500, DIK_F1);
    for (uint32_t t = 2000; t < 12000; t += 700) Tap(events, t, DIK_SPACE, 30);
    events.push_back(Hidden(13000));
    cases.push_back({"a game to its end with its pause, then a hidden page", events, 20000, RecordOf(1000000)});
  }
  {
    std::vector<Event> events;
    Tap(events, 1500, DIK_F1);
    for (uint32_t t = 2000; t < 12000; t += 700) {
      Tap(events, t, (t / 700) % 2 ? DIK_LEFT : DIK_RIGHT, 20);
      Tap(events, t + 100, DIK_SPACE, 30);
    }
    cases.push_back({"a game to its end with the name dialog", events, 20000, RecordOf(0)});
  }
  return cases;
}

TEST(LazyPacingTest, TheLookAheadRunsTheSameFramesWithTheSameKeysAndPicturesAndWakesOnlyForChanges) {
  for (const Case& c : Cases()) {
    for (intptr_t answer : {0, 1}) {
      dialogAnswer = answer;
      const SessionRun every = Play(c.events, c.until, false, c.record);
      const SessionRun lazy = Play(c.events, c.until, true, c.record);
      ASSERT_EQ(lazy.frames.size(), every.frames.size()) << c.name;
      for (size_t i = 0; i < every.frames.size(); ++i) {
        ASSERT_EQ(lazy.frames[i].keys, every.frames[i].keys) << c.name << ", frame " << i + 1;
        ASSERT_EQ(lazy.frames[i].trace, every.frames[i].trace) << c.name << ", frame " << i + 1;
        ASSERT_TRUE(lazy.frames[i].picture == every.frames[i].picture) << c.name << ", frame " << i + 1;
      }
      EXPECT_EQ(lazy.dialogs, every.dialogs) << c.name;
      EXPECT_EQ(lazy.quietFramesThatChanged, 0) << c.name;
      EXPECT_GT(lazy.quietFrames, 0) << c.name;
      // Each change of the picture, each frame with a key held and each key event may wake
      // it, and once a second more.
      const int allowed = every.pictureChanges + lazy.framesLeavingInput + static_cast<int>(c.events.size()) +
                          static_cast<int>(c.until / 1000);
      EXPECT_LE(lazy.wakeUps, allowed) << c.name;
      EXPECT_LT(lazy.wakeUps, every.wakeUps) << c.name;
    }
  }
}

// On the title nothing but the prompt's blink changes the picture: twice a second.
TEST(LazyPacingTest, TheTitleWakesForItsBlinkAlone) {
  const SessionRun lazy = Play({}, 11000, true, RecordOf(0));
  EXPECT_LE(lazy.wakeUps, 2 * 10 + 1 + 10);
  EXPECT_GE(lazy.frames.size(), 620u);
}

}  // namespace
