#ifndef QK_GAME_HIGH_SCORE_RECORD_H
#define QK_GAME_HIGH_SCORE_RECORD_H

#include <cstddef>
#include <cstdint>

// The best result, byte for byte as it lies in the record file (little-endian integers).
struct HighScoreRecord {
  char name[24];     // ANSI, NUL-terminated when shorter than 24 bytes
  int32_t level;     // 0: no record yet
  int32_t score;
  int32_t maxChain;
};

static_assert(sizeof(HighScoreRecord) == 36, "the record file holds exactly 36 bytes");
static_assert(offsetof(HighScoreRecord, name) == 0, "record layout");
static_assert(offsetof(HighScoreRecord, level) == 24, "record layout");
static_assert(offsetof(HighScoreRecord, score) == 28, "record layout");
static_assert(offsetof(HighScoreRecord, maxChain) == 32, "record layout");

constexpr const char* RecordFileName = "QuorlenixKavo.Dat";

#endif
