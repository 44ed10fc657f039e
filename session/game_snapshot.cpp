/*
 * Copies the running game, the keyboard tracker and four drawing counters into plain members and
 * writes them back. Take must run before Restore, which leaves the snapshot as it is and so can be
 * repeated. Both work on the program's global game and keyboard, and a value added to one method
 * must be added to the other.
 */
#include "session/game_snapshot.h"

#include <cstring>

#include "game/game.h"
#include "game/random.h"
#include "input/keyboard.h"
#include "presentation/composition.h"

GameSnapshot::GameSnapshot()
    : numbers(),
      board(),
      piece(Board::Columns(), Board::Rows()),
      hasNextPiece(false),
      nextPiece(Board::Columns(), Board::Rows()),
      record(),
      fallCounter(0),
      clearTick(0),
      randomState(0),
      snapshot(),
      keyStates(),
      holdCounts(),
      titleBlinkTick(0),
      levelFlashTick(0),
      lastDrawnLevel(0),
      shownScore(0) {}

void GameSnapshot::Take() {
  // Filled by position, so the order must match GameNumbers: two ints swapped would still compile
  // and mix up their values.
  numbers = {game->state,        game->dropPhase,  game->dropTargetRow, game->dropOffsetY,
             game->clearPhase,   game->chain,      game->fallInterval,  game->levelTimer,
             game->maxChain,     game->score,      game->level};
  board = *game->board;
  piece = *game->piece;
  hasNextPiece = game->nextPiece != nullptr;
  if (hasNextPiece) nextPiece = *game->nextPiece;
  // Emptied first, so that a second Take does not add to the cells of the one before.
  clearSet.clear();
  // The walk runs strictly between head and tail, so neither end node is copied.
  for (const CellNode* node = game->clearSet->head->next; node != game->clearSet->tail; node = node->next) {
    clearSet.push_back(*node);
  }
  record = game->bestRecord;
  fallCounter = game->fallCounter;
  clearTick = game->clearTick;
  randomState = game->random.State();
  std::memcpy(snapshot, keyboard->snapshot, sizeof snapshot);
  for (int key = 0; key < 256; ++key) keyStates[key] = keyboard->states[key];
  std::memcpy(holdCounts, keyboard->holdCounts, sizeof holdCounts);
  titleBlinkTick = ::titleBlinkTick;
  levelFlashTick = ::levelFlashTick;
  lastDrawnLevel = ::lastDrawnLevel;
  shownScore = ::shownScore;
}

void GameSnapshot::Restore() const {
  game->state = static_cast<GameState>(numbers.state);
  game->dropPhase = numbers.dropPhase;
  game->dropTargetRow = numbers.dropTargetRow;
  game->dropOffsetY = numbers.dropOffsetY;
  game->clearPhase = numbers.clearPhase;
  game->chain = numbers.chain;
  game->fallInterval = numbers.fallInterval;
  game->levelTimer = numbers.levelTimer;
  game->maxChain = numbers.maxChain;
  game->score = numbers.score;
  game->level = numbers.level;
  *game->board = board;
  *game->piece = piece;
  // The game may have gained or lost its next piece since Take: a missing one is made anew, an
  // extra one is deleted and its pointer nulled, as null is how Take tells there is none.
  if (hasNextPiece) {
    if (game->nextPiece == nullptr) game->nextPiece = new Piece(Board::Columns(), Board::Rows());
    *game->nextPiece = nextPiece;
  } else {
    delete game->nextPiece;
    game->nextPiece = nullptr;
  }
  // The list adds at its front: the last node first keeps the order.
  game->clearSet->Clear();
  for (auto node = clearSet.rbegin(); node != clearSet.rend(); ++node) {
    game->clearSet->AddUnique(node->column, node->row, node->color);
  }
  game->bestRecord = record;
  game->fallCounter = fallCounter;
  game->clearTick = clearTick;
  game->random = Random(randomState);
  std::memcpy(keyboard->snapshot, snapshot, sizeof snapshot);
  // One by one with a cast, since the snapshot keeps as int what the tracker keeps as KeyState.
  for (int key = 0; key < 256; ++key) keyboard->states[key] = static_cast<KeyState>(keyStates[key]);
  std::memcpy(keyboard->holdCounts, holdCounts, sizeof holdCounts);
  ::titleBlinkTick = titleBlinkTick;
  ::levelFlashTick = levelFlashTick;
  ::lastDrawnLevel = lastDrawnLevel;
  ::shownScore = shownScore;
}
