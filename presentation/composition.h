#ifndef QK_PRESENTATION_COMPOSITION_H
#define QK_PRESENTATION_COMPOSITION_H

#include "game/picture_counters.h"
#include "presentation/frame_picture.h"

class Game;

// The picture of the game's current frame, with the counters stepped into it. It changes
// nothing, so a frame may be composed any number of times or not at all.
void ComposeFrame(const Game& game, const PictureCounters& counters, FramePicture& picture);

// Pieces of pictures that the screens share.
void AddGauge(FramePicture& picture, int x, int y, int width, int height, int filled);
void AddNumber(FramePicture& picture, int x, int y, int value);

#endif
