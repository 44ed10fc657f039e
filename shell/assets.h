#ifndef QK_SHELL_ASSETS_H
#define QK_SHELL_ASSETS_H

#include <windows.h>

#include "presentation/sprite_table.h"

class DisplayDevice;
class Sprite;

// The display and everything that hangs on it. The keyboard, also part of the set, is the
// program session's (assetKeyboard in shell/main_loop.h).
extern DisplayDevice* display;
extern Sprite* blockSprites[5];
extern Sprite* nextSprites[5];
extern Sprite* flashSprites[5];
extern Sprite* clearSprite;

// Where each entry of the sprite table is kept, in the table's order.
extern Sprite** const spriteSlots[SpriteCount];

HRESULT InitDirectDraw(HWND window, HINSTANCE instance, int width, int height);
void ReleaseAssets();
HRESULT ReloadSprites();

#endif
