#include "sdl/display_scale.h"

#include <SDL.h>

#include "game/layout.h"
#include "shell/dpi_rule.h"

int WindowScale(int commandLineScale) {
  float dpi = 0;
  int scale = commandLineScale;
  // The whole DPI below a fractional one rounds to the same scale.
  if (scale <= 0) scale = SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 ? ScaleForDpi(static_cast<int>(dpi)) : 1;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return scale;
  while (scale > 1 && (scale * PictureWidth > usable.w || scale * PictureHeight > usable.h)) --scale;
  return scale;
}
