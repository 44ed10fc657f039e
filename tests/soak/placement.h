#ifndef QK_TESTS_SOAK_PLACEMENT_H
#define QK_TESTS_SOAK_PLACEMENT_H

#include "game/game.h"
#include "tests/soak/soak_random.h"

struct Placement {
  int column;
  int turns;  // rotations, 0 to 2
};

// A greedy choice for the steering player: the column and rotation whose landing clears
// the most cells, then leaves the lowest stack.
Placement ChoosePlacement(const Game& game, SoakRandom& random);

#endif
