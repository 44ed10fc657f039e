// long_game --minutes M [--seed S] [--games N]: writes a recording to stdout of N games (1
// by default) played by a small deterministic player: each piece steered to the greedy
// placement of the soak's player, then dropped, until the game has run M minutes of frames;
// then every piece is dropped at once until the game is over. A seed changes the player's
// choice among equal placements, so that different seeds give different games. Every game
// that beats the record answers the name dialog with "Robot".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "game/frame_input.h"
#include "game/game.h"
#include "game/layout.h"
#include "game/world.h"
#include "input/keyboard.h"
#include "tests/game/test_system.h"
#include "recording/recording_writer.h"
#include "tests/soak/placement.h"
#include "tests/soak/soak_random.h"

namespace {

uint32_t clock = 0;
uint32_t Now() { return clock; }
void Sleep(uint32_t duration) { clock += duration; }
std::FILE* NoFile(const char*) { return nullptr; }
bool NoReplace(const char*, const char*) { return false; }
bool answered = false;
intptr_t AnswerRobot(InstanceHandle, WindowHandle, char name[NameLimit + 1]) {
  std::strcpy(name, "Robot");
  answered = true;
  return 1;
}

class Player final : public FrameInput {
 public:
  Player(RecordingWriter& writer, long long framesPerGame, int games, uint64_t seed)
      : writer(writer), framesPerGame(framesPerGame), gamesLeft(games), random(seed) {}

  bool UpdateKeyboard(World& world, System&) override {
    game = &world.game;
    keyboard = &world.keyboard;
    if (gamesLeft == 0) return false;
    uint8_t snapshot[256] = {};
    Choose(snapshot);
    writer.AddFrame(snapshot);
    world.keyboard.UpdateFromSnapshot(snapshot);
    stateBefore = game->state;
    return true;
  }

  void FrameStepped(const Game& stepped) override {
    if (answered) writer.AddDialogAnswer(DialogAnswer{1, "Robot"});
    answered = false;
    if (stateBefore == GameOver && stepped.state == Title) --gamesLeft;
  }

  bool StartCommandChosen(const Game&) override { return false; }

 private:
  void Tap(uint8_t snapshot[256], int key) {
    if (keyboard->IsKeyDown(key)) return;  // up for a frame between taps
    snapshot[key] = 0x80;
  }

  void Choose(uint8_t snapshot[256]) {
    if (game->state == Title) {
      Tap(snapshot, DIK_F1);
      gameFrames = 0;
      return;
    }
    ++gameFrames;
    if (game->state != Falling) return;
    if (game->piece != steered || game->piece->GetRow(0) < lastRow) {
      steered = game->piece;
      const bool finishing = gameFrames > framesPerGame;
      plan = finishing ? Placement{game->piece->GetColumn(0), 0} : ChoosePlacement(*game, random);
      turnsLeft = plan.turns;
      waited = 0;
    }
    lastRow = game->piece->GetRow(0);
    const int column = game->piece->GetColumn(0);
    if (turnsLeft > 0) {
      if (!keyboard->IsKeyDown(DIK_UP)) --turnsLeft;
      Tap(snapshot, DIK_UP);
    } else if (column > plan.column) {
      Tap(snapshot, DIK_LEFT);
    } else if (column < plan.column) {
      Tap(snapshot, DIK_RIGHT);
    } else if (++waited > 8) {
      Tap(snapshot, DIK_SPACE);
    }
  }

  // The world of the frame being chosen.
  const Game* game = nullptr;
  const Keyboard* keyboard = nullptr;
  RecordingWriter& writer;
  long long framesPerGame;
  int gamesLeft;
  SoakRandom random;
  GameState stateBefore = Title;
  long long gameFrames = 0;
  const Piece* steered = nullptr;
  int lastRow = 0;
  Placement plan{0, 0};
  int turnsLeft = 0;
  int waited = 0;
};

}  // namespace

int main(int argc, char** argv) {
  double minutes = 1;
  uint64_t seed = 1;
  int games = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--minutes") == 0) {
      minutes = std::atof(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--seed") == 0) {
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (std::strcmp(argv[i], "--games") == 0) {
      games = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: long_game --minutes M [--seed S] [--games N]\n");
      return 2;
    }
  }
  TestSystem system;
  system.milliseconds = Now;
  system.sleepMilliseconds = Sleep;
  system.showNameDialog = AnswerRobot;
  system.openForReading = NoFile;
  system.createNewFile = NoFile;
  system.openForWriting = NoFile;
  system.replaceFile = NoReplace;
  World world(nullptr, nullptr, WellOriginX, WellOriginY);
  RecordingWriter writer(std::cout);
  writer.WriteHeader(world.game.bestRecord);
  // 62.5 frames a second.
  Player player(writer, static_cast<long long>(minutes * 60 * 62.5), games, seed);
  while (MoveSprite(world, &player, system)) {
  }
  writer.Flush();
  return 0;
}
