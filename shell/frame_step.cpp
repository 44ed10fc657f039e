/*
 * Puts one frame on the screen, or prepares the display for a later one when this one cannot be
 * drawn. A failure without a recovery here is shown in a box and returned.
 */
#include "shell/frame_step.h"

#include <ddraw.h>

#include "display/display_device.h"
#include "game/layout.h"
#include "platform/platform.h"
#include "shell/assets.h"
#include "shell/error_box.h"
#include "shell/main_loop.h"
#include "shell/screens.h"

namespace {
constexpr uint32_t exclusiveModePause = 10;
}

HRESULT ShowFrame(bool composed) {
  HRESULT result = display->DirectDrawObject()->TestCooperativeLevel();
  // Another program holds the screen: S_OK keeps the loop running, and the pause keeps it from
  // spinning.
  if (result == DDERR_EXCLUSIVEMODEALREADYSET) {
    RedrawNextFrame();
    platform.sleepMilliseconds(exclusiveModePause);
    return S_OK;
  }
  if (result == DDERR_WRONGMODE) {
    RedrawNextFrame();
    // Surfaces made for the old display mode cannot be used in the new one, so the whole set,
    // keyboard included, is made again.
    ReleaseAssets();
    return InitDirectDraw(mainWindow, appInstance, PictureWidth, PictureHeight);
  }
  if (FAILED(result)) return ShowErrorCode(mainWindow, "TestCooperativeLevel Failed", result);

  result = composed ? DrawComposedFrame() : DisplayFrame();
  if (result == DDERR_SURFACELOST) {
    RedrawNextFrame();
    ReloadSprites();
    return S_OK;
  }
  if (FAILED(result)) return ShowErrorCode(mainWindow, "DisplayFrame Failed", result);
  return S_OK;
}
