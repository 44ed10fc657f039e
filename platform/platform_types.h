#ifndef QK_PLATFORM_PLATFORM_TYPES_H
#define QK_PLATFORM_PLATFORM_TYPES_H

#include <cstdint>

// The rules and the keyboard tracker hold window and module handles only to pass
// them on. On Windows they are the system's own HWND and HINSTANCE, declared as its
// headers declare them so that the engine needs none of those headers; elsewhere they
// are opaque pointers.
#ifdef _WIN32
struct HWND__;
struct HINSTANCE__;
using WindowHandle = HWND__*;
using InstanceHandle = HINSTANCE__*;
#else
using WindowHandle = void*;
using InstanceHandle = void*;
#endif

// The most bytes of a name the name dialog hands over; the record keeps them and a NUL.
constexpr int NameLimit = 20;

// What a read of the keyboard device gave: the keys; a device that must be acquired again
// first (the window came back to the foreground); or a failure, after which the keys are
// not known.
enum class KeyRead { Read, Lost, Failed };

// A gamepad as the standard mapping of gamepads describes it: bit i of buttons is its
// button i (0 A, 1 B, 2 X, 3 Y, 8 Back, 9 Start, 12 to 15 the d-pad's up, down, left,
// right), and the left stick from -32767 to 32767, x growing rightwards, y downwards.
struct GamepadState {
  uint32_t buttons;
  int16_t leftX;
  int16_t leftY;
};

// The standard mapping's button numbers.
enum GamepadButton : int {
  GamepadA = 0,
  GamepadB = 1,
  GamepadX = 2,
  GamepadY = 3,
  GamepadLeftBumper = 4,
  GamepadRightBumper = 5,
  GamepadLeftTrigger = 6,
  GamepadRightTrigger = 7,
  GamepadBack = 8,
  GamepadStart = 9,
  GamepadLeftStickButton = 10,
  GamepadRightStickButton = 11,
  GamepadUp = 12,
  GamepadDown = 13,
  GamepadLeft = 14,
  GamepadRight = 15,
};

#endif
