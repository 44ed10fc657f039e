/*
 * Checks how a gamepad's buttons and left stick become keyboard keys, first through MergeGamepad
 * alone and then through the keyboard's own update. The direct tests build a pad state, merge it
 * into a 256-byte snapshot and compare the set of keys found down. The last test swaps the
 * system's keyboard and gamepad entries for scripted readers, which take their data from the
 * globals below, so a case must set those globals before it calls UpdateInputState.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <set>

#include "input/gamepad_keys.h"
#include "input/keyboard.h"
#include "tests/game/test_system.h"

namespace {

// Sets bit n for button number n, so {0, 3} would give 9. The shifted 1 is unsigned because the
// cases go up to button 31, the top bit.
uint32_t Buttons(std::initializer_list<int> buttons) {
  uint32_t bits = 0;
  for (int button : buttons) bits |= 1u << button;
  return bits;
}

// Looks at bit 7 alone, so the exact byte a merge writes has to be checked separately.
std::set<int> KeysDown(const uint8_t snapshot[256]) {
  std::set<int> keys;
  for (int key = 0; key < 256; ++key) {
    if ((snapshot[key] & 0x80) != 0) keys.insert(key);
  }
  return keys;
}

// The keys are the complete expected set: a key too many fails the case just as a missing one
// does.
struct PadCase {
  const char* what;
  GamepadState pad;
  std::set<int> keys;
};

TEST(GamepadKeysTest, EachButtonAndStickDirectionIsItsKey) {
  // The threshold itself already counts as a push: edge gives the key and edge - 1 gives none, in
  // the three directions that have a key.
  constexpr int16_t edge = GamepadStickThreshold;
  // The pad fields are buttons, stick x, stick y, with positive y pointing down. Stick up gives no
  // key, unlike d-pad up. The diagonal uses 23170, about 32767 times 0.7071, so both axes pass the
  // threshold at once.
  const PadCase cases[] = {
      {"nothing", {0, 0, 0}, {}},
      {"d-pad left", {Buttons({GamepadLeft}), 0, 0}, {DIK_LEFT}},
      {"d-pad right", {Buttons({GamepadRight}), 0, 0}, {DIK_RIGHT}},
      {"d-pad down", {Buttons({GamepadDown}), 0, 0}, {DIK_DOWN}},
      {"d-pad up", {Buttons({GamepadUp}), 0, 0}, {DIK_UP}},
      {"A", {Buttons({GamepadA}), 0, 0}, {DIK_UP}},
      {"B", {Buttons({GamepadB}), 0, 0}, {DIK_SPACE}},
      {"X", {Buttons({GamepadX}), 0, 0}, {DIK_SPACE}},
      {"Start", {Buttons({GamepadStart}), 0, 0}, {DIK_F1}},
      {"Back", {Buttons({GamepadBack}), 0, 0}, {DIK_ESCAPE}},
      {"A and d-pad up: one key", {Buttons({GamepadA, GamepadUp}), 0, 0}, {DIK_UP}},
      {"the unmapped buttons",
       {Buttons({GamepadY, GamepadLeftBumper, GamepadRightBumper, GamepadLeftTrigger, GamepadRightTrigger,
                 GamepadLeftStickButton, GamepadRightStickButton, 16, 31}),
        0, 0},
       {}},
      {"stick just short of left", {0, -(edge - 1), 0}, {}},
      {"stick left", {0, -edge, 0}, {DIK_LEFT}},
      {"stick fully left", {0, -32767, 0}, {DIK_LEFT}},
      {"stick just short of right", {0, edge - 1, 0}, {}},
      {"stick right", {0, edge, 0}, {DIK_RIGHT}},
      {"stick just short of down", {0, 0, edge - 1}, {}},
      {"stick down", {0, 0, edge}, {DIK_DOWN}},
      {"stick fully up: nothing", {0, 0, -32767}, {}},
      {"stick down and left, at 45 degrees", {0, -23170, 23170}, {DIK_LEFT, DIK_DOWN}},
      {"stick up and right", {0, 23170, -23170}, {DIK_RIGHT}},
      {"stick left with d-pad left", {Buttons({GamepadLeft}), -32767, 0}, {DIK_LEFT}},
      {"stick right with d-pad left", {Buttons({GamepadLeft}), 32767, 0}, {DIK_LEFT, DIK_RIGHT}},
  };
  for (const PadCase& c : cases) {
    // Merging adds to what the snapshot holds, so a shared one would carry keys from case to case.
    uint8_t snapshot[256] = {};
    MergeGamepad(c.pad, snapshot);
    EXPECT_EQ(KeysDown(snapshot), c.keys) << c.what;
  }
}

// B maps to Space, which is already down, and the stick points left while Right is held: the merge
// neither toggles a shared key nor clears the opposite one.
TEST(GamepadKeysTest, TheKeysAlreadyDownStayDownBesideThePads) {
  uint8_t snapshot[256] = {};
  for (int key : {DIK_SPACE, DIK_RIGHT, DIK_NUMPAD2}) snapshot[key] = 0x80;
  MergeGamepad(GamepadState{Buttons({GamepadB, GamepadStart}), -32767, 0}, snapshot);
  EXPECT_EQ(KeysDown(snapshot), (std::set<int>{DIK_SPACE, DIK_RIGHT, DIK_NUMPAD2, DIK_LEFT, DIK_F1}));
  for (int key : KeysDown(snapshot)) EXPECT_EQ(snapshot[key], 0x80) << "key " << key;
}

// The keyboard's read path: the pad is read after a good keyboard read and its keys join
// the snapshot before any state moves.
uint8_t deviceKeys[256];
KeyRead deviceResult = KeyRead::Read;
int gamepadReads;
bool padConnected;
GamepadState pad;

// Fills the snapshot even when the result is Failed, so the failed case also proves that bytes
// from such a read move no key. The size comes from the global array, since the snapshot parameter
// is only a pointer.
KeyRead ReadScriptedKeyboard(uint8_t snapshot[256]) {
  std::memcpy(snapshot, deviceKeys, sizeof deviceKeys);
  return deviceResult;
}

// Counts the call whether or not a pad is connected, which lets the test tell "asked and found
// none" from "not asked".
bool ReadScriptedGamepad(GamepadState* state) {
  ++gamepadReads;
  *state = padConnected ? pad : GamepadState{};
  return padConnected;
}

TEST(GamepadKeysTest, TheKeyboardReadAddsAConnectedPadsKeysAfterAGoodRead) {
  struct Case {
    const char* what;
    KeyRead result;
    bool connected;
    bool good;
    int gamepadReads;
    std::set<int> down;
  } cases[] = {
      {"good read, pad", KeyRead::Read, true, true, 1, {DIK_NUMPAD4, DIK_SPACE, DIK_DOWN}},
      {"good read, no pad", KeyRead::Read, false, true, 1, {DIK_NUMPAD4}},
      {"failed read: the pad is not read", KeyRead::Failed, true, false, 0, {}},
  };
  for (const Case& c : cases) {
    TestSystem system;
    system.readKeyboard = ReadScriptedKeyboard;
    system.readGamepad = ReadScriptedGamepad;
    std::memset(deviceKeys, 0, sizeof deviceKeys);
    deviceKeys[DIK_NUMPAD4] = 0x80;
    deviceResult = c.result;
    gamepadReads = 0;
    padConnected = c.connected;
    // X gives Space and the full stick gives Down, neither of which the scripted keyboard reports,
    // so their source is unambiguous.
    pad = GamepadState{Buttons({GamepadX}), 0, 32767};
    Keyboard keyboard(nullptr, nullptr);
    // Stands in for a successful Open; without it an update would read no device.
    keyboard.deviceOpened = true;
    keyboard.gamepadConnected = true;  // as a previous read left it

    EXPECT_EQ(keyboard.UpdateInputState(system), 0) << c.what;
    EXPECT_EQ(gamepadReads, c.gamepadReads) << c.what;
    // The flag starts true, so both the missing pad and the failed read have to turn it false.
    EXPECT_EQ(keyboard.GamepadConnected(), c.connected && c.good) << c.what;
    for (int key = 0; key < 256; ++key) {
      EXPECT_EQ(keyboard.GetState(key), c.down.count(key) != 0 ? Pressed : Up) << c.what << ", key " << key;
    }
    // Cleared before the destructor runs, because a keyboard marked as opened gives its device
    // back there.
    keyboard.deviceOpened = false;
  }
}

}  // namespace
