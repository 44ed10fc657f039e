#ifndef QK_GAME_GAME_H
#define QK_GAME_GAME_H

#include "game/board.h"
#include "game/cell_list.h"
#include "platform/system.h"
#include "game/high_score_record.h"
#include "game/piece.h"
#include "game/random.h"
#include "platform/platform_types.h"

class Keyboard;
struct PictureCounters;

// Frames of play from one level to the next; the fall interval at level 1, in frames per
// row, and how much shorter it gets at each level.
constexpr int FramesPerLevel = 3750;
constexpr int StartingFallInterval = 50;
constexpr int FallIntervalStep = 5;

enum GameState : int { Title = 1, Falling = 2, Dropping = 3, Clearing = 4, GameOver = 5 };

// One game after another: title, play, drop and clear animations, scoring and the record.
// The fields are public because the composition of its picture and the tests read them.
// A game is a value: its copy owns copies of everything a frame can change, so a copy can be
// stepped ahead without touching the original. It is copied only by construction.
class Game {
 public:
  Game(WindowHandle window, InstanceHandle instance, int originX, int originY);
  Game(const Game& other);
  ~Game();
  Game& operator=(const Game&) = delete;

  // The best record from the record file, which is made when none exists.
  void LoadRecord(System& system);
  void Reset();
  // One frame with the keys as the tracker has them; the system only for the end of a game.
  void Step(const Keyboard& keys, System& system);

  void AdvanceLevelTimer();
  void HandleFallingKeys(const Keyboard& keys);
  void HandleNextPieceKeys(const Keyboard& keys);
  void EnsureNextPiece();
  void StepDropping();
  void LockPiece();
  void StepClearing();
  void SettleOverflow();
  void AddScore(int chain);
  bool OfferRecord(System& system);

  Piece* piece;
  Piece* nextPiece;
  Board* board;
  CellList* clearSet;
  int originX;
  int originY;
  GameState state;
  int dropPhase;
  int dropTargetRow;
  int dropOffsetY;
  int clearPhase;
  int chain;
  int fallInterval;
  int levelTimer;
  int maxChain;
  int score;
  int level;
  // Frames toward the next timed fall; frames within the current clear phase (0 to 5).
  int fallCounter;
  int clearTick;
  // Every game is seeded with 0, so all games deal the same pieces.
  Random random;
  HighScoreRecord bestRecord;
  WindowHandle window;
  InstanceHandle instance;
};

class FrameInput;
struct World;

// The per-frame update of a world: read its keyboard through system (or take the frame
// input's keys; null: the keyboard device alone), act on Escape, step the game. The picture's counters step
// later, when the frame reaches its drawing (a frame the display cannot take leaves them).
// False when the frame input has no frame to run (a watched recording has ended): nothing
// changed.
bool MoveSprite(World& world, FrameInput* input, System& system);
// The rules' part of a frame once the keys are read: Escape, then the game.
void StepRules(Game& game, const Keyboard& keys, System& system);
// A whole frame that is drawn: the rules, then the picture's counters.
void StepGame(Game& game, const Keyboard& keys, PictureCounters& counters, System& system);
void HandleGlobalKeys(Game& game, const Keyboard& keys, System& system);
// The menu's start command, from the window, unless the frame input ignores it.
void OnStartCommand(Game& game, FrameInput* input);
// What the start command does: a new game on the title screen.
void ApplyStartCommand(Game& game);

#endif
