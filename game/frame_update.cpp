#include "game/frame_input.h"
#include "game/game.h"
#include "game/picture_counters.h"
#include "game/world.h"
#include "input/keyboard.h"

namespace {

// The platform's system, with the name dialog going through the frame's input.
class FrameSystem final : public GameSystem {
 public:
  explicit FrameSystem(FrameInput* input) : input(input) {}
  uint32_t Milliseconds() override { return platformSystem.Milliseconds(); }
  void Sleep(uint32_t duration) override { platformSystem.Sleep(duration); }
  intptr_t ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) override {
    if (input == nullptr) return platformSystem.ShowNameDialog(instance, owner, name);
    return input->ShowNameDialog(platformSystem, instance, owner, name);
  }
  void SaveRecord(const HighScoreRecord& record) override { platformSystem.SaveRecord(record); }
  void RequestClose(WindowHandle window) override { platformSystem.RequestClose(window); }

 private:
  FrameInput* input;
  PlatformSystem platformSystem;
};

}  // namespace

bool MoveSprite(World& world, FrameInput* input) {
  if (input == nullptr) {
    world.keyboard.UpdateInputState();
  } else if (!input->UpdateKeyboard(world)) {
    return false;
  }
  FrameSystem system(input);
  StepRules(world.game, world.keyboard, system);
  if (input != nullptr) input->FrameStepped(world.game);
  return true;
}

void StepRules(Game& game, const Keyboard& keys, GameSystem& system) {
  HandleGlobalKeys(game, keys, system);
  game.Step(keys, system);
}

void StepGame(Game& game, const Keyboard& keys, PictureCounters& counters, GameSystem& system) {
  StepRules(game, keys, system);
  counters.Step(game);
}

void HandleGlobalKeys(Game& game, const Keyboard& keys, GameSystem& system) {
  if (keys.GetState(DIK_ESCAPE) != Pressed) return;
  if (game.state == Title || game.state == GameOver) {
    system.RequestClose(game.window);
  } else {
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
