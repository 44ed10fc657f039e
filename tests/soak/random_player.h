#ifndef QK_TESTS_SOAK_RANDOM_PLAYER_H
#define QK_TESTS_SOAK_RANDOM_PLAYER_H

#include <cstdint>

#include "game/game.h"
#include "tests/soak/placement.h"
#include "tests/soak/soak_random.h"

// A player hammering the game's keys at random: each key is held for a random stretch,
// from a one-frame tap to several seconds, so that presses, repeats, holds across state
// changes and release-then-press happen. F1 comes often on the title, Escape and a stray
// F1 during play rarely. Every game gets a temperament of its own, from frantic hard
// drops to slow play that lets the level climb.
class RandomPlayer {
 public:
  explicit RandomPlayer(uint64_t seed);

  // The snapshot for the next frame, given the game as it is before it.
  void NextSnapshot(const Game& game, uint8_t snapshot[256]);
  void ChooseTemperament();
  // Lets go of every key, as while the program restarts.
  void LetGo();

  static constexpr int KeyCount = 11;

 private:
  int PressOdds(int key, const Game& game) const;
  int SteeringOdds(int key, const Game& game) const;
  void FollowPiece(const Game& game);
  int HoldLength();

  SoakRandom random;
  int framesLeft[KeyCount];
  bool wasDown[KeyCount];
  int moveOdds;
  int turnOdds;
  int softDropOdds;
  int hardDropOdds;
  bool steers;
  Placement plan;
  GameState lastState;
  int lastBottomRow;
};

#endif
