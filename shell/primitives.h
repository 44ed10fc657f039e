#ifndef QK_SHELL_PRIMITIVES_H
#define QK_SHELL_PRIMITIVES_H

#include <windows.h>

#include "presentation/frame_picture.h"

class Sprite;

// Text, boxes and sprites on the back buffer of the program's display.
// Each call borrows the back buffer's drawing context and frees every GDI object
// it made before it returns; 0 or a negative code.

HRESULT DrawLabel(const char* text, int x, int y, int height, int width, int weight,
                  COLORREF colour, const char* faceName);
HRESULT FillBox(int x, int y, int width, int height, int penWidth, COLORREF penColour,
                COLORREF brushColour);
// A sprite at (x, y) of the back buffer, with its colour key if it has one.
HRESULT DrawSpriteAt(int x, int y, Sprite* sprite);

// Makes a picture's calls on the back buffer in their order, going on past a failed one as
// a frame does; the result of the last call.
HRESULT DrawPicture(const FramePicture& picture);

#endif
