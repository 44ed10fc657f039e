// The native program's gamepads through SDL's virtual joystick: connected and removed while
// the program runs, each button and the stick read as the one button table turns them into keys.
#include <gtest/gtest.h>

#include <SDL.h>

#include "input/gamepad_keys.h"
#include "input/keyboard.h"
#include "sdl/sdl_gamepads.h"

namespace {

// Drives SdlGamepads with SDL's virtual joystick, so no hardware is needed. SDL starts before each
// test and shuts down after it. Pump passes device events on to the pads, and KeyDown turns a
// state they read into keys through MergeGamepad, so one check covers both the reading and the
// button table.
class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lets SDL report joystick input without a focused window, since the test opens none.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }

  // The pending events handed to the pads as the program's loop hands them.
  void Pump(SdlGamepads& pads) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      // In an added event which is a device index, in a removed one an instance id, so the two
      // calls take different kinds of number.
      if (event.type == SDL_CONTROLLERDEVICEADDED) pads.Added(event.cdevice.which);
      if (event.type == SDL_CONTROLLERDEVICEREMOVED) pads.Removed(event.cdevice.which);
    }
  }

  // The keys the pad's state stands for, on an empty keyboard.
  static bool KeyDown(const GamepadState& state, int key) {
    uint8_t snapshot[256] = {};
    MergeGamepad(state, snapshot);
    return (snapshot[key] & 0x80) != 0;
  }
};

TEST_F(GamepadTest, AVirtualPadIsReadWhileConnectedAndForgottenWhenRemoved) {
  SdlGamepads pads;
  GamepadState state;
  EXPECT_FALSE(pads.Read(&state, true));

  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  Pump(pads);
  ASSERT_TRUE(pads.Connected()) << "the pad connected while running is opened";
  // Finds only a joystick that is already open, so this relies on pads having opened it during
  // Pump.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr);

  const struct {
    SDL_GameControllerButton button;
    int key;
  } buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, DIK_UP},       {SDL_CONTROLLER_BUTTON_B, DIK_SPACE},
      {SDL_CONTROLLER_BUTTON_X, DIK_SPACE},    {SDL_CONTROLLER_BUTTON_START, DIK_F1},
      {SDL_CONTROLLER_BUTTON_BACK, DIK_ESCAPE}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, DIK_LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, DIK_RIGHT}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, DIK_DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, DIK_UP},
  };
  for (const auto& b : buttons) {
    SDL_JoystickSetVirtualButton(stick, b.button, 1);
    // A virtual button's new value reaches the joystick's state only at an update.
    SDL_JoystickUpdate();
    ASSERT_TRUE(pads.Read(&state, true));
    EXPECT_TRUE(KeyDown(state, b.key)) << "button " << b.button;
    // Without the focus the pad still counts as read, but the button held must give no key.
    ASSERT_TRUE(pads.Read(&state, false));
    EXPECT_FALSE(KeyDown(state, b.key)) << "without the focus, button " << b.button;
    // B and X share DIK_SPACE, A and the pad's up share DIK_UP: a button left down would make the
    // other's check pass.
    SDL_JoystickSetVirtualButton(stick, b.button, 0);
  }

  const struct {
    Sint16 x, y;
    int key;
    // A full lean up gives no DIK_UP, and -16000, about half way, is too little for DIK_LEFT.
    bool down;
  } leans[] = {
      {-32768, 0, DIK_LEFT, true}, {32767, 0, DIK_RIGHT, true}, {0, 32767, DIK_DOWN, true},
      {0, -32768, DIK_UP, false},  {-16000, 0, DIK_LEFT, false},
  };
  for (const auto& lean : leans) {
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, lean.x);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, lean.y);
    SDL_JoystickUpdate();
    ASSERT_TRUE(pads.Read(&state, true));
    // The lean of -32768 has no positive counterpart in 16 bits, so the state has to hold it as
    // -32767 or above.
    EXPECT_GE(state.leftX, -32767);
    EXPECT_EQ(KeyDown(state, lean.key), lean.down) << lean.x << "," << lean.y;
  }

  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
  Pump(pads);
  EXPECT_FALSE(pads.Connected()) << "a removed pad is closed";
  EXPECT_FALSE(pads.Read(&state, true));
}

}  // namespace
