#ifndef QK_TESTS_SOAK_SOAK_RANDOM_H
#define QK_TESTS_SOAK_SOAK_RANDOM_H

#include <cstdint>

// The soak's own generator (SplitMix64), apart from the game's: the same seed gives the
// same run on every compiler and library.
class SoakRandom {
 public:
  explicit SoakRandom(uint64_t seed) : state(seed) {}

  uint64_t Next() {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // low to high, both included.
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool OneIn(int n) { return n > 0 && Below(n) == 0; }

  uint64_t state;
};

#endif
