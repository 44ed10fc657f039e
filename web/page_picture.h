#ifndef QK_WEB_PAGE_PICTURE_H
#define QK_WEB_PAGE_PICTURE_H

#include <cstdint>

// The page's drawing: every frame composes its picture, as the program does; only a
// picture that differs from the one on the canvas is rasterised again, as the Windows
// build draws it, texts from the glyph atlas.
// The sprites, decoded from the bitmaps built into the module; false when one does not decode.
bool LoadPageSprites();
// The glyph atlas; false when it is not one.
bool LoadPageGlyphs(const uint8_t* atlas, int length);
// After a frame's step: true when the picture differs from the one last rasterised.
bool ComposePageFrame();
// The picture as 255 x 495 RGBA pixels, rasterised if it changed.
const uint8_t* RasterisePageFrame();

#endif
