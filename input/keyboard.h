#ifndef QK_INPUT_KEYBOARD_H
#define QK_INPUT_KEYBOARD_H

#include <cstdint>

#include "platform/system.h"

enum KeyState : int { Up = 0, Pressed = 1, Held = 2, Released = 3 };

// A held key fires again whenever its hold count is a multiple of this.
constexpr uint32_t KeyRepeatInterval = 14;

#ifndef DIK_ESCAPE
// The scan codes the game binds, with the DirectInput header's values.
constexpr int DIK_ESCAPE = 1;
constexpr int DIK_SPACE = 57;
constexpr int DIK_F1 = 59;
constexpr int DIK_NUMPAD8 = 72;
constexpr int DIK_NUMPAD4 = 75;
constexpr int DIK_NUMPAD6 = 77;
constexpr int DIK_NUMPAD2 = 80;
constexpr int DIK_UP = 200;
constexpr int DIK_LEFT = 203;
constexpr int DIK_RIGHT = 205;
constexpr int DIK_DOWN = 208;
#endif

class Keyboard {
 public:
  Keyboard(WindowHandle window, InstanceHandle instance);
  ~Keyboard();
  // The same keys in the same states, but no device: only the original reads and closes it.
  Keyboard(const Keyboard& other);
  Keyboard& operator=(const Keyboard&) = delete;

  // Opens the system's keyboard device, which the keyboard then reads and, at its end,
  // closes through the same system; 0 or the device's failure.
  int32_t Open(System& system);
  // Closes the device, if opened, and forgets every key: the keyboard as just constructed,
  // as the asset set leaves it when it is released.
  void Close();
  int32_t UpdateInputState(System& system);
  // The device read of UpdateInputState alone, through system, into snapshot: true for a good read, with
  // the gamepad's buttons and stick, when one is connected, added as the keys they stand
  // for. No state moves; after a failed read snapshot may hold anything.
  bool ReadDevice(System& system);
  // Whether the last ReadDevice was good and saw a connected gamepad.
  bool GamepadConnected() const { return gamepadConnected; }
  // Replays and tests feed a snapshot here; it is handled exactly as a good device read.
  void UpdateFromSnapshot(const uint8_t bytes[256]);
  void UpdateKeyStates();

  int IsKeyDown(int key) const;
  KeyState GetState(int key) const;
  uint32_t GetHoldCount(int key) const;
  bool IsFired(int keyA, int keyB) const;

  bool deviceOpened;  // Open was called: ReadDevice reads the device
  // The system the device was opened on, which closes it.
  System* deviceSystem;
  bool gamepadConnected;
  WindowHandle window;
  InstanceHandle instance;
  uint8_t snapshot[256];
  KeyState states[256];
  uint32_t holdCounts[256];
  // The last device read failed (the window in the background): the keys kept their state.
  bool lastReadFailed;
};

#endif
