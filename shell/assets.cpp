#include "shell/assets.h"

#include "display/display_device.h"
#include "display/sprite.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "resources/resource_ids.h"
#include "shell/error_box.h"
#include "shell/main_loop.h"
#include "shell/program_system.h"

DisplayDevice* display = nullptr;
Sprite* blockSprites[5] = {};
Sprite* nextSprites[5] = {};
Sprite* flashSprites[5] = {};
Sprite* clearSprite = nullptr;

Sprite** const spriteSlots[SpriteCount] = {
    &blockSprites[0], &nextSprites[0], &flashSprites[0], &blockSprites[1], &nextSprites[1], &flashSprites[1],
    &blockSprites[2], &nextSprites[2], &flashSprites[2], &blockSprites[3], &nextSprites[3], &flashSprites[3],
    &blockSprites[4], &nextSprites[4], &flashSprites[4], &clearSprite,
};

namespace {

constexpr WORD paletteBitmapId = IDB_PALETTE_SOURCE;
constexpr COLORREF transparentColour = 0x00000000;

BitmapName Bitmap(WORD id) { return MAKEINTRESOURCEA(id); }

// The palette goes onto the primary surface, which keeps its own reference.
HRESULT LoadAndApplyPalette() {
  IDirectDrawPalette* palette = nullptr;
  HRESULT result = display->LoadBitmapPalette(&palette, Bitmap(paletteBitmapId));
  if (FAILED(result)) return result;
  display->ApplyPalette(palette);
  palette->Release();
  return S_OK;
}

template <typename T>
void Destroy(T*& object) {
  if (object == nullptr) return;
  delete object;
  object = nullptr;
}

}  // namespace

HRESULT InitDirectDraw(HWND window, HINSTANCE instance, int width, int height) {
  // Stored before creation so that a half-made device can still be released,
  // and so that the window's move and size messages reach it meanwhile.
  display = new DisplayDevice();
  display->scale = windowScale;

  HRESULT result = display->CreateWindowedDisplay(window, width, height);
  if (FAILED(result)) return ShowErrorCode(window, "CreateWindowedDisplay Failed.", result);

  result = LoadAndApplyPalette();
  if (FAILED(result)) return ShowErrorCode(window, "CreatePaletterFromBitmap Failed.", result);

  for (int i = 0; i < SpriteCount; ++i) {
    result = display->LoadSprite(spriteSlots[i], Bitmap(spriteTable[i].bitmapId), CellSize, CellSize);
    if (FAILED(result)) return result;
  }
  for (int i = 0; i < SpriteCount; ++i) {
    if (!spriteTable[i].colourKeyed) continue;
    result = (*spriteSlots[i])->ApplyColorKey(transparentColour);
    if (FAILED(result)) return result;
  }

  if (assetKeyboard == nullptr) return S_OK;
  // Bound to the window the set is made for, as the set always made its keyboard.
  assetKeyboard->window = window;
  assetKeyboard->instance = instance;
  result = assetKeyboard->Open(*programSystem);
  if (FAILED(result)) return result;
  return S_OK;
}

void ReleaseAssets() {
  // Sprites first: their surfaces belong to the display's DirectDraw object.
  for (Sprite** slot : spriteSlots) Destroy(*slot);
  Destroy(display);
  if (assetKeyboard != nullptr) assetKeyboard->Close();
}

HRESULT ReloadSprites() {
  HRESULT result = display->DirectDrawObject()->RestoreAllSurfaces();
  if (FAILED(result)) return result;

  result = LoadAndApplyPalette();
  if (FAILED(result)) return result;

  for (int i = 0; i < SpriteCount; ++i) {
    result = (*spriteSlots[i])->RestorePicture(Bitmap(spriteTable[i].bitmapId), CellSize, CellSize);
    if (FAILED(result)) return result;
  }
  return S_OK;
}
