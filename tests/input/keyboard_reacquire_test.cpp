/*
 * Drives a Keyboard against a scripted DirectInput device to pin down what an update does when the
 * device is lost, and what the destructor gives back. The fakes log their calls into a CallList,
 * and the tests compare that log with the exact expected order. The keyboard reaches the fake
 * through the global testSystem, so whoever puts a device pointer there must take it out again
 * before the fake goes away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/keyboard.h"
#include "tests/game/test_system.h"
#include "tests/input/fake_direct_input.h"
#include "win32/keyboard_device_win32.h"

namespace {

// The Windows system with no gamepad, whose keyboard device the tests set.
TestSystem testSystem;

// Adds no keys of its own, so the key changes seen here come from the fake keyboard alone.
bool NoGamepad(GamepadState* state) {
  *state = GamepadState{};
  return false;
}

// A keyboard whose device is a scripted fake. Space starts Pressed, Left Held at 13
// and Down Released, and the fake reports every key down, so an update that should
// not happen changes all three.
struct ScriptedKeyboard {
  // Sets by hand what a successful Open would leave behind, so that no Open calls appear in the
  // log.
  ScriptedKeyboard() {
    testSystem.readGamepad = NoGamepad;
    testSystem.real.keyboardDevice.device = &device;
    keyboard.deviceOpened = true;
    keyboard.deviceSystem = &testSystem;
    keyboard.states[DIK_SPACE] = Pressed;
    keyboard.states[DIK_LEFT] = Held;
    keyboard.holdCounts[DIK_LEFT] = 13;
    keyboard.states[DIK_DOWN] = Released;
    std::fill(std::begin(device.keys), std::end(device.keys), uint8_t{0x80});
  }
  // This body runs before the members are destroyed. Clearing deviceOpened keeps the Keyboard
  // destructor from releasing the fake, and nulling the pointer keeps the global system from
  // pointing at a dead object.
  ~ScriptedKeyboard() {
    keyboard.deviceOpened = false;
    testSystem.real.keyboardDevice.device = nullptr;
  }

  // Replaces both queues rather than adding to them; results are listed in the order the calls are
  // expected.
  void Script(const std::vector<HRESULT>& reads, const std::vector<HRESULT>& acquires) {
    device.readResults.assign(reads.begin(), reads.end());
    device.acquireResults.assign(acquires.begin(), acquires.end());
  }

  // Members are destroyed in reverse order, so the keyboard goes first, then the device, and the
  // log they may write to goes last.
  CallList calls;
  FakeKeyboardDevice device{&calls};
  Keyboard keyboard{nullptr, nullptr};
};

// Up was never set and the fake reports it down, so it catches an update that moved keys the
// fixture did not prepare.
void ExpectFrozen(const Keyboard& keyboard) {
  EXPECT_EQ(keyboard.GetState(DIK_SPACE), Pressed);
  EXPECT_TRUE(keyboard.IsFired(DIK_SPACE, DIK_SPACE));
  EXPECT_EQ(keyboard.GetState(DIK_LEFT), Held);
  EXPECT_EQ(keyboard.GetHoldCount(DIK_LEFT), 13u);
  EXPECT_EQ(keyboard.GetState(DIK_DOWN), Released);
  EXPECT_EQ(keyboard.GetState(DIK_UP), Up);
}

// Exactly one step from the starting states: Space goes from Pressed to Held 1, Left from 13 to
// 14, Down from Released to Pressed. A second step would turn Down and Up into Held.
void ExpectAdvancedOnce(const Keyboard& keyboard) {
  EXPECT_EQ(keyboard.GetState(DIK_SPACE), Held);
  EXPECT_EQ(keyboard.GetHoldCount(DIK_SPACE), 1u);
  EXPECT_EQ(keyboard.GetHoldCount(DIK_LEFT), 14u);
  EXPECT_EQ(keyboard.GetState(DIK_DOWN), Pressed);
  EXPECT_EQ(keyboard.GetState(DIK_UP), Pressed);
}

// These must match the names the fake writes to its log.
const std::string kRead = "GetDeviceState";
const std::string kAcquire = "Acquire";

struct ReadCase {
  const char* name;
  std::vector<HRESULT> reads;
  std::vector<HRESULT> acquires;
  CallList calls;
};

// A lost device costs no frame: acquiring and reading repeat within the update until a read
// succeeds. Lost twice means read, acquire, read, acquire, read, and the keys still advance only
// once.
TEST(KeyboardReacquireTest, LostDeviceIsReacquiredAndReadAgainInTheSameUpdate) {
  const ReadCase cases[] = {
      {"input lost", {DIERR_INPUTLOST, DI_OK}, {DI_OK}, {kRead, kAcquire, kRead}},
      {"not acquired, Acquire reports no effect",
       {DIERR_NOTACQUIRED, DI_OK},
       {DI_NOEFFECT},
       {kRead, kAcquire, kRead}},
      {"lost twice in a row",
       {DIERR_INPUTLOST, DIERR_NOTACQUIRED, DI_OK},
       {DI_OK, DI_OK},
       {kRead, kAcquire, kRead, kAcquire, kRead}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedKeyboard k;
    k.Script(c.reads, c.acquires);
    EXPECT_EQ(k.keyboard.UpdateInputState(testSystem), 0);
    EXPECT_EQ(k.calls, c.calls);
    EXPECT_EQ(k.device.lastReadSize, 256u);
    // The device writes straight into the keyboard's own snapshot.
    EXPECT_EQ(k.device.lastReadBuffer, static_cast<void*>(k.keyboard.snapshot));
    ExpectAdvancedOnce(k.keyboard);
  }
}

// Only the two lost-device errors lead to an Acquire; other results end the update after one read.
// S_FALSE is a success code by its sign, yet it counts as a failed read because it is not 0. The
// update returns 0 in each case, so the caller cannot tell from the result that the keys froze.
TEST(KeyboardReacquireTest, FailedReacquireOrOtherReadErrorFreezesEveryKey) {
  const ReadCase cases[] = {
      {"not acquired, Acquire refused",
       {DIERR_NOTACQUIRED},
       {DIERR_OTHERAPPHASPRIO},
       {kRead, kAcquire}},
      {"input lost, Acquire fails", {DIERR_INPUTLOST}, {E_FAIL}, {kRead, kAcquire}},
      {"reacquired, then lost again and refused",
       {DIERR_INPUTLOST, DIERR_INPUTLOST},
       {DI_OK, DIERR_OTHERAPPHASPRIO},
       {kRead, kAcquire, kRead, kAcquire}},
      {"other read error", {DIERR_INVALIDPARAM}, {}, {kRead}},
      {"generic failure", {E_FAIL}, {}, {kRead}},
      {"positive result other than 0", {S_FALSE}, {}, {kRead}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedKeyboard k;
    k.Script(c.reads, c.acquires);
    EXPECT_EQ(k.keyboard.UpdateInputState(testSystem), 0);
    EXPECT_EQ(k.calls, c.calls);
    ExpectFrozen(k.keyboard);
  }
}

TEST(KeyboardReacquireTest, KeysStayFrozenWhileInTheBackgroundAndContinueAfterwards) {
  ScriptedKeyboard k;
  k.device.defaultReadResult = DIERR_NOTACQUIRED;
  k.device.defaultAcquireResult = DIERR_OTHERAPPHASPRIO;
  for (int frame = 1; frame <= 5; ++frame) {
    SCOPED_TRACE(testing::Message() << "background frame " << frame);
    EXPECT_EQ(k.keyboard.UpdateInputState(testSystem), 0);
    ExpectFrozen(k.keyboard);
  }
  // Back in the foreground: the next read still finds the device unacquired, Acquire now succeeds,
  // and the read after it delivers the keys.
  k.device.defaultAcquireResult = DI_OK;
  k.device.readResults.push_back(DIERR_NOTACQUIRED);
  k.device.defaultReadResult = DI_OK;
  EXPECT_EQ(k.keyboard.UpdateInputState(testSystem), 0);
  ExpectAdvancedOnce(k.keyboard);
  // Left was frozen at 13, so this one step brings it to 14, where a held key repeats. The
  // background frames neither counted nor reset the hold.
  EXPECT_TRUE(k.keyboard.IsFired(DIK_LEFT, DIK_NUMPAD4));
}

struct ReleaseCase {
  const char* name;
  bool opened;
  bool hasDirectInput;
  bool hasDevice;
  CallList calls;
};

// The device is unacquired before its release, and the DirectInput object that made it goes last.
TEST(KeyboardReleaseTest, DestructorOfTheKeyboardThatOpenedUnacquiresAndReleasesWhatWasMadeExactlyOnce) {
  const ReleaseCase cases[] = {
      {"both made", true, true, true, {"Unacquire", "device Release", "DirectInput Release"}},
      {"device never made", true, true, false, {"DirectInput Release"}},
      {"nothing made", true, false, false, {}},
      {"a keyboard never opened leaves the device alone", false, true, true, {}},
  };
  for (const ReleaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    CallList calls;
    FakeDirectInput directInput(&calls);
    FakeKeyboardDevice device(&calls);
    testSystem.real.keyboardDevice = KeyboardDeviceObjects{c.hasDirectInput ? &directInput : nullptr, c.hasDevice ? &device : nullptr};
    {
      // The inner scope makes the destructor run before the log and the reference counts are
      // checked.
      Keyboard keyboard(nullptr, nullptr);
      keyboard.deviceOpened = c.opened;
      keyboard.deviceSystem = &testSystem;
    }
    EXPECT_EQ(calls, c.calls);
    // Each fake starts with one reference, so 0 means released once and 1 means untouched, which
    // also holds for a fake that was not handed over.
    EXPECT_EQ(directInput.references, c.hasDirectInput && c.opened ? 0u : 1u);
    EXPECT_EQ(device.references, c.hasDevice && c.opened ? 0u : 1u);
    // The objects point at locals of this iteration and must not outlive it in the global system.
    testSystem.real.keyboardDevice = KeyboardDeviceObjects{nullptr, nullptr};
  }
}

TEST(KeyboardReleaseTest, ReleasingNullsTheObjectsSoTheDestructorReleasesNothingMore) {
  CallList calls;
  FakeDirectInput directInput(&calls);
  FakeKeyboardDevice device(&calls);
  {
    Keyboard keyboard(nullptr, nullptr);
    // Stays true to the end, so the destructor does run its closing path and it is the null
    // pointers that stop a second release.
    keyboard.deviceOpened = true;
    keyboard.deviceSystem = &testSystem;
    testSystem.real.keyboardDevice = KeyboardDeviceObjects{&directInput, &device};
    CloseKeyboardDevice(testSystem.real.keyboardDevice);
    EXPECT_EQ(testSystem.real.keyboardDevice.directInput, nullptr);
    EXPECT_EQ(testSystem.real.keyboardDevice.device, nullptr);
    // Once released, an update reads nothing and moves no key.
    calls.clear();
    keyboard.states[DIK_SPACE] = Pressed;
    EXPECT_EQ(keyboard.UpdateInputState(testSystem), 0);
    EXPECT_EQ(keyboard.GetState(DIK_SPACE), Pressed);
  }
  // The log was cleared after the release, so this covers both the update and the destructor.
  EXPECT_EQ(calls, CallList{});
  EXPECT_EQ(directInput.references, 0u);
  EXPECT_EQ(device.references, 0u);
}

}  // namespace
