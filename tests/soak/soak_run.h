#ifndef QK_TESTS_SOAK_SOAK_RUN_H
#define QK_TESTS_SOAK_SOAK_RUN_H

#include <cstdint>
#include <memory>
#include <string>

#include "game/high_score_record.h"
#include "game/world.h"
#include "tests/game/test_system.h"
#include "tests/soak/random_player.h"

struct SoakFigures {
  int64_t frames;
  int64_t games;           // started from the title
  int64_t gamesOver;
  int64_t gamesAbandoned;  // Escape during play
  int64_t closeRequests;   // each one restarts the program
  int64_t dialogs;
  int64_t recordsSaved;
  int longestChain;
  int highestScore;
  int highestLevel;
};

// A world's keyboard and game, driven frame by frame as the main loop drives them,
// with the random player's snapshot in place of the device read. The record file is
// read and written in the working directory.
class SoakRun {
 public:
  explicit SoakRun(uint64_t seed);
  ~SoakRun();
  SoakRun(const SoakRun&) = delete;
  SoakRun& operator=(const SoakRun&) = delete;

  // Plays this many frames; false, with the reason and the state, at the first broken rule.
  bool Play(int64_t frames, std::string* failure);

  TestSystem system;  // the soak system, for the run
  SoakFigures figures;

 private:
  bool PlayFrame(std::string* why);
  // The program closed: a new world's game loads the record as at start-up; now
  // and then the record file is gone, as for a new player.
  bool Restart(std::string* why);
  bool CheckRecordFile(std::string* why) const;
  std::string Describe() const;

  // A new world as the program starts, its game loading the record.
  void StartWorld();

  std::unique_ptr<World> world;
  Game* game = nullptr;
  Keyboard* keyboard = nullptr;
  RandomPlayer player;
  int64_t playFrames;      // frames of the current game in which the level timer ran
  bool played;             // a game was started since the program started
  bool closing;
  HighScoreRecord savedRecord;  // what the record file must hold
};

#endif
