/*
 * Turns the game's state into one keyboard snapshot a frame, from a queue of taps, the key now
 * held and one countdown shared by holds and pauses. A new piece replaces the queue with a fresh
 * plan, and arriving at the title or at game over replaces it with F1.
 */
#include "tests/link/skilled_player.h"

#include <cstring>

#include "input/keyboard.h"
#include "tests/soak/placement.h"

SkilledPlayer::SkilledPlayer(uint64_t seed)
    : random(seed), heldKey(0), framesLeft(0), lastState(GameOver), lastBottomRow(0) {}

// A practised hand's rhythm: mostly frames frames, now and then one more or one less.
int SkilledPlayer::Steady(int frames) {
  // Rolls 0 to 5 keep the count, 6 and 7 shorten it, 8 and 9 lengthen it.
  const int roll = random.Below(10);
  return roll < 6 ? frames : roll < 8 ? frames - 1 : frames + 1;
}

void SkilledPlayer::Plan(const Game& game) {
  const Placement placement = ChoosePlacement(game, random);
  keys.clear();
  for (int i = 0; i < placement.turns; ++i) keys.push_back(DIK_UP);
  const int column = game.piece->GetColumn(0);
  for (int i = column; i < placement.column; ++i) keys.push_back(DIK_RIGHT);
  for (int i = column; i > placement.column; --i) keys.push_back(DIK_LEFT);
  keys.push_back(DIK_SPACE);
  heldKey = 0;
  framesLeft = random.Between(8, 24);  // looking at the piece
}

void SkilledPlayer::NextSnapshot(const Game& game, uint8_t snapshot[256]) {
  std::memset(snapshot, 0, 256);
  const bool newPiece =
      game.state == Falling && (lastState != Falling || game.piece->GetRow(0) < lastBottomRow);
  const bool betweenGames = (game.state == Title || game.state == GameOver) && lastState != game.state;
  lastState = game.state;
  lastBottomRow = game.piece != nullptr ? game.piece->GetRow(0) : 0;
  if (newPiece) Plan(game);
  if (betweenGames) {
    keys.assign(1, DIK_F1);
    heldKey = 0;
    framesLeft = random.Between(60, 180);
  }
  // The frame that sets a countdown comes on top of it: with framesLeft at 4 the key is down for 5
  // frames.
  if (framesLeft > 0) {
    --framesLeft;
  } else if (heldKey != 0) {
    heldKey = 0;
    framesLeft = Steady(3);
  } else if (!keys.empty()) {
    heldKey = keys.front();
    keys.pop_front();
    // Shorter than the key's repeat, so that one tap is one move.
    framesLeft = Steady(4);
  }
  if (heldKey != 0) snapshot[heldKey] = 0x80;
}
