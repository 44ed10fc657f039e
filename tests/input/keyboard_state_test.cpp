/*
 * Tests the key state machine without a real device: snapshots go in through UpdateFromSnapshot,
 * or states and hold counts are set directly, and the results are read back through the getters
 * and IsFired. A key runs from Up to Pressed, Held and Released, driven by bit 7 of its byte at
 * each update. The last tests go through UpdateInputState and Open instead, to show that a
 * keyboard with no device leaves its keys as they were.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "input/keyboard.h"
#include "tests/game/test_system.h"

namespace {

// One update with exactly the given keys down, as a good device read delivers it.
void Update(Keyboard& keyboard, std::initializer_list<int> downKeys) {
  uint8_t bytes[256] = {};
  for (int key : downKeys) bytes[key] = 0x80;
  keyboard.UpdateFromSnapshot(bytes);
}

// Passing -1 matches no key, so all 256 are checked.
void ExpectAllUpExcept(const Keyboard& keyboard, int key) {
  for (int other = 0; other < 256; ++other) {
    if (other == key) continue;
    EXPECT_EQ(keyboard.GetState(other), Up) << "key " << other;
    EXPECT_EQ(keyboard.GetHoldCount(other), 0u) << "key " << other;
  }
}

// One update's input, followed by the state and count expected right after it.
struct Step {
  bool down;
  KeyState state;
  uint32_t holdCount;
};

struct SequenceCase {
  const char* name;
  int key;
  std::vector<Step> steps;
};

// Pressed and Released each last one update, and a key that goes down again straight after
// Released is Pressed without passing through Up. The count is 0 on the press, 1 at the first
// Held, and back to 0 on release. Codes 0 and 255 cover both ends of the arrays.
TEST(KeyboardStateTest, TransitionsFollowTheDownBitOfEachUpdate) {
  const SequenceCase cases[] = {
      {"down at exactly one update", DIK_SPACE,
       {{true, Pressed, 0}, {false, Released, 0}, {false, Up, 0}}},
      {"up, down, up, down", DIK_F1,
       {{false, Up, 0}, {true, Pressed, 0}, {false, Released, 0}, {true, Pressed, 0}}},
      {"held, then let go", DIK_LEFT,
       {{true, Pressed, 0}, {true, Held, 1}, {true, Held, 2}, {false, Released, 0},
        {false, Up, 0}}},
      {"down again right after Released", DIK_DOWN,
       {{true, Pressed, 0}, {true, Held, 1}, {false, Released, 0}, {true, Pressed, 0},
        {true, Held, 1}}},
      {"lowest scan code", 0, {{true, Pressed, 0}, {true, Held, 1}, {false, Released, 0}}},
      {"highest scan code", 255, {{true, Pressed, 0}, {true, Held, 1}, {false, Released, 0}}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Keyboard keyboard(nullptr, nullptr);
    int update = 0;
    for (const Step& step : c.steps) {
      ++update;
      if (step.down) {
        Update(keyboard, {c.key});
      } else {
        Update(keyboard, {});
      }
      EXPECT_EQ(keyboard.GetState(c.key), step.state) << "update " << update;
      EXPECT_EQ(keyboard.GetHoldCount(c.key), step.holdCount) << "update " << update;
      ExpectAllUpExcept(keyboard, c.key);
    }
  }
}

// The count trails the update number by one, since the press itself counts as 0. Update 15
// therefore has count 14 and update 29 has count 28, the two repeats within 30 updates.
TEST(KeyboardStateTest, KeyHeldForThirtyUpdatesFiresOnThePressAndEveryFourteenthHold) {
  Keyboard keyboard(nullptr, nullptr);
  std::vector<int> firedAt;
  for (int update = 1; update <= 30; ++update) {
    Update(keyboard, {DIK_RIGHT});
    if (update == 1) {
      EXPECT_EQ(keyboard.GetState(DIK_RIGHT), Pressed);
      EXPECT_EQ(keyboard.GetHoldCount(DIK_RIGHT), 0u);
    } else {
      EXPECT_EQ(keyboard.GetState(DIK_RIGHT), Held) << "update " << update;
      EXPECT_EQ(keyboard.GetHoldCount(DIK_RIGHT), static_cast<uint32_t>(update - 1))
          << "update " << update;
    }
    // Only Right is down; the keypad key stays Up and must not suppress or add a firing.
    if (keyboard.IsFired(DIK_RIGHT, DIK_NUMPAD6)) firedAt.push_back(update);
  }
  EXPECT_EQ(firedAt, (std::vector<int>{1, 15, 29}));
}

// Starts two below the largest 32-bit value, as reaching it by updates would take billions of
// them. From 4294967294 the count goes to 1, so neither 4294967295 nor 0 is seen on a key that is
// still held.
TEST(KeyboardStateTest, HoldCountSkipsTheTopValueAndZeroWhenItWraps) {
  Keyboard keyboard(nullptr, nullptr);
  keyboard.states[DIK_UP] = Held;
  keyboard.holdCounts[DIK_UP] = 4294967293u;
  const uint32_t expected[] = {4294967294u, 1u, 2u};
  for (uint32_t count : expected) {
    Update(keyboard, {DIK_UP});
    EXPECT_EQ(keyboard.GetState(DIK_UP), Held);
    EXPECT_EQ(keyboard.GetHoldCount(DIK_UP), count);
  }
}

struct FireCase {
  KeyState stateA;
  uint32_t countA;
  KeyState stateB;
  uint32_t countB;
  bool fired;
};

// Either key is enough, and a count matters only while its key is Held: Up and Released do not
// fire although their count of 0 is a multiple of fourteen. 4294967292 is 14 times 306783378, but
// read as signed it is -4 and would not fire. 2147483650 leaves 4 when unsigned, while its signed
// reading, -2147483646, divides evenly and would fire wrongly.
TEST(KeyboardStateTest, IsFiredWhenEitherKeyIsPressedOrHeldAtAMultipleOfFourteen) {
  const FireCase cases[] = {
      {Up, 0, Up, 0, false},
      {Up, 0, Pressed, 0, true},
      {Pressed, 0, Up, 0, true},
      {Released, 0, Released, 0, false},
      {Held, 13, Held, 28, true},
      {Held, 14, Released, 0, true},
      {Held, 27, Held, 27, false},
      {Held, 1, Up, 0, false},
      // The remainder is taken unsigned: these two disagree with a signed count.
      {Held, 4294967292u, Up, 0, true},
      {Up, 0, Held, 2147483650u, false},
  };
  for (const FireCase& c : cases) {
    Keyboard keyboard(nullptr, nullptr);
    keyboard.states[DIK_LEFT] = c.stateA;
    keyboard.holdCounts[DIK_LEFT] = c.countA;
    keyboard.states[DIK_NUMPAD4] = c.stateB;
    keyboard.holdCounts[DIK_NUMPAD4] = c.countB;
    EXPECT_EQ(keyboard.IsFired(DIK_LEFT, DIK_NUMPAD4), c.fired)
        << "A " << c.stateA << "/" << c.countA << ", B " << c.stateB << "/" << c.countB;
  }
}

struct ByteCase {
  int key;
  uint8_t byte;
  int down;
};

// 0x7F has every bit but the seventh set and still means up, while 0x80 alone means down.
TEST(KeyboardStateTest, OnlyBitSevenOfASnapshotByteMeansDown) {
  const ByteCase cases[] = {
      {DIK_SPACE, 0x00, 0}, {DIK_SPACE, 0x7F, 0}, {DIK_SPACE, 0x01, 0},
      {DIK_SPACE, 0x80, 1}, {DIK_SPACE, 0xFF, 1}, {0, 0x80, 1},
      {255, 0xFF, 1},       {255, 0x7F, 0},
  };
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " byte " << int{c.byte});
    Keyboard keyboard(nullptr, nullptr);
    uint8_t bytes[256] = {};
    bytes[c.key] = c.byte;
    keyboard.UpdateFromSnapshot(bytes);
    // The raw byte is kept unmasked; IsKeyDown turns it into exactly 0 or 1.
    EXPECT_EQ(keyboard.snapshot[c.key], c.byte);
    EXPECT_EQ(keyboard.IsKeyDown(c.key), c.down);
    EXPECT_EQ(keyboard.GetState(c.key), c.down ? Pressed : Up);
    ExpectAllUpExcept(keyboard, c.key);
  }
}

// A device that reports every key down.
KeyRead EveryKeyDown(uint8_t snapshot[256]) {
  // If an update did consult the device, every key would change, so untouched keys prove that no
  // read took effect.
  std::memset(snapshot, 0x80, 256);
  return KeyRead::Read;
}

TEST(KeyboardStateTest, KeyboardNeverOpenedReadsNoDeviceAndItsUpdatesChangeNothing) {
  TestSystem system;
  system.readKeyboard = EveryKeyDown;
  // The two tags only supply distinct non-null addresses, which shows that the constructor does
  // not mix up its arguments.
  int windowTag = 0;
  int instanceTag = 0;
  const WindowHandle window = reinterpret_cast<WindowHandle>(&windowTag);
  const InstanceHandle instance = reinterpret_cast<InstanceHandle>(&instanceTag);
  Keyboard keyboard(window, instance);
  EXPECT_EQ(keyboard.window, window);
  EXPECT_EQ(keyboard.instance, instance);

  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(keyboard.UpdateInputState(system), 0);
  for (int key = 0; key < 256; ++key) {
    EXPECT_EQ(keyboard.snapshot[key], 0) << "key " << key;
    EXPECT_EQ(keyboard.IsKeyDown(key), 0) << "key " << key;
  }
  ExpectAllUpExcept(keyboard, -1);

  // Without a device an update is not an empty read: a Pressed key stays Pressed.
  Update(keyboard, {DIK_ESCAPE});
  // An empty read would make Escape Released, and a read through EveryKeyDown would make it Held.
  EXPECT_EQ(keyboard.UpdateInputState(system), 0);
  EXPECT_EQ(keyboard.GetState(DIK_ESCAPE), Pressed);
  EXPECT_FALSE(keyboard.GamepadConnected());
}

#ifndef _WIN32
// Open passes the system's failure code on to the caller. The constant is written unsigned and
// cast because, as a 32-bit signed value, it is negative.
TEST(KeyboardStateTest, OpenFailsOnAHostWithoutADevice) {
  HostSystem system;
  Keyboard keyboard(nullptr, nullptr);
  EXPECT_EQ(keyboard.Open(system), static_cast<int32_t>(0x80004001u));
  // Updating after a failed Open is allowed: it reports 0 and moves no key, so a caller can keep
  // running without a keyboard.
  EXPECT_EQ(keyboard.UpdateInputState(system), 0);
  ExpectAllUpExcept(keyboard, -1);
  EXPECT_FALSE(keyboard.GamepadConnected());
}
#endif

}  // namespace
