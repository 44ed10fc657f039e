/*
 * Turns XInput pads into the game's gamepad state. A read loads the DLL once, asks the slot that
 * last answered, and only when that fails searches the slots, at most once per interval. Whatever
 * slot answers goes through the same conversion of buttons, triggers and left stick.
 */
#include "win32/gamepad_win32.h"

namespace {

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

XInputGetStateFunction LoadXInput() {
  static const char* const names[] = {"xinput1_4.dll", "xinput9_1_0.dll"};
  for (const char* name : names) {
    // A DLL that is missing or cannot be loaded is not the user's business: no box.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    // Only the system directory is searched, so a DLL of the same name beside the program is not
    // picked up.
    HMODULE module = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    SetThreadErrorMode(oldMode, nullptr);
    if (module == nullptr) continue;
    auto getState =
        reinterpret_cast<XInputGetStateFunction>(reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")));
    if (getState != nullptr) return getState;  // kept loaded for the program's life
    FreeLibrary(module);
  }
  return nullptr;
}

}  // namespace

bool XInputGamepad::ReadSlot(DWORD slotToRead, GamepadState* state) {
  XINPUT_STATE read = {};
  // state is written only on success, so a failed slot leaves the zeroes Read put there.
  if (getState(slotToRead, &read) != ERROR_SUCCESS) return false;
  *state = GamepadFromXInput(read.Gamepad);
  return true;
}

GamepadState GamepadFromXInput(const XINPUT_GAMEPAD& pad) {
  GamepadState state = {};
  for (const ButtonBit& bit : buttonBits) {
    if ((pad.wButtons & bit.xinput) != 0) state.buttons |= 1u << bit.button;
  }
  // The threshold itself does not count as pressed: 30 is released, 31 is pressed.
  if (pad.bLeftTrigger > XINPUT_GAMEPAD_TRIGGER_THRESHOLD) state.buttons |= 1u << GamepadLeftTrigger;
  if (pad.bRightTrigger > XINPUT_GAMEPAD_TRIGGER_THRESHOLD) state.buttons |= 1u << GamepadRightTrigger;
  state.leftX = pad.sThumbLX < -32767 ? static_cast<int16_t>(-32767) : pad.sThumbLX;
  // Negating -32768 would give 32768, which does not fit 16 bits, so it becomes 32767; full up,
  // 32767, becomes -32767.
  state.leftY = pad.sThumbLY < -32767 ? static_cast<int16_t>(32767) : static_cast<int16_t>(-pad.sThumbLY);
  return state;
}

bool XInputGamepad::Read(GamepadState* state) {
  *state = GamepadState{};
  if (!loaded) {
    // Set before the load, so a failed load is not tried again at every read.
    loaded = true;
    getState = LoadXInput();
  }
  if (getState == nullptr) return false;
  if (connected) {
    if (ReadSlot(slot, state)) return true;
    connected = false;
  }
  const DWORD now = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is 512
  // ms, still too soon. searched lets the first search through whatever the clock says.
  if (searched && now - searchTime < searchInterval) return false;
  searched = true;
  searchTime = now;
  for (DWORD candidate = 0; candidate < XUSER_MAX_COUNT; ++candidate) {
    if (ReadSlot(candidate, state)) {
      connected = true;
      slot = candidate;
      return true;
    }
  }
  return false;
}
