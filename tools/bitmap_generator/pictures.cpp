/*
 * Draws the cell pictures and the icon images as arrays of palette indices. A cell picture is a
 * function from a sample point to a colour: shape tests sort the point into background, white line
 * or fill, and Render calls the function 64 times per pixel, averages the answers and looks up the
 * nearest shared table entry. Exact black and white samples are counted apart from other colours,
 * so samplers reserve them for background and lines. Icons bypass all this and copy hand-drawn
 * rows as indices into the sixteen-colour table.
 */
#include "pictures.h"

#include <algorithm>

#include "geometry.h"
#include "palette.h"
#include "resource_ids.h"

namespace bitmap_generator {

namespace {

const Point kCentre = At(15.0, 15.0);
const int kFaceRadius = Px(12.0);      // outer edge of the white outline
// In units the radii are 192 and 163, which leaves an outline 29 units wide, about 1.8 pixels.
const int kFillRadius = Px(10.2);      // inner edge of the white outline
const int kFeatureHalfWidth = Px(0.9);
const Rgb kStoneGrey{128, 128, 128};

enum class Eyes { Round, Line, DroopingLine, SmallClose, Wink, Closed };
enum class Mouth { Smile, Frown, OpenOval, Straight };

struct Face {
    Eyes eyes;
    Mouth mouth;
};

// Index colour - 1.
const Face kColourFaces[5] = {
    {Eyes::Round, Mouth::Smile},
    {Eyes::Round, Mouth::Frown},
    {Eyes::Line, Mouth::OpenOval},
    {Eyes::DroopingLine, Mouth::Frown},
    {Eyes::SmallClose, Mouth::Straight},
};

// MouthInside is kept apart from None because a filled face darkens the opening, while an outlined
// face leaves it black.
enum class Mark { None, Line, MouthInside };

bool RoundEye(Point p, double x) { return InDisc(p, At(x, 12.0), Px(1.9)); }

bool LineEye(Point p, double x0, double y0, double x1, double y1) {
    return NearSegment(p, At(x0, y0), At(x1, y1), Px(0.9));
}

bool ClosedEye(Point p, double x0, double x1) {
    static const int segments = 6;
    // The ends lie at y = 12 and the middle at 14. As y grows downwards, the lid sags in the
    // middle. An even segment count puts a path point exactly on that middle.
    return NearPath(p, ParabolaPath(At(x0, 12.0), At(x1, 12.0), Px(14.0), segments), Px(0.85));
}

bool InEyes(Eyes eyes, Point p) {
    switch (eyes) {
        case Eyes::Round:
            return RoundEye(p, 11.0) || RoundEye(p, 19.0);
        case Eyes::Line:
            return LineEye(p, 9.0, 12.0, 12.8, 12.0) || LineEye(p, 17.2, 12.0, 21.0, 12.0);
        case Eyes::DroopingLine:
            return LineEye(p, 9.0, 12.8, 12.8, 11.6) || LineEye(p, 17.2, 11.6, 21.0, 12.8);
        case Eyes::SmallClose:
            return InDisc(p, At(12.5, 12.5), Px(1.4)) || InDisc(p, At(17.5, 12.5), Px(1.4));
        case Eyes::Wink:
            return RoundEye(p, 11.0) || LineEye(p, 17.2, 12.0, 21.0, 12.0);
        case Eyes::Closed:
            return ClosedEye(p, 8.8, 13.0) || ClosedEye(p, 17.0, 21.2);
    }
    return false;
}

Mark MouthMark(Mouth mouth, Point p) {
    switch (mouth) {
        case Mouth::Smile: {
            // The path is built once and reused, as this runs for each sample that reaches the
            // mouth test. The corners at 17.4 are above the middle at 20.7, which makes a smile;
            // the frown below has them the other way round.
            static const std::vector<Point> path =
                ParabolaPath(At(9.6, 17.4), At(20.4, 17.4), Px(20.7), 12);
            return NearPath(p, path, kFeatureHalfWidth) ? Mark::Line : Mark::None;
        }
        case Mouth::Frown: {
            static const std::vector<Point> path =
                ParabolaPath(At(10.4, 21.2), At(19.6, 21.2), Px(18.5), 12);
            return NearPath(p, path, kFeatureHalfWidth) ? Mark::Line : Mark::None;
        }
        case Mouth::OpenOval: {
            const Point centre = At(15.0, 18.8);
            // The outer ellipse is tested first, so a point that passes it but not the inner one
            // is on the ring, about 1.7 pixels wide.
            if (!InEllipse(p, centre, Px(3.0), Px(4.4))) return Mark::None;
            return InEllipse(p, centre, Px(1.3), Px(2.6)) ? Mark::MouthInside : Mark::Line;
        }
        case Mouth::Straight:
            return NearSegment(p, At(11.0, 20.0), At(19.0, 20.0), kFeatureHalfWidth) ? Mark::Line
                                                                                     : Mark::None;
    }
    return Mark::None;
}

Mark FaceMark(Face face, Point p) {
    if (InEyes(face.eyes, p)) return Mark::Line;
    return MouthMark(face.mouth, p);
}

// A round face filled with base: darker along the lower right, a soft gloss
// along the upper left, white outline and features.
Rgb FilledFace(Face face, Rgb base, Point p) {
    // The tests run from the outside in, and features come before shading, so shade and gloss
    // never cover the eyes or mouth.
    if (!InDisc(p, kCentre, kFaceRadius)) return kBlack;
    if (!InDisc(p, kCentre, kFillRadius)) return kWhite;
    switch (FaceMark(face, p)) {
        case Mark::Line:
            return kWhite;
        case Mark::MouthInside:
            return Tone(base, kShadeLevels[0], 0);
        case Mark::None:
            break;
    }
    // The disc is shifted up and left, so the fill it misses is a crescent at the lower right. The
    // point (21.5, 21.5) is 9.2 pixels from the face centre, inside the fill, but 10.6 from (14,
    // 14), and is darkened.
    if (!InDisc(p, At(14.0, 14.0), Px(10.3))) return Tone(base, kShadeLevels[2], 0);
    // The opposite crescent: inside 9.4 pixels of the centre but outside a disc shifted down and
    // right. The smaller radius leaves a strip of plain base colour between gloss and outline.
    // (8.5, 8.5) is 9.2 from the centre and 11.2 from (16.4, 16.4), so it is glossy.
    if (InDisc(p, kCentre, Px(9.4)) && !InDisc(p, At(16.4, 16.4), Px(9.7))) {
        return Tone(base, 1000, 3);
    }
    return base;
}

// The same face as white lines only; everything else stays black.
Rgb OutlinedFace(Face face, Point p) {
    if (!InDisc(p, kCentre, kFaceRadius)) return kBlack;
    if (!InDisc(p, kCentre, kFillRadius)) return kWhite;
    return FaceMark(face, p) == Mark::Line ? kWhite : kBlack;
}

const std::vector<Point>& Star() {
    static const std::vector<Point> star = EightPointStar(kCentre, Px(13.9), Px(7.4));
    return star;
}

const int kStarOutlineWidth = Px(1.25);
const int kGlowRadius = Px(5.6);

// Rounds down by counting up from 0, in integers to keep the pictures identical across builds. The
// cost grows with the root, which is fine for distances within a cell, at most a few hundred
// units.
int64_t IntegerSquareRoot(int64_t v) {
    int64_t root = 0;
    while ((root + 1) * (root + 1) <= v) ++root;
    return root;
}

// Eight-pointed star with a white rim, the colour brightening towards a
// glowing centre.
Rgb FilledStar(Rgb base, Point p) {
    const std::vector<Point>& star = Star();
    if (!InPolygon(p, star)) return kBlack;
    // NearOutline accepts points on both sides of an edge. The polygon test before it drops the
    // outer half, so the rim lies wholly inside the star.
    if (NearOutline(p, star, kStarOutlineWidth)) return kWhite;
    const int64_t distance = IntegerSquareRoot(DistanceSquared(p, kCentre));
    if (distance >= kGlowRadius) return base;
    // The glow radius is 90 units, and integer division makes three rings: distances up to 30 get
    // 3 eighths of white, 31 to 60 get 2, and 61 to 89 get 1.
    return Tone(base, 1000, static_cast<int>(1 + (kGlowRadius - distance) * 3 / kGlowRadius));
}

Rgb OutlinedStar(Point p) {
    // Both tests are needed, so that the rim matches the one of the filled star.
    return InPolygon(p, Star()) && NearOutline(p, Star(), kStarOutlineWidth) ? kWhite : kBlack;
}

Point SamplePoint(int x, int y, int sx, int sy) {
    // Reduces to x * 16 + 2 * sx + 1, the odd positions within the pixel: pixel 3 is sampled at
    // 49, 51, up to 63.
    return Point{x * kUnitsPerPixel + (2 * sx + 1) * kUnitsPerPixel / (2 * kSamplesPerAxis),
                 y * kUnitsPerPixel + (2 * sy + 1) * kUnitsPerPixel / (2 * kSamplesPerAxis)};
}

// Coverage 0..full mapped onto a steeper ramp: a sliver counts as nothing
// and a mostly covered pixel as fully covered, so edges stay crisp.
int Steepened(int coverage, int full) {
    // With full = 64 this is (coverage - 12) * 64 / 38: 12 samples or fewer give 0, 32 give 33,
    // and 50 or more give 64. The clamp catches the negative and oversized ends.
    return std::clamp((coverage - full / 5) * full / (full * 3 / 5), 0, full);
}

// Averages the samples of each pixel, first the shape over the black
// background, then white over the colours, both with the steepened ramp.
template <class Sampler>
CellPicture Render(Sampler sample) {
    CellPicture picture{};
    constexpr int kSamples = kSamplesPerAxis * kSamplesPerAxis;
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            int white = 0, black = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    const Rgb c = sample(SamplePoint(x, y, sx, sy));
                    if (c == kBlack) {
                        ++black;
                    } else if (c == kWhite) {
                        ++white;
                    } else {
                        r += c.r;
                        g += c.g;
                        b += c.b;
                    }
                }
            }
            // Black samples count only as missing coverage. They stay out of the colour average,
            // so an edge is darkened once, by weight, and not twice.
            const int covered = kSamples - black;
            const int coloured = covered - white;
            const int weight = Steepened(covered, kSamples);
            Rgb inner = kWhite;
            // Without coloured samples the pixel stays pure white. The test also guards both
            // divisions, since coloured > 0 implies covered > 0.
            if (coloured > 0) {
                // White is measured as a share of the covered samples, not of the whole pixel.
                // With 16 coloured samples of 128 and 48 white ones the weight is 60, and the
                // channel becomes (128 * 4 + 255 * 60 + 32) / 64 = 247.
                const int whiteWeight = Steepened(white * kSamples / covered, kSamples);
                auto mix = [&](int sum) {
                    const int colour = (sum + coloured / 2) / coloured;
                    return (colour * (kSamples - whiteWeight) + 255 * whiteWeight + kSamples / 2) / kSamples;
                };
                inner = Rgb{mix(r), mix(g), mix(b)};
            }
            // Mixing over black only scales the channels; half of 64 is added to round to nearest.
            const Rgb mean{(inner.r * weight + kSamples / 2) / kSamples,
                           (inner.g * weight + kSamples / 2) / kSamples,
                           (inner.b * weight + kSamples / 2) / kSamples};
            // An uncovered pixel takes entry 0, the table's black, without a search.
            picture[y][x] = weight == 0 ? 0 : NearestIndex(mean);
        }
    }
    return picture;
}

// The icon is drawn pixel by pixel: at 16 pixels a face needs hand-placed
// features to read. 'W' white outline and features, 'F' the face colour,
// '.' transparent. Rows 9 to 11 hold the mouth.
const char* const kIconFace[16] = {
    ".....WWWWWW.....",
    "...WWFFFFFFWW...",
    "..WFFFFFFFFFFW..",
    ".WFFFFFFFFFFFFW.",
    ".WFFFFFFFFFFFFW.",
    "WFFFWWFFFFWWFFFW",
    "WFFFWWFFFFWWFFFW",
    "WFFFFFFFFFFFFFFW",
    "WFFFFFFFFFFFFFFW",
    nullptr,
    nullptr,
    nullptr,
    ".WFFFFFFFFFFFFW.",
    "..WFFFFFFFFFFW..",
    "...WWFFFFFFWW...",
    ".....WWWWWW.....",
};

// The order of the values selects the row group in the table of mouths in IconFaceRow, so the two
// must change together.
enum class IconMouth { Smile, Frown, Straight };

const char* IconFaceRow(IconMouth mouth, int row) {
    static const char* const kMouths[3][3] = {
        {"WFFWFFFFFFFFWFFW", "WFFFWFFFFFFWFFFW", ".WFFFWWWWWWFFFW."},
        {"WFFFFFFFFFFFFFFW", "WFFFFWWWWWWFFFFW", ".WFFWFFFFFFWFFW."},
        {"WFFFFFFFFFFFFFFW", "WFFFWWWWWWWWFFFW", ".WFFFFFFFFFFFFW."},
    };
    // Rows 9 to 11 must be answered here, because the shared face holds null pointers for them.
    if (row >= 9 && row <= 11) return kMouths[static_cast<int>(mouth)][row - 9];
    return kIconFace[row];
}

// Icon table indices.
constexpr uint8_t kIconDarkRed = 1;
// These are positions in IconColourTable, not in the table the cell pictures use.
constexpr uint8_t kIconGreen = 2;
constexpr uint8_t kIconTeal = 6;
constexpr uint8_t kIconWhite = 15;

// Nothing is clipped: the caller must keep left + 16 and top + 16 within image.size, or pixels
// land in the wrong row or past the end.
void PaintIconFace(IconImage& image, int left, int top, IconMouth mouth, uint8_t colour) {
    for (int y = 0; y < 16; ++y) {
        const char* row = IconFaceRow(mouth, y);
        for (int x = 0; x < 16; ++x) {
            // Skipped pixels keep what the image already holds, so the corners of a face stay
            // transparent.
            if (row[x] == '.') continue;
            const size_t at = static_cast<size_t>((top + y) * image.size + left + x);
            image.pixels[at] = row[x] == 'W' ? kIconWhite : colour;
            image.transparent[at] = false;
        }
    }
}

IconImage BlankIcon(int size) {
    const size_t count = static_cast<size_t>(size * size);
    // Starts with each pixel transparent and of index 0. Black under a set mask bit is what lets
    // the background show unchanged in an icon.
    return IconImage{size, std::vector<uint8_t>(count, 0), std::vector<bool>(count, true)};
}

}  // namespace

std::vector<NamedPicture> AllCellPictures() {
    std::vector<NamedPicture> pictures;
    const int blockIds[5] = {IDB_BLOCK_1, IDB_BLOCK_2, IDB_BLOCK_3, IDB_BLOCK_4, IDB_BLOCK_5};
    const int nextIds[5] = {IDB_NEXT_1, IDB_NEXT_2, IDB_NEXT_3, IDB_NEXT_4, IDB_NEXT_5};
    const int flashIds[5] = {IDB_FLASH_1, IDB_FLASH_2, IDB_FLASH_3, IDB_FLASH_4, IDB_FLASH_5};
    for (int i = 0; i < 5; ++i) {
        const Face face = kColourFaces[i];
        const Rgb base = kFillColours[i];
        // The samplers capture by reference, which holds because Render finishes with them before
        // the loop variables go away.
        pictures.push_back({blockIds[i], Render([&](Point p) { return FilledFace(face, base, p); })});
        pictures.push_back({nextIds[i], Render([&](Point p) { return OutlinedFace(face, p); })});
        pictures.push_back({flashIds[i], Render([&](Point p) { return FilledStar(base, p); })});
    }
    pictures.push_back({IDB_CLEAR, Render([](Point) { return kBlack; })});
    pictures.push_back({IDB_SPARE_STONE_FACE, Render([](Point p) {
                            return FilledFace({Eyes::Wink, Mouth::Smile}, kStoneGrey, p);
                        })});
    pictures.push_back({IDB_SPARE_HOLLOW_STAR, Render([](Point p) { return OutlinedStar(p); })});
    pictures.push_back({IDB_SPARE_SLEEPY_FACE, Render([](Point p) {
                            return FilledFace({Eyes::Closed, Mouth::Straight}, kStoneGrey, p);
                        })});
    // The pictures are added grouped by colour; sorting makes the output follow the resource ids
    // instead.
    std::sort(pictures.begin(), pictures.end(),
              [](const NamedPicture& a, const NamedPicture& b) { return a.resourceId < b.resourceId; });
    return pictures;
}

std::vector<IconImage> IconImages() {
    // Three faces stacked like settled blocks; the small icon keeps one.
    IconImage large = BlankIcon(32);
    // The faces occupy separate 16 by 16 squares: one centred in the top half, columns 8 to 23,
    // and two side by side filling the bottom half.
    PaintIconFace(large, 8, 0, IconMouth::Smile, kIconDarkRed);
    PaintIconFace(large, 0, 16, IconMouth::Frown, kIconTeal);
    PaintIconFace(large, 16, 16, IconMouth::Straight, kIconGreen);
    IconImage small = BlankIcon(16);
    PaintIconFace(small, 0, 0, IconMouth::Smile, kIconDarkRed);
    // EncodeIcon writes the images in this order, so the large one comes first in the file.
    return {large, small};
}

}  // namespace bitmap_generator
