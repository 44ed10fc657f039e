#include "shell/assets.h"

#include "display/display_device.h"
#include "display/sprite.h"
#include "input/keyboard.h"
#include "resources/resource_ids.h"
#include "shell/error_box.h"
#include "shell/main_loop.h"

DisplayDevice* display = nullptr;
Sprite* blockSprites[5] = {};
Sprite* nextSprites[5] = {};
Sprite* flashSprites[5] = {};
Sprite* clearSprite = nullptr;

const WORD blockBitmapIds[5] = {IDB_BLOCK_1, IDB_BLOCK_2, IDB_BLOCK_3, IDB_BLOCK_4, IDB_BLOCK_5};
const WORD nextBitmapIds[5] = {IDB_NEXT_1, IDB_NEXT_2, IDB_NEXT_3, IDB_NEXT_4, IDB_NEXT_5};
const WORD flashBitmapIds[5] = {IDB_FLASH_1, IDB_FLASH_2, IDB_FLASH_3, IDB_FLASH_4, IDB_FLASH_5};
const WORD clearBitmapId = IDB_CLEAR;

namespace {

constexpr WORD paletteBitmapId = IDB_PALETTE_SOURCE;
constexpr int spriteSize = 30;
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

  for (int i = 0; i < 5; ++i) {
    result = display->LoadSprite(&blockSprites[i], Bitmap(blockBitmapIds[i]), spriteSize, spriteSize);
    if (FAILED(result)) return result;
    result = display->LoadSprite(&nextSprites[i], Bitmap(nextBitmapIds[i]), spriteSize, spriteSize);
    if (FAILED(result)) return result;
    result = display->LoadSprite(&flashSprites[i], Bitmap(flashBitmapIds[i]), spriteSize, spriteSize);
    if (FAILED(result)) return result;
  }
  result = display->LoadSprite(&clearSprite, Bitmap(clearBitmapId), spriteSize, spriteSize);
  if (FAILED(result)) return result;

  for (int i = 0; i < 5; ++i) {
    result = blockSprites[i]->ApplyColorKey(transparentColour);
    if (FAILED(result)) return result;
    result = nextSprites[i]->ApplyColorKey(transparentColour);
    if (FAILED(result)) return result;
  }

  keyboard = new Keyboard(window, instance);
  result = keyboard->Open();
  if (FAILED(result)) return result;
  return S_OK;
}

void ReleaseAssets() {
  // Sprites first: their surfaces belong to the display's DirectDraw object.
  for (int i = 0; i < 5; ++i) {
    Destroy(blockSprites[i]);
    Destroy(nextSprites[i]);
    Destroy(flashSprites[i]);
  }
  Destroy(clearSprite);
  Destroy(display);
  Destroy(keyboard);
}

HRESULT ReloadSprites() {
  HRESULT result = display->DirectDrawObject()->RestoreAllSurfaces();
  if (FAILED(result)) return result;

  result = LoadAndApplyPalette();
  if (FAILED(result)) return result;

  for (int i = 0; i < 5; ++i) {
    result = blockSprites[i]->RestorePicture(Bitmap(blockBitmapIds[i]), spriteSize, spriteSize);
    if (FAILED(result)) return result;
    result = nextSprites[i]->RestorePicture(Bitmap(nextBitmapIds[i]), spriteSize, spriteSize);
    if (FAILED(result)) return result;
    result = flashSprites[i]->RestorePicture(Bitmap(flashBitmapIds[i]), spriteSize, spriteSize);
    if (FAILED(result)) return result;
  }
  return clearSprite->RestorePicture(Bitmap(clearBitmapId), spriteSize, spriteSize);
}
