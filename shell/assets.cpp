#include "display/display_device.h"
#include "display/sprite.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "resources/resource_ids.h"
#include "shell/error_box.h"
#include "shell/program.h"

namespace {

constexpr WORD paletteBitmapId = IDB_PALETTE_SOURCE;
constexpr COLORREF transparentColour = 0x00000000;

BitmapName Bitmap(WORD id) { return MAKEINTRESOURCEA(id); }

// Nulls the pointer after the delete, so a second release does nothing and the null checks on
// display elsewhere hold.
template <typename T>
void Destroy(T*& object) {
  if (object == nullptr) return;
  delete object;
  object = nullptr;
}

}  // namespace

Sprite** Program::SpriteSlot(int index) {
  // The sprite table's order: block, next and flash of each colour, then the clear sprite.
  if (index == SpriteCount - 1) return &clearSprite;
  Sprite** const kinds[3] = {blockSprites, nextSprites, flashSprites};
  return &kinds[index % 3][index / 3];
}

// The palette goes onto the primary surface, which keeps its own reference.
HRESULT Program::LoadAndApplyPalette() {
  IDirectDrawPalette* palette = nullptr;
  HRESULT result = display->LoadBitmapPalette(&palette, Bitmap(paletteBitmapId));
  if (FAILED(result)) return result;
  display->ApplyPalette(palette);
  palette->Release();
  return S_OK;
}

HRESULT Program::InitDirectDraw(HWND window, HINSTANCE instance, int width, int height) {
  // Stored before creation so that a half-made device can still be released,
  // and so that the window's move and size messages reach it meanwhile.
  display = new DisplayDevice();
  display->scale = windowScale;

  HRESULT result = display->CreateWindowedDisplay(window, width, height);
  if (FAILED(result)) return ShowErrorCode(*programSystem, window, "CreateWindowedDisplay Failed.", result);

  result = LoadAndApplyPalette();
  if (FAILED(result)) return ShowErrorCode(*programSystem, window, "CreatePaletterFromBitmap Failed.", result);

  for (int i = 0; i < SpriteCount; ++i) {
    result = display->LoadSprite(SpriteSlot(i), Bitmap(spriteTable[i].bitmapId), CellSize, CellSize);
    if (FAILED(result)) return result;
  }
  for (int i = 0; i < SpriteCount; ++i) {
    if (!spriteTable[i].colourKeyed) continue;
    result = (*SpriteSlot(i))->ApplyColorKey(transparentColour);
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

void Program::ReleaseAssets() {
  // Sprites first: their surfaces belong to the display's DirectDraw object.
  for (int i = 0; i < SpriteCount; ++i) Destroy(*SpriteSlot(i));
  Destroy(display);
  if (assetKeyboard != nullptr) assetKeyboard->Close();
}

HRESULT Program::ReloadSprites() {
  HRESULT result = display->DirectDrawObject()->RestoreAllSurfaces();
  if (FAILED(result)) return result;

  result = LoadAndApplyPalette();
  if (FAILED(result)) return result;

  for (int i = 0; i < SpriteCount; ++i) {
    result = (*SpriteSlot(i))->RestorePicture(Bitmap(spriteTable[i].bitmapId), CellSize, CellSize);
    if (FAILED(result)) return result;
  }
  return S_OK;
}
