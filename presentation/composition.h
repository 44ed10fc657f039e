#ifndef QK_PRESENTATION_COMPOSITION_H
#define QK_PRESENTATION_COMPOSITION_H

#include "presentation/frame_picture.h"

class Game;

// The picture of the game's current frame. Every frame is composed, drawn or not, so that
// the drawing's own counters below keep their pace.
void ComposeFrame(const Game& game, FramePicture& picture);

// Pieces of pictures that the screens share.
void AddGauge(FramePicture& picture, int x, int y, int width, int height, int filled);
void AddNumber(FramePicture& picture, int x, int y, int value);
// The score shown climbs by ten a frame toward the score, and drops only to 0.
void AddRollingScore(FramePicture& picture, int x, int y, int score);

// The drawing's own memory between frames.
extern int titleBlinkTick;   // position in the title prompt's blink cycle, 1 to 59
extern int levelFlashTick;   // position in the well frame's level-up blink; 0 when none runs
extern int lastDrawnLevel;   // the level the last play frame saw
extern int shownScore;       // what the rolling score counter showed last

#endif
