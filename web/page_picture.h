#ifndef QK_WEB_PAGE_PICTURE_H
#define QK_WEB_PAGE_PICTURE_H

#include <cstdint>
#include <string>

// The page's drawing: every frame composes its picture, as the program does; only a
// picture that differs from the one on the canvas is rasterised again.
bool LoadPageSprites(const uint8_t* sheet, int length);
// The glyph atlas the texts are drawn from; false when it is not one (or not used).
bool LoadPageGlyphs(const uint8_t* atlas, int length);
// After a frame's step: true when the picture differs from the one last rasterised.
bool ComposePageFrame();
// The picture as 255 x 495 RGBA pixels, rasterised if it changed.
const uint8_t* RasterisePageFrame();
// The texts of the picture rasterised last that the raster left out (all, or none), one line each: x y height width weight colour
// and the text's bytes in hex, for the canvas to draw over the pixels.
const std::string& PageFrameTexts();

#endif
