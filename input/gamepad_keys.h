#ifndef QK_INPUT_GAMEPAD_KEYS_H
#define QK_INPUT_GAMEPAD_KEYS_H

#include <cstdint>

#include "platform/platform_types.h"

// How far the stick must lean to count as a direction: half its travel, so that a worn
// stick resting off centre presses nothing while a diagonal (0.7 of the travel on each
// axis) presses both of its keys.
constexpr int GamepadStickThreshold = 16384;

// The pad's buttons and stick as the keys they stand for, added to a keyboard snapshot:
// a key is down when it already was or when one of its buttons or its stick direction is.
// D-pad left or stick left: Left; right: Right; d-pad down or stick down: Down; d-pad up
// or A: Up; B or X: Space; Start: F1; Back: Escape. The stick's up presses nothing.
void MergeGamepad(const GamepadState& pad, uint8_t snapshot[256]);

#endif
