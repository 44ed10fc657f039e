#ifndef QK_GAME_RANDOM_H
#define QK_GAME_RANDOM_H

#include <cstdint>

// The game's generator, a value: its whole state is the one number, and a copy goes on
// where the original stood.
class Random {
 public:
  explicit Random(uint32_t seed = 0) : state(seed) {}
  int Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  }
  uint32_t State() const { return state; }

 private:
  uint32_t state;
};

#endif
