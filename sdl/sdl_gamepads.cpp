/*
 * Keeps a list of open controllers in the order they were added and turns the front one into the
 * game's button bits and stick values. Added and Removed follow SDL's device events, and Read
 * polls the current state. CloseAll empties the list, so the destructor has nothing left to close
 * when the owner called it before shutting SDL down.
 */
#include "sdl/sdl_gamepads.h"

#include <algorithm>

namespace {

struct ButtonBit {
  SDL_GameControllerButton button;
  GamepadButton bit;
};

constexpr ButtonBit buttonBits[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadA},
    {SDL_CONTROLLER_BUTTON_B, GamepadB},
    {SDL_CONTROLLER_BUTTON_X, GamepadX},
    {SDL_CONTROLLER_BUTTON_Y, GamepadY},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadLeftBumper},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadRightBumper},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadBack},
    {SDL_CONTROLLER_BUTTON_START, GamepadStart},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadLeftStickButton},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadRightStickButton},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadRight},
};

// SDL's axes reach -32768; the game's stop at -32767.
int16_t Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  // Compared as int, so -32768 becomes -32767 and both directions have the same reach.
  return static_cast<int16_t>(std::max<int>(-32767, SDL_GameControllerGetAxis(pad, axis)));
}

}  // namespace

SdlGamepads::~SdlGamepads() { CloseAll(); }

void SdlGamepads::CloseAll() {
  for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
  pads.clear();
}

void SdlGamepads::Added(int deviceIndex) {
  // A device index is only a position in SDL's current list, while the instance id stays with the
  // pad as long as it is connected, so duplicates are found by id. SDL counts repeated opens of
  // one pad, and the single close in Removed would not balance two.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* pad : pads) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
  }
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (pad != nullptr) pads.push_back(pad);
}

void SdlGamepads::Removed(SDL_JoystickID instance) {
  for (auto it = pads.begin(); it != pads.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instance) {
      SDL_GameControllerClose(*it);
      // When the front pad goes, the next oldest becomes the one that Read uses.
      pads.erase(it);
      return;
    }
  }
}

bool SdlGamepads::Read(GamepadState* state, bool focused) const {
  *state = GamepadState{};
  if (pads.empty()) return false;
  // Still true, with the state zeroed above: a pad is there but presses nothing.
  if (!focused) return true;
  SDL_GameController* pad = pads.front();
  for (const ButtonBit& entry : buttonBits) {
    // The table's bit is a position, not a mask, hence the shift.
    if (SDL_GameControllerGetButton(pad, entry.button) != 0) state->buttons |= 1u << entry.bit;
  }
  // Triggers are axes that rest at 0 and reach 32767, so they count as pressed past about half
  // way: 16384 is not enough, 16385 is.
  constexpr int triggerPressed = 16384;
  if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > triggerPressed) {
    state->buttons |= 1u << GamepadLeftTrigger;
  }
  if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > triggerPressed) {
    state->buttons |= 1u << GamepadRightTrigger;
  }
  state->leftX = Axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  state->leftY = Axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  return true;
}
