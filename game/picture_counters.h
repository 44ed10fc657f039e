#ifndef QK_GAME_PICTURE_COUNTERS_H
#define QK_GAME_PICTURE_COUNTERS_H

class Game;

// What the picture shows that the rules do not keep: the title prompt's blink, the well
// frame's flash after a level-up and the rolling score. They belong to the drawing: they step
// once for each frame that reaches it (a frame the display cannot take leaves them), after
// the game's step and before the picture is composed, so that a frame's picture is a
// function of the game and these and can be composed any number of times.
struct PictureCounters {
  // Into the frame the game now stands in.
  void Step(const Game& game);
  // The score shown climbs by ten a frame toward the score, and drops only to 0.
  void RollScore(int score);

  int titleBlinkTick = 1;   // the title prompt's next place in its blink cycle, 1 to 59
  int levelFlashTick = 0;   // the well frame's next place in its level-up blink; 0 when none runs
  int lastDrawnLevel = 1;   // the level the last play frame saw
  int shownScore = 0;       // what the rolling score shows
  bool promptLit = true;    // the title prompt is in this frame's picture
  bool wellFrameLit = true; // the well's frame is in this frame's picture
};

#endif
