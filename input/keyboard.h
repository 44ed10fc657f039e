#ifndef QK_INPUT_KEYBOARD_H
#define QK_INPUT_KEYBOARD_H

#include <cstdint>

#include "platform/platform_types.h"

// The device's interfaces, held only to pass them to the platform.
#ifdef _WIN32
struct IDirectInputA;
struct IDirectInputDeviceA;
using DirectInputObject = IDirectInputA;
using DirectInputDevice = IDirectInputDeviceA;
#else
struct DirectInputObject;
struct DirectInputDevice;
#endif

enum KeyState : int { Up = 0, Pressed = 1, Held = 2, Released = 3 };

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
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  int32_t Open();
  int32_t UpdateInputState();
  // The device read of UpdateInputState alone, into snapshot: true for a good read. No
  // state moves; after a failed read snapshot may hold anything.
  bool ReadDevice();
  // Replays and tests feed a snapshot here; it is handled exactly as a good device read.
  void UpdateFromSnapshot(const uint8_t bytes[256]);
  void UpdateKeyStates();

  int IsKeyDown(int key) const;
  KeyState GetState(int key) const;
  uint32_t GetHoldCount(int key) const;
  bool IsFired(int keyA, int keyB) const;

  DirectInputObject* directInput;
  DirectInputDevice* device;
  WindowHandle window;
  InstanceHandle instance;
  uint8_t snapshot[256];
  KeyState states[256];
  uint32_t holdCounts[256];
  // The last device read failed (the window in the background): the keys kept their state.
  bool lastReadFailed;

 private:
  bool ReadFromDevice();
};

// The program's one keyboard: the asset set creates and destroys it, the game reads it.
extern Keyboard* keyboard;

#endif
