/*
 * Runs the rules' part of one frame: refresh the keys, act on Escape, then step the game. When a
 * frame input is given, it supplies the keys, stands between the game and the name dialog, and is
 * told once the step is done.
 */
#include "game/frame_input.h"
#include "game/game.h"
#include "game/picture_counters.h"
#include "game/world.h"
#include "input/keyboard.h"

namespace {

// The frame's system, with the name dialog going through the frame's input, which may
// answer it from a recording or write its answer down.
class DialogThroughInput final : public ForwardingSystem {
 public:
  DialogThroughInput(System& system, FrameInput& input) : ForwardingSystem(system), input(input) {}
  intptr_t ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) override {
    return input.ShowNameDialog(inner, instance, owner, name);
  }

 private:
  FrameInput& input;
};

}  // namespace

bool MoveSprite(World& world, FrameInput* input, System& system) {
  if (input == nullptr) {
    world.keyboard.UpdateInputState(system);
    StepRules(world.game, world.keyboard, system);
    return true;
  }
  // A false return leaves before the step, so neither the rules nor FrameStepped run for this
  // frame.
  if (!input->UpdateKeyboard(world, system)) return false;
  DialogThroughInput frameSystem(system, *input);
  StepRules(world.game, world.keyboard, frameSystem);
  input->FrameStepped(world.game);
  return true;
}

void StepRules(Game& game, const Keyboard& keys, System& system) {
  HandleGlobalKeys(game, keys, system);
  game.Step(keys, system);
}

void StepGame(Game& game, const Keyboard& keys, PictureCounters& counters, System& system) {
  StepRules(game, keys, system);
  counters.Step(game);
}

void HandleGlobalKeys(Game& game, const Keyboard& keys, System& system) {
  if (keys.GetState(DIK_ESCAPE) != Pressed) return;
  if (game.state == Title || game.state == GameOver) {
    system.RequestClose(game.window);
  } else {
    // Reset leaves the state at Falling, so Title has to be set after it. StepRules goes on to
    // game.Step in the same frame, which then already sees the title screen.
    game.Reset();
    game.state = Title;
  }
}

void OnStartCommand(Game& game, FrameInput* input) {
  if (input != nullptr && !input->StartCommandChosen(game)) return;
  ApplyStartCommand(game);
}

void ApplyStartCommand(Game& game) {
  if (game.state == Title) game.Reset();
}
