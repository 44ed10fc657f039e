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

// One of the sixteen sprites: where it is kept, the bitmap it is made from, and whether
// black is transparent in it.
struct AssetSprite {
  Sprite** sprite;
  WORD bitmapId;
  bool colourKeyed;
};
constexpr int assetSpriteCount = 16;
// In the order they are made, released and reloaded.
extern const AssetSprite assetSprites[assetSpriteCount];

HRESULT InitDirectDraw(HWND window, HINSTANCE instance, int width, int height);
void ReleaseAssets();
HRESULT ReloadSprites();

#endif
