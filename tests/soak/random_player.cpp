/*
 * Turns random choices into 256-byte keyboard snapshots, one for each frame. For every bound key
 * NextSnapshot either runs down a hold or may start one, with odds that PressOdds takes from the
 * game's state and the current temperament. While a piece falls, a steering player follows a plan
 * from ChoosePlacement instead, which FollowPiece has to renew before the odds are read.
 */
#include "tests/soak/random_player.h"

#include <cstring>

#include "input/keyboard.h"

namespace {

enum PlayerKey { Left, Numpad4, Right, Numpad6, Down, Numpad2, Rotate, Numpad8, Space, F1, Escape };

// Indexed by PlayerKey, so both lists must keep the same order and KeyCount must match their
// length.
constexpr int ScanCodes[RandomPlayer::KeyCount] = {DIK_LEFT,    DIK_NUMPAD4, DIK_RIGHT, DIK_NUMPAD6,
                                                    DIK_DOWN,    DIK_NUMPAD2, DIK_UP,    DIK_NUMPAD8,
                                                    DIK_SPACE,   DIK_F1,      DIK_ESCAPE};

bool IsBound(int code) {
  for (int bound : ScanCodes) {
    if (bound == code) return true;
  }
  return false;
}

}  // namespace

RandomPlayer::RandomPlayer(uint64_t seed)
    : random(seed),
      framesLeft(),
      wasDown(),
      moveOdds(20),
      turnOdds(40),
      softDropOdds(100),
      hardDropOdds(100),
      steers(false),
      plan{0, 0},
      lastState(Title),
      lastBottomRow(0) {}

void RandomPlayer::ChooseTemperament() {
  static constexpr int MoveChoices[] = {8, 30, 150};
  static constexpr int TurnChoices[] = {10, 60, 300};
  static constexpr int SoftDropChoices[] = {0, 40, 400};
  static constexpr int HardDropChoices[] = {0, 12, 60, 400, 3000};
  moveOdds = MoveChoices[random.Below(3)];
  turnOdds = TurnChoices[random.Below(3)];
  softDropOdds = SoftDropChoices[random.Below(3)];
  hardDropOdds = HardDropChoices[random.Below(5)];
  steers = random.OneIn(5);
}

void RandomPlayer::LetGo() {
  for (int& left : framesLeft) left = 0;
}

// One in how many frames a key that is up goes down; 0 never.
int RandomPlayer::PressOdds(int key, const Game& game) const {
  const bool onTitle = game.state == Title;
  // F1 and Escape keep their ordinary odds, so steered games can be interrupted too.
  if (steers && game.state == Falling && key != F1 && key != Escape) return SteeringOdds(key, game);
  switch (key) {
    case F1: return onTitle ? 6 : 5000;
    case Escape: return onTitle ? 60 : 40000;
    case Space: return onTitle ? 50 : hardDropOdds;
    case Down:
    case Numpad2: return onTitle ? 50 : softDropOdds;
    case Rotate:
    case Numpad8: return onTitle ? 50 : turnOdds;
    default: return onTitle ? 50 : moveOdds;
  }
}

// Taps toward the planned column and turns, then drops there.
int RandomPlayer::SteeringOdds(int key, const Game& game) const {
  const int column = game.piece->GetColumn(0);
  // plan.turns counts the rotations still to press, not the total, so zero means the turning is
  // done.
  const bool placed = column == plan.column && plan.turns == 0;
  switch (key) {
    case Left: return column > plan.column ? 1 : 0;
    case Right: return column < plan.column ? 1 : 0;
    case Rotate: return plan.turns > 0 ? 1 : 0;
    case Space: return placed ? hardDropOdds : 0;
    case Down: return placed ? softDropOdds : 0;
    // The numpad twins start no press while steering, so a planned step is not made twice.
    default: return 0;
  }
}

// A new plan for every piece that comes under control.
void RandomPlayer::FollowPiece(const Game& game) {
  // A bottom row higher up than last time, say 9 and then -1, means a new piece took over although
  // the state was Falling both times.
  if (game.state == Falling && (lastState != Falling || game.piece->GetRow(0) < lastBottomRow)) {
    plan = ChoosePlacement(game, random);
  }
  lastState = game.state;
  lastBottomRow = game.piece->GetRow(0);
}

int RandomPlayer::HoldLength() {
  int kind = random.Below(10);
  if (kind < 6) return random.Between(1, 3);
  if (kind < 9) return random.Between(4, 30);
  return random.Between(31, 240);
}

void RandomPlayer::NextSnapshot(const Game& game, uint8_t snapshot[256]) {
  std::memset(snapshot, 0, 256);
  const bool steering = steers && game.state == Falling;
  if (steers) FollowPiece(game);
  for (int key = 0; key < KeyCount; ++key) {
    // A key stays up for at least one frame between two holds.
    if (framesLeft[key] == 0 && !wasDown[key] && random.OneIn(PressOdds(key, game))) {
      framesLeft[key] = steering ? 1 : HoldLength();
      // Counted when the key goes down, without asking the game whether the piece turned.
      if (steering && key == Rotate) --plan.turns;
    }
    // Set before the countdown, so a hold's last frame still counts as down. The next frame then
    // sees wasDown and cannot start a new hold.
    wasDown[key] = framesLeft[key] > 0;
    if (!wasDown[key]) continue;
    --framesLeft[key];
    // Any byte with bit 7 set means down.
    snapshot[ScanCodes[key]] = static_cast<uint8_t>(0x80 | random.Below(0x80));
  }
  // Keys the game does not bind, and bytes without bit 7, must change nothing.
  if (random.OneIn(30)) {
    int code = random.Below(256);
    if (!IsBound(code)) snapshot[code] = static_cast<uint8_t>(0x80 | random.Below(0x80));
  }
  if (random.OneIn(30)) {
    int code = random.Below(256);
    // Only a zero byte is changed, because overwriting a held key would release it early.
    if (snapshot[code] == 0) snapshot[code] = static_cast<uint8_t>(random.Between(1, 0x7F));
  }
}
