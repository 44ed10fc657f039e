#include "shell/assets.h"

#include "display/display_device.h"
#include "display/sprite.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "resources/resource_ids.h"
#include "shell/error_box.h"
#include "shell/main_loop.h"

DisplayDevice* display = nullptr;
Sprite* blockSprites[5] = {};
Sprite* nextSprites[5] = {};
Sprite* flashSprites[5] = {};
Sprite* clearSprite = nullptr;

const AssetSprite assetSprites[assetSpriteCount] = {
    {&blockSprites[0], IDB_BLOCK_1, true}, {&nextSprites[0], IDB_NEXT_1, true}, {&flashSprites[0], IDB_FLASH_1, false},
    {&blockSprites[1], IDB_BLOCK_2, true}, {&nextSprites[1], IDB_NEXT_2, true}, {&flashSprites[1], IDB_FLASH_2, false},
    {&blockSprites[2], IDB_BLOCK_3, true}, {&nextSprites[2], IDB_NEXT_3, true}, {&flashSprites[2], IDB_FLASH_3, false},
    {&blockSprites[3], IDB_BLOCK_4, true}, {&nextSprites[3], IDB_NEXT_4, true}, {&flashSprites[3], IDB_FLASH_4, false},
    {&blockSprites[4], IDB_BLOCK_5, true}, {&nextSprites[4], IDB_NEXT_5, true}, {&flashSprites[4], IDB_FLASH_5, false},
    {&clearSprite, IDB_CLEAR, false},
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

  for (const AssetSprite& entry : assetSprites) {
    result = display->LoadSprite(entry.sprite, Bitmap(entry.bitmapId), CellSize, CellSize);
    if (FAILED(result)) return result;
  }
  for (const AssetSprite& entry : assetSprites) {
    if (!entry.colourKeyed) continue;
    result = (*entry.sprite)->ApplyColorKey(transparentColour);
    if (FAILED(result)) return result;
  }

  keyboard = new Keyboard(window, instance);
  result = keyboard->Open();
  if (FAILED(result)) return result;
  return S_OK;
}

void ReleaseAssets() {
  // Sprites first: their surfaces belong to the display's DirectDraw object.
  for (const AssetSprite& entry : assetSprites) Destroy(*entry.sprite);
  Destroy(display);
  Destroy(keyboard);
}

HRESULT ReloadSprites() {
  HRESULT result = display->DirectDrawObject()->RestoreAllSurfaces();
  if (FAILED(result)) return result;

  result = LoadAndApplyPalette();
  if (FAILED(result)) return result;

  for (const AssetSprite& entry : assetSprites) {
    result = (*entry.sprite)->RestorePicture(Bitmap(entry.bitmapId), CellSize, CellSize);
    if (FAILED(result)) return result;
  }
  return S_OK;
}
