/*
 * Rasterises a picture into a pixel buffer in memory, copies the changed rows to a texture and
 * presents that texture. Open has to succeed before anything is drawn. The last picture is kept so
 * that the next one can be compared with it.
 */
#include "sdl/sdl_picture.h"

#include "game/layout.h"
#include "presentation/sprite_bitmaps.h"
#include "sdl/glyph_atlas_bytes.h"
#include "sdl/sdl_keys.h"

// keys and stopped are held by reference, so both have to outlive this object and their later
// changes are seen here.
SdlPicture::SdlPicture(SDL_Renderer* renderer, const SdlKeys& keys, const bool& stopped)
    : renderer(renderer), keys(keys), stopped(stopped), rgba(PictureWidth * PictureHeight * 4, 0) {}

SdlPicture::~SdlPicture() {
  if (texture != nullptr) SDL_DestroyTexture(texture);
}

bool SdlPicture::Open() {
  std::vector<uint8_t> sprites;
  if (!DecodeBuiltInSprites(&sprites) || !raster.SetSprites(sprites.data())) {
    SDL_SetError("the built-in sprites do not decode");
    return false;
  }
  if (!raster.SetGlyphs(glyphAtlasBytes, glyphAtlasSize)) {
    SDL_SetError("the built-in glyph atlas is not one");
    return false;
  }
  // R, G, B, A in memory order, as the raster writes them.
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, PictureWidth,
                              PictureHeight);
  return texture != nullptr;
}

bool SdlPicture::DrawPicture(const FramePicture& picture) {
  int top = 0;
  int bottom = PictureHeight;
  // The first picture has nothing to be compared with, so it is drawn whole and all rows are sent.
  if (anyRasterised) {
    raster.Redraw(rasterised, picture, rgba.data(), &top, &bottom);
  } else {
    raster.Draw(picture, rgba.data());
  }
  rasterised = picture;
  anyRasterised = true;
  // With no changed rows the upload is skipped, yet the picture is still presented. For top 10 and
  // bottom 30, 20 rows are sent, starting 10 * pitch bytes into the buffer.
  if (bottom > top) {
    const SDL_Rect rows{0, top, PictureWidth, bottom - top};
    constexpr int pitch = PictureWidth * 4;
    if (SDL_UpdateTexture(texture, &rows, rgba.data() + top * pitch, pitch) != 0) return false;
  }
  Present();
  return true;
}

bool SdlPicture::ShowLastAgain() {
  if (!anyRasterised) return false;
  Present();
  return true;
}

bool SdlPicture::InputPending() { return keys.Pending(); }

void SdlPicture::Present() {
  // What the back buffer holds after a present is undefined, so each present draws it anew.
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}
