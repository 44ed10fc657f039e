#ifndef QK_SHELL_ASSETS_H
#define QK_SHELL_ASSETS_H

#include <windows.h>

class DisplayDevice;
class Sprite;

// The display and everything that hangs on it. The keyboard, also part of the
// set, is declared with its class in input/keyboard.h.
extern DisplayDevice* display;
extern Sprite* blockSprites[5];
extern Sprite* nextSprites[5];
extern Sprite* flashSprites[5];
extern Sprite* clearSprite;

// Bitmap ids by colour - 1.
extern const WORD blockBitmapIds[5];
extern const WORD nextBitmapIds[5];
extern const WORD flashBitmapIds[5];
extern const WORD clearBitmapId;

HRESULT InitDirectDraw(HWND window, HINSTANCE instance, int width, int height);
void ReleaseAssets();
HRESULT ReloadSprites();

#endif
