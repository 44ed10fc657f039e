/*
 * Steps the title blink or, in play, the level-up flash and rolling score; title frames return
 * before touching the play counters.
 */
#include "game/picture_counters.h"

#include "game/game.h"

namespace {
constexpr int levelBlinkFrames = 20;
constexpr int titleBlinkCycle = 60;
constexpr int titleBlinkVisibleFrames = 30;
}  // namespace

void PictureCounters::Step(const Game& game) {
  if (game.state == Title) {
    promptLit = titleBlinkTick >= 1 && titleBlinkTick <= titleBlinkVisibleFrames;
    ++titleBlinkTick;
    // The prompt is lit for ticks 1 to 30 and dark for 31 to 59.
    if (titleBlinkTick == titleBlinkCycle) titleBlinkTick = 1;
    return;
  }
  if (game.level == 1) {
    lastDrawnLevel = 1;
    levelFlashTick = 0;
  } else if (game.level != lastDrawnLevel) {
    lastDrawnLevel = game.level;
    levelFlashTick = 1;
  }
  wellFrameLit = levelFlashTick == 0;
  if (!wellFrameLit) {
    ++levelFlashTick;
    // Ticks 1 to 19 leave the well frame unlit.
    if (levelFlashTick == levelBlinkFrames) levelFlashTick = 0;
  }
  RollScore(game.score);
}

void PictureCounters::RollScore(int score) {
  if (score == 0) shownScore = 0;
  if (shownScore < score) shownScore += 10;
}
