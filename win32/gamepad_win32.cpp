/*
 * Reads one XInput pad and converts it to the standard mapping. ReadXInputGamepad loads the DLL at
 * its first call, stays with the slot that last answered, and searches all slots only when it has
 * none. What it learns is kept in xinput between reads without a lock, so the reads belong on one
 * thread.
 */
#include "win32/gamepad_win32.h"

namespace {

using XInputGetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

// xinput is a mask, but button is a bit's position, which is why the conversion shifts 1 by it.
struct ButtonBit {
  WORD xinput;
  GamepadButton button;
};

constexpr ButtonBit buttonBits[] = {
    {XINPUT_GAMEPAD_A, GamepadA},
    {XINPUT_GAMEPAD_B, GamepadB},
    {XINPUT_GAMEPAD_X, GamepadX},
    {XINPUT_GAMEPAD_Y, GamepadY},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, GamepadLeftBumper},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, GamepadRightBumper},
    {XINPUT_GAMEPAD_BACK, GamepadBack},
    {XINPUT_GAMEPAD_START, GamepadStart},
    {XINPUT_GAMEPAD_LEFT_THUMB, GamepadLeftStickButton},
    {XINPUT_GAMEPAD_RIGHT_THUMB, GamepadRightStickButton},
    {XINPUT_GAMEPAD_DPAD_UP, GamepadUp},
    {XINPUT_GAMEPAD_DPAD_DOWN, GamepadDown},
    {XINPUT_GAMEPAD_DPAD_LEFT, GamepadLeft},
    {XINPUT_GAMEPAD_DPAD_RIGHT, GamepadRight},
};

// Asking XInput about a slot with no pad is slow on some systems, so while none is
// connected the slots are looked at again only this often.
constexpr DWORD searchInterval = 1000;

struct XInput {
  bool loaded;
  XInputGetStateFunction getState;
  bool connected;  // at the last read, in slot
  DWORD slot;
  bool searched;
  DWORD searchTime;
};

XInput xinput = {false, nullptr, false, 0, false, 0};

XInputGetStateFunction LoadXInput() {
  static const char* const names[] = {"xinput1_4.dll", "xinput9_1_0.dll"};
  for (const char* name : names) {
    // A DLL that is missing or cannot be loaded is not the user's business: no box.
    DWORD oldMode = 0;
    // The error mode belongs to the thread, so the old one is put back straight after the load.
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    HMODULE module = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    SetThreadErrorMode(oldMode, nullptr);
    if (module == nullptr) continue;
    auto getState =
        reinterpret_cast<XInputGetStateFunction>(reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")));
    if (getState != nullptr) return getState;  // kept loaded for the program's life
    // A DLL without the function is given back before the next name is tried.
    FreeLibrary(module);
  }
  return nullptr;
}

bool ReadSlot(DWORD slot, GamepadState* state) {
  XINPUT_STATE read = {};
  // On failure the caller's state is left as it was.
  if (xinput.getState(slot, &read) != ERROR_SUCCESS) return false;
  *state = GamepadFromXInput(read.Gamepad);
  return true;
}

}  // namespace

GamepadState GamepadFromXInput(const XINPUT_GAMEPAD& pad) {
  GamepadState state = {};
  for (const ButtonBit& bit : buttonBits) {
    if ((pad.wButtons & bit.xinput) != 0) state.buttons |= 1u << bit.button;
  }
  // The analogue triggers become buttons, pressed only above the threshold, not at it.
  if (pad.bLeftTrigger > XINPUT_GAMEPAD_TRIGGER_THRESHOLD) state.buttons |= 1u << GamepadLeftTrigger;
  if (pad.bRightTrigger > XINPUT_GAMEPAD_TRIGGER_THRESHOLD) state.buttons |= 1u << GamepadRightTrigger;
  // XInput's axes reach -32768; clamping to -32767 makes both directions equally long.
  state.leftX = pad.sThumbLX < -32767 ? static_cast<int16_t>(-32767) : pad.sThumbLX;
  // Negating turns the axis over. -32768 is handled apart because 32768 does not fit in 16 bits.
  state.leftY = pad.sThumbLY < -32767 ? static_cast<int16_t>(32767) : static_cast<int16_t>(-pad.sThumbLY);
  return state;
}

bool ReadXInputGamepad(GamepadState* state) {
  *state = GamepadState{};
  if (!xinput.loaded) {
    // Set before the attempt, so a failed load is not repeated at every read.
    xinput.loaded = true;
    xinput.getState = LoadXInput();
  }
  if (xinput.getState == nullptr) return false;
  if (xinput.connected) {
    if (ReadSlot(xinput.slot, state)) return true;
    // A pad that stops answering falls through to the search, which may find another one in this
    // same read.
    xinput.connected = false;
  }
  const DWORD now = GetTickCount();
  // The unsigned difference survives the tick count's wrap: from 0xFFFFFF00 to 0x100 is 512, still
  // within the interval. searched lets the first search run whatever the count is.
  if (xinput.searched && now - xinput.searchTime < searchInterval) return false;
  xinput.searched = true;
  xinput.searchTime = now;
  for (DWORD slot = 0; slot < XUSER_MAX_COUNT; ++slot) {
    if (ReadSlot(slot, state)) {
      xinput.connected = true;
      xinput.slot = slot;
      return true;
    }
  }
  return false;
}
