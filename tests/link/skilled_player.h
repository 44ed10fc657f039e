#ifndef QK_TESTS_LINK_SKILLED_PLAYER_H
#define QK_TESTS_LINK_SKILLED_PLAYER_H

#include <cstdint>
#include <deque>

#include "game/game.h"
#include "tests/soak/soak_random.h"

// A steady player, as a person who plays well would press the keys: a moment to look at
// each new piece, then a tap for each turn and each column (held a few frames, a few
// frames apart, in a steady rhythm) toward the soak's greedy placement, and a hard drop. On the title and
// after a game it waits a little and presses F1. The same seed gives the same game.
class SkilledPlayer {
 public:
  explicit SkilledPlayer(uint64_t seed);
  // The snapshot for the next frame, given the game as it is before it.
  void NextSnapshot(const Game& game, uint8_t snapshot[256]);

 private:
  void Plan(const Game& game);
  int Steady(int frames);

  SoakRandom random;
  std::deque<int> keys;  // the taps still to come for this piece
  int heldKey;
  int framesLeft;        // of the key held, or of the wait before the next tap
  GameState lastState;  // at first not the title's, so that the title's wait begins
  int lastBottomRow;
};

#endif
