/*
 * Checks generated cell bitmaps and an icon byte by byte and gathers a line of text for each
 * mismatch. A table pairs each resource id with a kind and a colour number, and each listed bitmap
 * is read whole and taken through header, colour table and picture checks. The header check comes
 * first because the later steps index into the bytes without testing the length. Pixels are
 * reduced to counts and a bounding box, which are held against limits for the kind. One Report
 * collects the lines from all steps, the icon's last.
 */
#include "verify.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "file_formats.h"
#include "resource_ids.h"

namespace bitmap_generator {

namespace {

// Picks the limits CheckPicture applies. A new kind needs its own case there, since the switch has
// no default and would let it pass with the corner test alone.
enum class Kind { Block, Next, Flash, Clear, Spare };

struct Expectation {
    int id;
    Kind kind;
    // Compared with the pixels for Block and Flash only; Next faces carry a number too, but are
    // tested for being white lines.
    int colour;  // 1..5 for the kinds that have one
};

// The order here is the order of the reported lines, and the first entry whose headers pass
// supplies the colour table that later ones are compared with.
const Expectation kExpected[] = {
    {IDB_BLOCK_1, Kind::Block, 1}, {IDB_BLOCK_2, Kind::Block, 2}, {IDB_BLOCK_3, Kind::Block, 3},
    {IDB_BLOCK_4, Kind::Block, 4}, {IDB_BLOCK_5, Kind::Block, 5}, {IDB_NEXT_1, Kind::Next, 1},
    {IDB_NEXT_2, Kind::Next, 2},   {IDB_NEXT_3, Kind::Next, 3},   {IDB_NEXT_4, Kind::Next, 4},
    {IDB_NEXT_5, Kind::Next, 5},   {IDB_FLASH_1, Kind::Flash, 1}, {IDB_FLASH_2, Kind::Flash, 2},
    {IDB_FLASH_3, Kind::Flash, 3}, {IDB_FLASH_4, Kind::Flash, 4}, {IDB_FLASH_5, Kind::Flash, 5},
    {IDB_CLEAR, Kind::Clear, 0},   {IDB_SPARE_STONE_FACE, Kind::Spare, 0},
    {IDB_SPARE_HOLLOW_STAR, Kind::Spare, 0}, {IDB_SPARE_SLEEPY_FACE, Kind::Spare, 0},
};

// The block colours as the game's rules number them.
const Rgb kColourOf[6] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 192},
                          {128, 128, 64}, {128, 0, 128}, {0, 128, 0}};

// 14 bytes of file header, 40 of info header and 256 table entries of 4 bytes: 14 + 40 + 1024 =
// 1078.
constexpr size_t kPixelOffset = 1078;
// A row of a cell's 8-bit pixels, padded to whole 32-bit words.
constexpr size_t kStride = (kCellSize + 3) / 4 * 4;
// The exact file size, with no trailing bytes allowed. A cell of 30 pixels, for example, would
// have a stride of 32 and give 1078 + 32 * 30 = 2038.
constexpr size_t kBitmapSize = kPixelOffset + kStride * kCellSize;

// An empty file still returns true, with no bytes; the size tests of the callers turn it down.
bool ReadFile(const std::string& path, Bytes& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Entries start after the two headers, at 14 + 40 = 54, and are stored blue, green, red, reserved,
// so the channels are picked in reverse. Entry 255 starts at 54 + 1020 = 1074 and ends just before
// the pixels.
Rgb TableEntry(const Bytes& bmp, int index) {
    const size_t at = 54 + 4 * static_cast<size_t>(index);
    return Rgb{bmp[at + 2], bmp[at + 1], bmp[at]};
}

// Pixel (x, y) with y counted from the top; rows are stored bottom-up.
uint8_t PixelAt(const Bytes& bmp, int x, int y) {
    // Row y = 0 lies kCellSize - 1 strides into the pixel data. Nothing is range-checked, so x and
    // y must be inside the cell and the file size already tested.
    return bmp[kPixelOffset + (kCellSize - 1 - static_cast<size_t>(y)) * kStride + static_cast<size_t>(x)];
}

std::string Describe(Rgb c) {
    std::ostringstream s;
    s << "(" << c.r << "," << c.g << "," << c.b << ")";
    return s.str();
}

// Appends to a list it does not own, so the list must outlive it. Whether to go on after a fault
// is left to the check that found it.
class Report {
  public:
    explicit Report(std::vector<std::string>& lines) : lines_(lines) {}
    void Fault(const std::string& where, const std::string& what) { lines_.push_back(where + ": " + what); }

  private:
    std::vector<std::string>& lines_;
};

bool CheckBitmapHeaders(const std::string& name, const Bytes& bmp, Report& report) {
    // An exact size puts every fixed offset used here and in the later checks inside the file, so
    // a wrong one ends the check at once.
    if (bmp.size() != kBitmapSize) {
        report.Fault(name, "size " + std::to_string(bmp.size()) + ", expected " + std::to_string(kBitmapSize));
        return false;
    }
    struct Field {
        const char* what;
        size_t offset;
        int bytes;
        int64_t expected;
    };
    // Values are little-endian, so the letters BM read as 0x4D42. Zero colours used means the full
    // 256 for 8-bit pixels, in line with the pixel offset of 1078.
    const Field fields[] = {
        {"signature", 0, 2, 0x4D42},       {"file size", 2, 4, int64_t{kBitmapSize}},
        {"pixel offset", 10, 4, 1078},     {"info header size", 14, 4, 40},
        {"width", 18, 4, kCellSize},       {"height (positive: bottom-up)", 22, 4, kCellSize},
        {"planes", 26, 2, 1},              {"bits per pixel", 28, 2, 8},
        {"compression", 30, 4, 0},         {"colours used", 46, 4, 0},
    };
    bool ok = true;
    // A wrong field does not end the loop, so one run lists them all.
    for (const Field& f : fields) {
        // Four-byte fields are read as signed, so a top-down bitmap is reported with a negative
        // height and not a huge one.
        const int64_t actual = f.bytes == 2 ? int64_t{ReadU16(bmp, f.offset)} : int64_t{ReadI32(bmp, f.offset)};
        if (actual != f.expected) {
            report.Fault(name, std::string(f.what) + " is " + std::to_string(actual) + ", expected " +
                                   std::to_string(f.expected));
            ok = false;
        }
    }
    // Stops at the first stray byte, which gives one line per file. A cell size divisible by 4 has
    // no padding, and the inner loop then does nothing.
    for (int y = 0; y < kCellSize; ++y) {
        for (size_t pad = kCellSize; pad < kStride; ++pad) {
            if (bmp[kPixelOffset + static_cast<size_t>(y) * kStride + pad] != 0) {
                report.Fault(name, "row padding is not zero");
                return false;
            }
        }
    }
    return ok;
}

void CheckColourTable(const std::string& name, const Bytes& bmp, Report& report) {
    if (!(TableEntry(bmp, 0) == Rgb{0, 0, 0})) report.Fault(name, "entry 0 is not black");
    if (!(TableEntry(bmp, 255) == Rgb{255, 255, 255})) report.Fault(name, "entry 255 is not white");
    // Entry 0 is excused from the darkness test because it has to be black. Packing to 5 bits
    // keeps channel >> 3, so 7 becomes 0 while 8 becomes 1.
    for (int i = 0; i < 256; ++i) {
        if (bmp[54 + 4 * static_cast<size_t>(i) + 3] != 0) report.Fault(name, "reserved byte of entry " + std::to_string(i));
        const Rgb c = TableEntry(bmp, i);
        // A colour with every channel below 8 becomes 0, the transparent
        // colour key, when the display packs 5 bits per channel.
        if (i != 0 && std::max({c.r, c.g, c.b}) < 8) {
            report.Fault(name, "entry " + std::to_string(i) + " " + Describe(c) + " would show as black");
        }
    }
    // Measure recognises fills by exact colour, so a fill absent from the table could never reach
    // its minimum pixel count. Slot 0 of kColourOf is a filler that lets the colour number serve
    // as index.
    for (int colour = 1; colour <= 5; ++colour) {
        bool present = false;
        for (int i = 0; i < 256; ++i) present = present || TableEntry(bmp, i) == kColourOf[colour];
        if (!present) report.Fault(name, "fill colour " + Describe(kColourOf[colour]) + " missing from the table");
    }
}

struct PictureStats {
    std::map<int, int> fillPixels;  // colour number -> pixels of exactly that fill
    int nonBlack = 0;
    int white = 0;
    int nonGrey = 0;
    // Inside out at first, so that the first pixel found sets all four. With no pixel the width
    // comes out as -1 - kCellSize + 1, a negative span that CheckExtent reports.
    int left = kCellSize, right = -1, top = kCellSize, bottom = -1;
};

PictureStats Measure(const Bytes& bmp) {
    PictureStats s;
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            const uint8_t index = PixelAt(bmp, x, y);
            // Background is decided by index, not colour: any other index counts as non-black
            // whatever its table entry holds.
            if (index == 0) continue;
            const Rgb c = TableEntry(bmp, index);
            ++s.nonBlack;
            if (c == Rgb{255, 255, 255}) ++s.white;
            // Grey within a few steps: the soft edge of a white line.
            if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 16) ++s.nonGrey;
            // Blended edge pixels match no fill exactly and are not counted. A colour that never
            // occurs gets no map entry, which CheckOwnColour reads as zero.
            for (int colour = 1; colour <= 5; ++colour) {
                if (c == kColourOf[colour]) ++s.fillPixels[colour];
            }
            s.left = std::min(s.left, x);
            s.right = std::max(s.right, x);
            s.top = std::min(s.top, y);
            s.bottom = std::max(s.bottom, y);
        }
    }
    return s;
}

// The colour of the picture must be its own colour: a block or star with the
// pixels of another colour means the ids and colours were paired wrongly.
void CheckOwnColour(const std::string& name, const PictureStats& s, int colour, int minimum, Report& report) {
    for (const auto& [other, count] : s.fillPixels) {
        if (other != colour && count > 0) {
            report.Fault(name, "shows fill colour " + std::to_string(other) + ", expected only colour " +
                                   std::to_string(colour));
        }
    }
    const auto own = s.fillPixels.find(colour);
    const int count = own == s.fillPixels.end() ? 0 : own->second;
    if (count < minimum) {
        report.Fault(name, std::to_string(count) + " pixels of fill colour " + std::to_string(colour) +
                               ", expected at least " + std::to_string(minimum));
    }
}

void CheckExtent(const std::string& name, const PictureStats& s, int minSpan, int maxSpan, Report& report) {
    const int width = s.right - s.left + 1;
    const int height = s.bottom - s.top + 1;
    if (width < minSpan || width > maxSpan || height < minSpan || height > maxSpan) {
        report.Fault(name, "picture spans " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels, expected " + std::to_string(minSpan) + " to " + std::to_string(maxSpan));
    }
    // Centred: equal margins, give or take a pixel.
    constexpr int last = kCellSize - 1;
    // With last = 29, a picture from column 2 to 26 has margins of 2 and 3 and passes; one column
    // further left they are 1 and 4, and it is reported.
    if (std::abs(s.left - (last - s.right)) > 1 || std::abs(s.top - (last - s.bottom)) > 1) {
        report.Fault(name, "picture is not centred in the cell");
    }
}

void CheckPicture(const std::string& name, const Bytes& bmp, const Expectation& e, Report& report) {
    constexpr int last = kCellSize - 1;
    const int corners[4][2] = {{0, 0}, {last, 0}, {0, last}, {last, last}};
    for (const auto& corner : corners) {
        // Corners are tested one by one, so a picture can give this line up to four times.
        if (PixelAt(bmp, corner[0], corner[1]) != 0) report.Fault(name, "a corner is not index 0");
    }
    const PictureStats s = Measure(bmp);
    switch (e.kind) {
        case Kind::Block:
            CheckOwnColour(name, s, e.colour, 150, report);
            // The 400 tells a filled face from a hollow Next face, which may have at most 250
            // non-black pixels.
            if (s.nonBlack < 400) report.Fault(name, "the face must be filled");
            CheckExtent(name, s, 23, 26, report);
            if (s.white < 60) report.Fault(name, "too little white outline");
            break;
        case Kind::Next:
            // Every fill colour trips this: even (128,128,64), the one with the narrowest spread,
            // differs by 64 between channels, against the 16 that Measure lets pass as grey.
            if (s.nonGrey > 0) report.Fault(name, "a next-piece face must be white lines only");
            if (s.white < 60) report.Fault(name, "too little white outline");
            if (s.nonBlack > 250) report.Fault(name, "the face must be hollow (black inside)");
            CheckExtent(name, s, 23, 26, report);
            break;
        case Kind::Flash:
            CheckOwnColour(name, s, e.colour, 30, report);
            // Starts at 26, the widest a block may be, and may take up the whole cell.
            CheckExtent(name, s, 26, kCellSize, report);
            if (s.white < 40) report.Fault(name, "too little white outline");
            break;
        case Kind::Clear:
            if (s.nonBlack != 0) report.Fault(name, "must be black all over");
            break;
        case Kind::Spare:
            if (s.nonBlack == 0) report.Fault(name, "is empty");
            break;
    }
}

// Follows the images in file order and leaves at the first directory mismatch, because later
// offsets build on it. Wrong headers, colours or masks are reported without stopping.
void CheckIcon(const std::string& path, Report& report) {
    const std::string name = "quorlenix_kavo.ico";
    Bytes ico;
    if (!ReadFile(path, ico)) {
        report.Fault(name, "cannot be read");
        return;
    }
    // The directory takes 6 + 2 * 16 = 38 bytes; the length is tested first so that the reads
    // after it stay inside the file.
    if (ico.size() < 6 + 2 * 16 || ReadU16(ico, 0) != 0 || ReadU16(ico, 2) != 1 || ReadU16(ico, 4) != 2) {
        report.Fault(name, "expected an icon directory with two images");
        return;
    }
    const std::array<Rgb, 16> standard{{{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}}};
    const int sizes[2] = {32, 16};
    size_t expectedOffset = 6 + 2 * 16;
    for (int i = 0; i < 2; ++i) {
        const size_t entry = 6 + 16 * static_cast<size_t>(i);
        const std::string where = name + " image " + std::to_string(sizes[i]);
        const uint32_t w = static_cast<uint32_t>(sizes[i]);
        // Rows of both parts are padded to 32 bits. For w = 32 the pixels take 4 words a row, 512
        // bytes, and the mask 1 word a row, 128 bytes; for w = 16 they take 128 and 64.
        const uint32_t xorSize = (w * 4 + 31) / 32 * 4 * w;
        const uint32_t andSize = (w + 31) / 32 * 4 * w;
        // Header, sixteen colours, pixels and mask: 744 bytes for 32 and 296 for 16, so the whole
        // file must be 38 + 744 + 296 = 1078 bytes.
        const uint32_t bytes = 40 + 64 + xorSize + andSize;
        if (ico[entry] != w || ico[entry + 1] != w || ico[entry + 2] != 16 || ReadU16(ico, entry + 4) != 1 ||
            ReadU16(ico, entry + 6) != 4) {
            report.Fault(where, "directory entry is not " + std::to_string(w) + " x " + std::to_string(w) +
                                    ", 16 colours, 1 plane, 4 bits");
            return;
        }
        // Images must lie back to back in directory order. The last test keeps the reads of
        // header, colours and mask below inside the file.
        if (ReadU32(ico, entry + 8) != bytes || ReadU32(ico, entry + 12) != expectedOffset ||
            expectedOffset + bytes > ico.size()) {
            report.Fault(where, "size or offset in the directory is wrong");
            return;
        }
        const size_t image = expectedOffset;
        // The height counts the colour rows and the mask rows together, hence 2 * w.
        if (ReadU32(ico, image) != 40 || ReadI32(ico, image + 4) != static_cast<int32_t>(w) ||
            ReadI32(ico, image + 8) != static_cast<int32_t>(2 * w) || ReadU16(ico, image + 12) != 1 ||
            ReadU16(ico, image + 14) != 4 || ReadU32(ico, image + 16) != 0) {
            report.Fault(where, "header must be 40 bytes, doubled height, 1 plane, 4 bits, uncompressed");
        }
        for (int c = 0; c < 16; ++c) {
            const size_t at = image + 40 + 4 * static_cast<size_t>(c);
            if (!(Rgb{ico[at + 2], ico[at + 1], ico[at]} == standard[c]) || ico[at + 3] != 0) {
                report.Fault(where, "colour " + std::to_string(c) + " is not the standard sixteen-colour one");
            }
        }
        // Opaque somewhere, transparent in the corners.
        const size_t mask = image + 40 + 64 + xorSize;
        const uint32_t maskStride = (w + 31) / 32 * 4;
        // A set bit means transparent, and the highest bit of a byte is its leftmost pixel: x = 10
        // is byte 1, bit 0x20.
        auto transparent = [&](uint32_t x, uint32_t yFromBottom) {
            return (ico[mask + yFromBottom * maskStride + x / 8] & (0x80 >> (x % 8))) != 0;
        };
        int opaque = 0;
        for (uint32_t y = 0; y < w; ++y) {
            for (uint32_t x = 0; x < w; ++x) opaque += transparent(x, y) ? 0 : 1;
        }
        // At least a third must be opaque: 341 of 1024 pixels for the large image, 85 of 256 for
        // the small one.
        if (opaque < static_cast<int>(w * w / 3)) report.Fault(where, "is mostly transparent");
        if (!transparent(0, 0) || !transparent(w - 1, 0) || !transparent(0, w - 1) || !transparent(w - 1, w - 1)) {
            report.Fault(where, "corners must be transparent");
        }
        expectedOffset += bytes;
    }
    if (expectedOffset != ico.size()) report.Fault(name, "has bytes after its last image");
}

}  // namespace

std::vector<std::string> CheckResourceFolder(const std::string& folder) {
    std::vector<std::string> lines;
    Report report(lines);
    Bytes reference;
    for (const Expectation& e : kExpected) {
        const std::string name = "bitmaps/" + CellBitmapFileName(e.id);
        Bytes bmp;
        // A file that cannot be read or has bad headers is passed over, and the remaining ones are
        // still checked.
        if (!ReadFile(folder + "/" + name, bmp)) {
            report.Fault(name, "cannot be read");
            continue;
        }
        if (!CheckBitmapHeaders(name, bmp, report)) continue;
        CheckColourTable(name, bmp, report);
        // Filled once, from the first bitmap with valid headers, and copied because bmp lasts for
        // one turn of the loop. All pictures must share these 1024 table bytes exactly.
        if (reference.empty()) {
            reference = bmp;
        } else if (!std::equal(bmp.begin() + 54, bmp.begin() + kPixelOffset, reference.begin() + 54)) {
            report.Fault(name, "colour table differs from that of the first bitmap");
        }
        CheckPicture(name, bmp, e, report);
    }
    CheckIcon(folder + "/quorlenix_kavo.ico", report);
    return lines;
}

}  // namespace bitmap_generator
