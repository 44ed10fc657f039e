#ifndef QK_GAME_RANDOM_H
#define QK_GAME_RANDOM_H

#include <cstdint>

// The program's one generator; every game is seeded with 0, so all games deal the same pieces.
void SeedRandom(uint32_t seed);
int NextRandom();
// The generator's whole state: seeding with it goes on where it stood.
uint32_t RandomState();

#endif
