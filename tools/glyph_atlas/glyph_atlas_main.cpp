// glyph_atlas OUT_FILE
// Draws every character the game can show in each of its text styles with the same GDI
// calls as the program, white on black on a back buffer like the program's, and writes
// what GDI drew as the glyph atlas that presentation/picture_raster.h describes.
#include <windows.h>
#include <ddraw.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "display/back_buffer.h"

namespace {

constexpr const char* fontFace = "Comic Sans MS";
// main stops if a glyph touches the edge, so a glyph's box is at most 254 pixels each way and fits
// the single bytes it is stored in.
constexpr int surfaceSide = 256;
constexpr int origin = 64;  // where each glyph is drawn: room for overhangs to the left and above

// Every style the game's texts use, with the characters it can draw in each.
struct AtlasStyle {
  // Handed to CreateFontA as they are; a height of 0 leaves the choice to the font mapper's
  // default.
  int height, width, weight;
  const char* characters;  // null: every byte but NUL, for the record's name
};
constexpr const char* numberCharacters = "0123456789- ";
// Styles are written in this order. Only the first is also drawn black on white, so its letters
// must include a pixel of coverage 15, from which the strength of 1 is learnt. Repeated characters
// do no harm, as main keeps one of each.
const AtlasStyle atlasStyles[] = {
    {55, 22, FW_BOLD, "QuorlenixKavo"},                // the title's first word, the watermark's second
    {65, 24, FW_BOLD, "Kavo"},                         // the title's second word
    {0, 7, FW_MEDIUM, "HAVE MAX SCORE!!"},             // the title's prompt
    {0, 8, FW_NORMAL, "Programmed by the Quorlenix Kavo team"},
    {0, 6, FW_NORMAL, "Made with care, one block at a time" "NAME : LEVEL : SCORE : MAX CHAIN : "},
    {20, 7, FW_NORMAL, nullptr},                       // the record panel's values
    {45, 18, FW_BOLD, "Quorlenix"},                    // the watermark's first word
    {0, 5, FW_MEDIUM, "LEVEL:SCORE:MAX CHAIN:"},       // the status line's labels
    {0, 8, FW_SEMIBOLD, numberCharacters},             // the status line's numbers
    {0, 5, FW_NORMAL, "ST"},                           // the gauges' letters
    {0, 5, FW_HEAVY, numberCharacters},                // the chain number
    {40, 19, FW_BOLD, "GAME OVER"},
};

// Owns the DirectDraw object and one surface that every glyph is drawn on in turn. Open must have
// returned true before Draw is called; if it fails half way, the destructor releases whatever was
// made.
class Canvas {
 public:
  bool Open() {
    if (DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, nullptr) != DD_OK) return false;
    if (directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL) != DD_OK) return false;
    if (FAILED(CreateBackBufferSurface(directDraw, surfaceSide, surfaceSide, &surface))) return false;
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    surface->GetSurfaceDesc(&description);
    // Draw reads four bytes per pixel and fills with a 0x00RRGGBB value, so any other depth is
    // refused.
    return description.ddpfPixelFormat.dwRGBBitCount == 32;
  }
  ~Canvas() {
    if (surface != nullptr) surface->Release();
    if (directDraw != nullptr) directDraw->Release();
  }

  // The character drawn alone at the origin as the program draws a label, and its advance.
  bool Draw(const AtlasStyle& style, uint8_t character, bool inverse, int* advance, std::vector<uint8_t>* white,
            std::vector<uint8_t>* gray4, int* grayLeft, int* grayTop, int* grayWidth, int* grayHeight) {
    // Clears the whole surface, since the previous glyph is still on it.
    DDBLTFX fill = {};
    fill.dwSize = sizeof fill;
    fill.dwFillColor = inverse ? 0x00FFFFFF : 0;
    if (surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill) != DD_OK) return false;
    HDC context = nullptr;
    if (surface->GetDC(&context) != DD_OK) return false;
    // Keeps TextOutA from painting a background box, so that only the glyph's own pixels differ
    // from the fill.
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, inverse ? RGB(0, 0, 0) : RGB(255, 255, 255));
    HFONT font = CreateFontA(style.height, style.width, 0, 0, style.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, fontFace);
    HGDIOBJ previous = SelectObject(context, font);
    const char text[1] = {static_cast<char>(character)};
    TextOutA(context, origin, origin, text, 1);

    // FIXED holds the fraction first and the whole part second, so {0, 1} is 1.0 and the outline
    // is not scaled.
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics = {};
    // Gives the advance even for a blank such as the space. A failure is acted on only after the
    // font and the context have been released.
    const DWORD ok = GetGlyphOutlineA(context, character, GGO_METRICS, &metrics, 0, nullptr, &identity);
    *advance = metrics.gmCellIncX;
    // The smoothing's coverage as the font engine gives it, to learn its strengths by.
    TEXTMETRICA textMetrics = {};
    // TextOutA puts the top of the character cell at origin, so the baseline is at origin +
    // tmAscent and the glyph's box starts gmptGlyphOrigin.y above it. With an ascent of 40 and a
    // glyph origin of 30, the top row is 64 + 40 - 30 = 74.
    GetTextMetricsA(context, &textMetrics);
    gray4->clear();
    // The first call asks for the size, the second fills the buffer. A blank glyph has size 0 and
    // leaves gray4 empty, and main then learns nothing from it.
    const DWORD size = GetGlyphOutlineA(context, character, GGO_GRAY4_BITMAP, &metrics, 0, nullptr, &identity);
    if (size != GDI_ERROR && size > 0) {
      gray4->resize(size);
      GetGlyphOutlineA(context, character, GGO_GRAY4_BITMAP, &metrics, size, gray4->data(), &identity);
    }
    *grayLeft = origin + metrics.gmptGlyphOrigin.x;
    *grayTop = origin + textMetrics.tmAscent - metrics.gmptGlyphOrigin.y;
    *grayWidth = static_cast<int>(metrics.gmBlackBoxX);
    *grayHeight = static_cast<int>(metrics.gmBlackBoxY);
    // The font has to be out of the context before it is deleted, and the context released before
    // the surface is locked. ReleaseDC stands first in the test below so that it runs even when
    // the metrics failed.
    SelectObject(context, previous);
    DeleteObject(font);
    if (surface->ReleaseDC(context) != DD_OK || ok == GDI_ERROR) return false;

    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    if (surface->Lock(nullptr, &description, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK) return false;
    white->assign(surfaceSide * surfaceSide, 0);
    // Subpixel smoothing would give the three channels different values; one such pixel makes Draw
    // return false, since a single byte per pixel could not hold it.
    bool grey = true;
    for (int y = 0; y < surfaceSide; ++y) {
      // Rows are lPitch bytes apart, which may be more than 4 * surfaceSide.
      const auto* row = static_cast<const uint8_t*>(description.lpSurface) + y * description.lPitch;
      for (int x = 0; x < surfaceSide; ++x) {
        const uint8_t* pixel = row + x * 4;
        if (pixel[0] != pixel[1] || pixel[1] != pixel[2]) grey = false;
        (*white)[y * surfaceSide + x] = pixel[0];
      }
    }
    surface->Unlock(nullptr);
    return grey;
  }

 private:
  IDirectDraw7* directDraw = nullptr;
  IDirectDrawSurface7* surface = nullptr;
};

// Low byte first. Negative values keep their two's complement form, so -3 is written as FD FF.
void PutU16(std::vector<uint8_t>* out, int value) {
  out->push_back(static_cast<uint8_t>(value & 0xFF));
  out->push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// Run-length codes for coverages 0 to 16. Bytes 0 to 16 stand for one pixel, 17 to 127 for 2 to
// 112 pixels of 0, and 128 to 255 for 2 to 129 pixels of 16. Longer runs are split: 200 zeros
// become 127 for 112 of them and 103 for the other 88. The result is never longer than the input.
std::vector<uint8_t> Encode(const std::vector<uint8_t>& coverage) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < coverage.size();) {
    const uint8_t value = coverage[i];
    size_t run = 1;
    while (i + run < coverage.size() && coverage[i + run] == value) ++run;
    if (value == 0 && run >= 2) {
      run = run > 112 ? 112 : run;
      out.push_back(static_cast<uint8_t>(run + 15));
    } else if (value == 16 && run >= 2) {
      run = run > 129 ? 129 : run;
      out.push_back(static_cast<uint8_t>(run + 126));
    } else {
      run = 1;
      out.push_back(value);
    }
    i += run;
  }
  return out;
}

}  // namespace

// Works in two passes: all glyphs are drawn and the strengths learnt, then the pictures are turned
// into coverages and encoded. The output file is opened only once the atlas is complete, so an
// earlier failure leaves an existing file as it was. Returns 2 for wrong usage and 1 for any other
// failure.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: glyph_atlas OUT_FILE\n");
    return 2;
  }
  Canvas canvas;
  if (!canvas.Open()) {
    std::fprintf(stderr, "glyph_atlas: no 32-bit DirectDraw back buffer\n");
    return 1;
  }

  struct Drawn {
    uint8_t character;
    int advance;
    // The whole 256 x 256 picture is kept, because its values can be turned into coverages only
    // when all strengths are known.
    std::vector<uint8_t> white;
  };
  std::vector<std::vector<Drawn>> drawn;
  // The strength at each coverage, learnt from the font engine's coverage of the same
  // glyphs: white on black gives the strength of the coverage, black on white that of 16
  // less it. Coverage 1 leaves a pixel as it was, so only black on white shows its
  // strength, which the blend at 15 uses. -1 where none was seen yet.
  int strength[17];
  for (int& s : strength) s = -1;
  strength[0] = 0;
  bool consistent = true;
  // The first value seen for a level is kept, and any later different one clears consistent for
  // good. That is reported after all glyphs are drawn.
  auto learn = [&](int level, int value) {
    if (level < 0 || level > 16) return;
    if (strength[level] == -1) strength[level] = value;
    if (strength[level] != value) consistent = false;
  };
  for (size_t s = 0; s < sizeof atlasStyles / sizeof atlasStyles[0]; ++s) {
    const AtlasStyle& style = atlasStyles[s];
    std::string characters;
    if (style.characters == nullptr) {
      for (int c = 1; c < 256; ++c) characters += static_cast<char>(c);
    } else {
      for (const char* c = style.characters; *c != '\0'; ++c) {
        // Keeps the first of each character, so "GAME OVER" yields eight glyphs, with one E.
        if (characters.find(*c) == std::string::npos) characters += *c;
      }
    }
    drawn.emplace_back();
    for (const char character : characters) {
      Drawn glyph{static_cast<uint8_t>(character), 0, {}};
      for (const bool inverse : {false, true}) {
        if (inverse && s != 0) break;
        std::vector<uint8_t> pixels, gray4;
        int left = 0, top = 0, width = 0, height = 0;
        if (!canvas.Draw(style, glyph.character, inverse, &glyph.advance, &pixels, &gray4, &left, &top, &width,
                         &height)) {
          std::fprintf(stderr, "glyph_atlas: cannot draw character %d of style %d/%d/%d (or not in grey)\n",
                       glyph.character, style.height, style.width, style.weight);
          return 1;
        }
        // Rows of the coverage bitmap are padded to 4 bytes: a width of 13 gives a pitch of 16.
        const int pitch = (width + 3) & ~3;
        if (!gray4.empty() && gray4.size() >= static_cast<size_t>(pitch) * height) {
          for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
              const int level = gray4[y * pitch + x];
              const int px = left + x, py = top + y;
              if (level == 0 || px < 0 || py < 0 || px >= surfaceSide || py >= surfaceSide) continue;
              const int value = pixels[py * surfaceSide + px];
              // A pixel of coverage 1 must still have the background's value. Nothing is learnt
              // from it, only that this holds.
              if (level == 1) {
                if (value != (inverse ? 255 : 0)) consistent = false;
              } else if (inverse) {
                // Black on white at coverage 15 shows the strength of 1, and at 16 it must show 0,
                // the value preset for level 0.
                learn(16 - level, value);
              } else {
                learn(level, value);
              }
            }
          }
        }
        if (!inverse) glyph.white = std::move(pixels);
      }
      drawn.back().push_back(std::move(glyph));
    }
  }
  // Strengths must all be known and rise strictly, so that each pixel value leads back to a single
  // coverage in the second pass.
  for (int level = 0; level <= 16; ++level) {
    if (!consistent || strength[level] < 0 || (level > 0 && strength[level] <= strength[level - 1])) {
      std::fprintf(stderr, "glyph_atlas: the strength of coverage %d was not learnt (%d)%s\n", level,
                   strength[level], consistent ? "" : ", or a coverage drew two strengths");
      return 1;
    }
  }

  // The header is 8 bytes of signature, 17 strengths and the style count, 26 bytes in all. Each
  // style then has four 16-bit numbers followed by its glyphs.
  std::vector<uint8_t> atlas = {'Q', 'K', 'G', 'L', 'Y', 'P', 'H', '1'};
  for (int s : strength) atlas.push_back(static_cast<uint8_t>(s));
  atlas.push_back(static_cast<uint8_t>(drawn.size()));
  for (size_t s = 0; s < drawn.size(); ++s) {
    const AtlasStyle& style = atlasStyles[s];
    PutU16(&atlas, style.height);
    PutU16(&atlas, style.width);
    PutU16(&atlas, style.weight);
    PutU16(&atlas, static_cast<int>(drawn[s].size()));
    for (const Drawn& glyph : drawn[s]) {
      int left = surfaceSide, top = surfaceSide, right = -1, bottom = -1;
      for (int y = 0; y < surfaceSide; ++y) {
        for (int x = 0; x < surfaceSide; ++x) {
          if (glyph.white[y * surfaceSide + x] == 0) continue;
          if (x < left) left = x;
          if (x > right) right = x;
          if (y < top) top = y;
          if (y > bottom) bottom = y;
        }
      }
      std::vector<uint8_t> coverage;
      // A blank glyph gets an empty box at the origin: offsets, width and height all come out as
      // 0, and no coverage follows.
      if (right < 0) left = top = origin, right = left - 1, bottom = top - 1;
      for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
          const int value = glyph.white[y * surfaceSide + x];
          // Ends at 17 if no strength equals the value, which is refused below.
          int level = 0;
          while (level <= 16 && strength[level] != value) ++level;
          if (level == 1) level = 17;  // coverage 1 is never drawn
          if (level > 16) {
            std::fprintf(stderr, "glyph_atlas: character %d of style %d/%d/%d has strength %d, no coverage's\n",
                         glyph.character, style.height, style.width, style.weight, value);
            return 1;
          }
          coverage.push_back(static_cast<uint8_t>(level));
        }
      }
      // A glyph that touches the border may have been cut off there.
      if (left == 0 || top == 0 || right == surfaceSide - 1 || bottom == surfaceSide - 1) {
        std::fprintf(stderr, "glyph_atlas: character %d of style %d/%d/%d reaches the canvas's edge\n",
                     glyph.character, style.height, style.width, style.weight);
        return 1;
      }
      const std::vector<uint8_t> encoded = Encode(coverage);
      atlas.push_back(glyph.character);
      PutU16(&atlas, glyph.advance);
      // Offsets count from the point the text is drawn at, so a glyph starting at column 62 is
      // stored as -2.
      PutU16(&atlas, left - origin);
      PutU16(&atlas, top - origin);
      atlas.push_back(static_cast<uint8_t>(right - left + 1));
      atlas.push_back(static_cast<uint8_t>(bottom - top + 1));
      // Fits 16 bits: a box has at most 254 * 254 = 64516 pixels, and encoding never adds bytes.
      PutU16(&atlas, static_cast<int>(encoded.size()));
      atlas.insert(atlas.end(), encoded.begin(), encoded.end());
    }
  }

  std::FILE* out = std::fopen(argv[1], "wb");
  // fclose is tested as well, because buffered bytes may fail to reach the file only at that
  // point.
  if (out == nullptr || std::fwrite(atlas.data(), 1, atlas.size(), out) != atlas.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "glyph_atlas: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
