/*
 * Turns pad buttons and stick directions into key bits by setting bit 7 only, so a key already
 * held is never released.
 */
#include "input/gamepad_keys.h"

#include "input/keyboard.h"

namespace {

struct ButtonKey {
  GamepadButton button;
  int key;
};

constexpr ButtonKey buttonKeys[] = {
    {GamepadLeft, DIK_LEFT}, {GamepadRight, DIK_RIGHT}, {GamepadDown, DIK_DOWN},   {GamepadUp, DIK_UP},
    {GamepadA, DIK_UP},      {GamepadB, DIK_SPACE},     {GamepadX, DIK_SPACE},     {GamepadStart, DIK_F1},
    {GamepadBack, DIK_ESCAPE},
};

constexpr uint8_t down = 0x80;

}  // namespace

void MergeGamepad(const GamepadState& pad, uint8_t snapshot[256]) {
  for (const ButtonKey& entry : buttonKeys) {
    // The enum value is the button's bit position in the mask.
    if ((pad.buttons >> entry.button) & 1u) snapshot[entry.key] |= down;
  }
  if (pad.leftX <= -GamepadStickThreshold) snapshot[DIK_LEFT] |= down;
  if (pad.leftX >= GamepadStickThreshold) snapshot[DIK_RIGHT] |= down;
  // Y grows downward: 16384 or more is Down.
  if (pad.leftY >= GamepadStickThreshold) snapshot[DIK_DOWN] |= down;
}
