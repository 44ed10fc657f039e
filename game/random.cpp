/*
 * A linear congruential generator, wrapping at 32 bits, that returns 0 to 32767; seed 0 gives 38
 * first.
 */
#include "game/random.h"

namespace {
uint32_t randomState = 0;
}

void SeedRandom(uint32_t seed) { randomState = seed; }

uint32_t RandomState() { return randomState; }

int NextRandom() {
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int>((randomState >> 16) & 0x7FFF);
}
