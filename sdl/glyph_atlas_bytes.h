#ifndef QK_SDL_GLYPH_ATLAS_BYTES_H
#define QK_SDL_GLYPH_ATLAS_BYTES_H

#include <cstddef>
#include <cstdint>

// The glyph atlas built into the program (from resources/glyphs, by sdl/embed_file.cmake),
// so that the program needs no file beside it.
extern const uint8_t glyphAtlasBytes[];
extern const size_t glyphAtlasSize;

#endif
