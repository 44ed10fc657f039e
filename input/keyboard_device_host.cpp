/*
 * Stands in for a keyboard device where there is none: opening, reading and acquiring fail with a
 * negative code.
 */
#include "input/keyboard_device.h"

namespace {
constexpr int32_t E_NOTIMPL = static_cast<int32_t>(0x80004001u);
}

int32_t OpenKeyboardDevice(Keyboard&) { return E_NOTIMPL; }

int32_t ReadKeyboardDevice(Keyboard&) { return E_NOTIMPL; }

int32_t AcquireKeyboardDevice(Keyboard&) { return E_NOTIMPL; }

void CloseKeyboardDevice(Keyboard&) {}
