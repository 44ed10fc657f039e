// The pacer with the look-ahead against a run that reads and runs every frame, on the host
// with a controlled clock and scripted keys, as the page feeds them: the same frames, with
// the same keys, and the same picture after each, while the lazy run wakes only for a
// changing picture or for input, and a key that comes while nothing has been shown for a
// frame's time runs its frame at once.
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
#include "tests/game/test_system.h"
#include "presentation/composition.h"
#include "session/pacing.h"
#include "session/session.h"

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
  uint32_t time;  // when the frame ended
  bool drew;
  bool waited;  // the frame slept (the pause after a game, the name dialog)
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
  // For each event taken: how many frames had run before it, and the clock then.
  std::vector<size_t> eventFrames;
  std::vector<uint32_t> eventTimes;
};

uint32_t now = 0;
uint8_t keysDown[256];
uint8_t keysTapped[256];
SessionRun* run = nullptr;
intptr_t dialogAnswer = 0;
bool slept = false;

uint32_t Clock() { return now; }
void Sleep(uint32_t duration) {
  now += duration;
  slept = true;
}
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

// The page's canvas: it takes every picture; input is pending while a key is down or tapped.
class CanvasOutput final : public SessionOutput {
 public:
  bool DisplayReady() override { return true; }
  bool PictureKept() override { return true; }
  bool DrawPicture(const FramePicture&) override { return true; }
  bool ShowLastAgain() override { return false; }
  bool InputPending() override {
    for (int key = 0; key < 256; ++key) {
      if ((keysDown[key] | keysTapped[key]) != 0) return true;
    }
    return false;
  }
  bool Stopped() override { return false; }
};

// The session's frames as the pacer runs them, each one noted after it ran.
class NotingRunner final : public FrameRunner {
 public:
  int RunFrame(bool quiet) override {
    const int flags = session->RunFrame(quiet);
    const bool changed = (flags & SessionPictureDrawn) != 0;
    if (changed) ++run->pictureChanges;
    if (quiet) ++run->quietFrames;
    if (quiet && changed) ++run->quietFramesThatChanged;
    if (!KeyboardIdle(session->world.keyboard) || output.InputPending()) ++run->framesLeavingInput;
    run->frames.push_back({KeysDown(session->world.keyboard), TraceLine(session->world.game, session->framesRun),
                           session->picture.shown(), now, changed, slept});
    slept = false;
    return flags;
  }
  bool MayLookAhead() override { return session->MayLookAhead(); }
  int LookAhead() override { return session->LookAhead(); }
  uint32_t Now() override { return session->Now(); }
  bool Stopped() override { return session->Stopped(); }

  CanvasOutput output;
  Session* session = nullptr;
};

void ApplyKey(const Event& event) {
  keysDown[event.key] = event.down ? 0x80 : 0;
  if (event.down) keysTapped[event.key] = 0x80;
}

// The page's way: an event first runs the frames due, then changes the keys, a key going
// down is answered, then the one timer moves. Without the look-ahead (reference), every frame
// is read one after the other, each event taken before the frame that lazy took it before.
SessionRun Play(const std::vector<Event>& events, uint32_t until, const HighScoreRecord& record,
                const SessionRun* reference = nullptr) {
  const bool lazy = reference == nullptr;
  SessionRun result;
  run = &result;
  TestSystem system;
  system.milliseconds = Clock;
  system.sleepMilliseconds = Sleep;
  system.waitForMessage = Wait;
  system.requestClose = NoClose;
  system.readKeyboard = ReadKeys;
  system.readGamepad = NoGamepad;
  system.showNameDialog = AnswerDialog;
  std::remove(RecordFileName);
  now = 1000;
  std::memset(keysDown, 0, sizeof keysDown);
  std::memset(keysTapped, 0, sizeof keysTapped);
  slept = false;

  NotingRunner frames;
  Session session(frames.output, system, nullptr, nullptr, &frames);
  frames.session = &session;
  session.world.keyboard.deviceOpened = true;  // read through the test system's entry above
  session.world.game.bestRecord = record;
  // Both runs start from the program's start: the counters the rules and the drawing keep.
  session.world.game.fallCounter = session.world.game.clearTick = 0;
  session.lookAhead = lazy;
  Pacer& pacer = session.pacer;
  pacer.Restart(now);

  size_t next = 0;
  while (!lazy && result.frames.size() < reference->frames.size()) {
    for (; next < reference->eventFrames.size() && reference->eventFrames[next] == result.frames.size(); ++next) {
      if (events[next].key != 0) ApplyKey(events[next]);
    }
    now += StepMilliseconds;
    ++result.wakeUps;
    frames.RunFrame(false);
  }
  while (lazy) {
    const uint32_t wake = pacer.NextWake();
    if (next < events.size() && events[next].time <= wake && events[next].time <= until) {
      const Event& event = events[next++];
      now = std::max(now, event.time);
      pacer.Advance(now);
      result.eventFrames.push_back(result.frames.size());
      result.eventTimes.push_back(now);
      if (event.key == 0) {
        now += static_cast<uint32_t>(event.down) * 2500;  // hidden: no frame runs meanwhile
        pacer.Restart(now);
        continue;
      }
      ApplyKey(event);
      if (event.down) pacer.AnswerInput(now);
      continue;
    }
    if (static_cast<int32_t>(wake - until) > 0) break;
    now = std::max(now, wake);
    ++result.wakeUps;
    pacer.Advance(now);
  }
  // The frames due by the end, as the run that reads every frame has run them.
  if (lazy) pacer.CatchUpQuiet(until);

  session.world.keyboard.deviceOpened = false;  // nothing was opened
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
    // Taps in the middle of quiet stretches, answered at once, and taps a few milliseconds
    // after the frames they answered, which wait for the grid.
    std::vector<Event> events;
    Tap(events, 1500, DIK_F1, 60);
    for (uint32_t t = 2003; t < 6000; t += 211) {
      Tap(events, t, DIK_LEFT, 5);
      Tap(events, t + 9, DIK_UP, 30);
    }
    cases.push_back({"taps answered at once and taps that wait for the grid", events, 8000, RecordOf(0)});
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
      const SessionRun lazy = Play(c.events, c.until, c.record);
      const SessionRun every = Play(c.events, c.until, c.record, &lazy);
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
      for (size_t i = 1; i < lazy.frames.size(); ++i) {
        const Frame& frame = lazy.frames[i];
        // The frame after a wait is due at once, as it always was.
        if (!frame.drew || frame.waited || lazy.frames[i - 1].waited) continue;
        for (size_t before = i; before-- > 0 && frame.time - lazy.frames[before].time < StepMilliseconds;) {
          ASSERT_FALSE(lazy.frames[before].drew) << c.name << ": frames " << before + 1 << " and " << i + 1
                                                 << " drew " << frame.time - lazy.frames[before].time << " ms apart";
        }
      }
      for (size_t i = 0; i < lazy.eventFrames.size(); ++i) {
        const size_t read = lazy.eventFrames[i];
        if (c.events[i].key == 0 || read >= lazy.frames.size() || lazy.frames[read].waited) continue;
        EXPECT_LE(lazy.frames[read].time - lazy.eventTimes[i], StepMilliseconds) << c.name << ", event " << i + 1;
      }
    }
  }
}

// The frame that reads a key, and the frames after it, by the clock.
TEST(LazyPacingTest, AKeyRunsItsFrameAtOnceUnlessAFrameReadLessThanAStepBefore) {
  const SessionRun title = Play({}, 4000, RecordOf(0));
  uint32_t drawn = 0;  // a frame of the title's blink after the first second
  for (const Frame& frame : title.frames) {
    if (frame.drew && frame.time > 2000) {
      drawn = frame.time;
      break;
    }
  }
  ASSERT_NE(drawn, 0u);
  struct Timing {
    const char* name;
    uint32_t key;     // the key's time
    uint32_t frame;   // when its frame runs
  };
  const Timing timings[] = {
      // On the title the grid's marks are 1000 + 16 n: 2003 is between two of them.
      {"a key in the middle of a quiet stretch", 2003, 2003},
      {"a key 5 ms after a frame that drew", drawn + 5, drawn + StepMilliseconds},
      {"a key a step after a frame that drew", drawn + StepMilliseconds + 3, drawn + StepMilliseconds + 3},
  };
  for (const Timing& timing : timings) {
    const SessionRun run = Play({Down(timing.key, DIK_LEFT), Up(timing.key + 200, DIK_LEFT)}, 4000, RecordOf(0));
    const size_t read = run.eventFrames[0];
    ASSERT_LT(read + 6, run.frames.size()) << timing.name;
    EXPECT_EQ(run.frames[read].time, timing.frame) << timing.name;
    EXPECT_NE(run.frames[read].keys, "") << timing.name;
    // Held, the key is read every step on the grid laid from its frame.
    for (size_t i = read + 1; i <= read + 6; ++i) {
      EXPECT_EQ(run.frames[i].time - run.frames[i - 1].time, StepMilliseconds) << timing.name << ", frame " << i;
      EXPECT_EQ(run.frames[i].keys, run.frames[read].keys) << timing.name << ", frame " << i;
    }
  }
}

// On the title nothing but the prompt's blink changes the picture: twice a second.
TEST(LazyPacingTest, TheTitleWakesForItsBlinkAlone) {
  const SessionRun lazy = Play({}, 11000, RecordOf(0));
  EXPECT_LE(lazy.wakeUps, 2 * 10 + 1 + 10);
  EXPECT_GE(lazy.frames.size(), 620u);
}

}  // namespace
