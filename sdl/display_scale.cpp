#include "sdl/display_scale.h"

#include <SDL.h>

#include "game/layout.h"
#include "shell/program_options.h"

namespace {

constexpr float normalDpi = 96.0f;

}  // namespace

int ScaleForDpi(float dpi) {
  const int scale = static_cast<int>((dpi + normalDpi / 2) / normalDpi);
  if (scale < 1) return 1;
  return scale > largestScale ? largestScale : scale;
}

int WindowScale(int commandLineScale) {
  float dpi = normalDpi;
  int scale = commandLineScale;
  if (scale <= 0) scale = SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 ? ScaleForDpi(dpi) : 1;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return scale;
  while (scale > 1 && (scale * PictureWidth > usable.w || scale * PictureHeight > usable.h)) --scale;
  return scale;
}
