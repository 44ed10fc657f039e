#ifndef QK_GAME_LAYOUT_H
#define QK_GAME_LAYOUT_H

// Where the game is drawn: the picture's size, the well's place on it and a cell's side,
// in pixels. The rules count drops in pixels too.
constexpr int PictureWidth = 255;
constexpr int PictureHeight = 495;
constexpr int WellOriginX = 20;
constexpr int WellOriginY = 100;
constexpr int CellSize = 30;

#endif
