/*
 * Turns snapshots of 256 keys into states and hold counts, from which IsFired derives presses and
 * repeats. A device read fills the snapshot and adds the gamepad, and only a good one moves the
 * states; a fed snapshot joins at that same step. Each run of UpdateKeyStates counts as one frame
 * of holding.
 */
#include "input/keyboard.h"

#include <cstring>

#include "input/gamepad_keys.h"

namespace {

constexpr uint32_t kHoldCountLimit = 4294967295u;

// A lost device is acquired and read again until the answer is something other than Lost; a failed
// acquire gives up at once.
bool ReadKeys(System& system, uint8_t snapshot[256]) {
  KeyRead result = system.ReadKeyboard(snapshot);
  while (result == KeyRead::Lost) {
    if (!system.AcquireKeyboard()) return false;
    result = system.ReadKeyboard(snapshot);
  }
  return result == KeyRead::Read;
}

}  // namespace

Keyboard::Keyboard(WindowHandle window, InstanceHandle instance)
    : deviceOpened(false),
      deviceSystem(nullptr),
      gamepadConnected(false),
      window(window),
      instance(instance),
      snapshot(),
      states(),
      holdCounts(),
      lastReadFailed(false) {}

Keyboard::Keyboard(const Keyboard& other)
    : deviceOpened(false),
      deviceSystem(nullptr),
      gamepadConnected(other.gamepadConnected),
      window(other.window),
      instance(other.instance),
      lastReadFailed(other.lastReadFailed) {
  std::memcpy(snapshot, other.snapshot, sizeof snapshot);
  std::memcpy(states, other.states, sizeof states);
  std::memcpy(holdCounts, other.holdCounts, sizeof holdCounts);
}

Keyboard::~Keyboard() {
  // The system given to Open must still exist here, unless Close has already dropped the pointer.
  if (deviceOpened && deviceSystem != nullptr) deviceSystem->CloseKeyboard();
}

void Keyboard::Close() {
  if (deviceOpened && deviceSystem != nullptr) deviceSystem->CloseKeyboard();
  deviceOpened = false;
  deviceSystem = nullptr;
  gamepadConnected = false;
  std::memset(snapshot, 0, sizeof snapshot);
  for (KeyState& state : states) state = Up;
  std::memset(holdCounts, 0, sizeof holdCounts);
  lastReadFailed = false;
}

int32_t Keyboard::Open(System& system) {
  // Set before the open is tried, so a failed open is still followed by CloseKeyboard.
  deviceOpened = true;
  deviceSystem = &system;
  return system.OpenKeyboard(instance, window);
}

// Returns 0 even when the read failed; lastReadFailed tells the two apart.
int32_t Keyboard::UpdateInputState(System& system) {
  if (ReadDevice(system)) UpdateKeyStates();
  return 0;
}

bool Keyboard::ReadDevice(System& system) {
  const bool good = deviceOpened && ReadKeys(system, snapshot);
  GamepadState pad{};
  // The pad is asked only after a good keyboard read, so a failed one also reports it as not
  // connected.
  gamepadConnected = good && system.ReadGamepad(&pad);
  if (gamepadConnected) MergeGamepad(pad, snapshot);
  lastReadFailed = !good;
  return good;
}

void Keyboard::UpdateFromSnapshot(const uint8_t bytes[256]) {
  lastReadFailed = false;
  std::memcpy(snapshot, bytes, sizeof snapshot);
  UpdateKeyStates();
}

void Keyboard::UpdateKeyStates() {
  for (int key = 0; key < 256; ++key) {
    const bool down = IsKeyDown(key) != 0;
    switch (states[key]) {
      case Up:
        if (down) states[key] = Pressed;
        break;
      case Pressed:
        if (down) {
          states[key] = Held;
          holdCounts[key] = 1;
        } else {
          states[key] = Released;
        }
        break;
      case Held:
        if (down) {
          ++holdCounts[key];
          // Restarts at 1, not 0, because IsFired would take a count of 0 for a repeat.
          if (holdCounts[key] == kHoldCountLimit) holdCounts[key] = 1;
        } else {
          states[key] = Released;
          holdCounts[key] = 0;
        }
        break;
      case Released:
        // Released lasts one update, and a key down again goes straight to Pressed without passing
        // Up.
        states[key] = down ? Pressed : Up;
        break;
    }
  }
}

int Keyboard::IsKeyDown(int key) const { return (snapshot[key] & 0x80) != 0 ? 1 : 0; }

KeyState Keyboard::GetState(int key) const { return states[key]; }

uint32_t Keyboard::GetHoldCount(int key) const { return holdCounts[key]; }

bool Keyboard::IsFired(int keyA, int keyB) const {
  auto fires = [this](int key) {
    // A key fires on its press, then at hold counts 14, 28 and so on, the first repeat 14 updates
    // after the press.
    return states[key] == Pressed ||
           (states[key] == Held && holdCounts[key] % KeyRepeatInterval == 0);
  };
  return fires(keyA) || fires(keyB);
}
