// The program's own stretch of a scaled present, against surfaces in memory: every pixel
// format a display may have (Wine only gives its 32-bit one), rows padded beyond their
// pixels, and the present's order and recovery at a scale above 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "display/display_device.h"
#include "display/enlarged_copy.h"
#include "tests/display/fake_direct_draw.h"

namespace {

// A surface of raw bytes handed out through Lock, with rows longer than their pixels.
class BytesSurface : public FakeSurface {
 public:
  // Members are initialised in the order they are declared, so pitch must stay declared before
  // bytes, whose size depends on it. A 7-pixel row of 24 bits takes 7 * 3 + 12 = 33 bytes, and
  // every byte starts as 0xEE.
  BytesSurface(CallLog* log, const char* name, DWORD width, DWORD height, DWORD bitsPerPixel)
      : FakeSurface(log, name),
        width(width),
        height(height),
        bits(bitsPerPixel),
        pitch(static_cast<LONG>(width * (bitsPerPixel / 8) + 12)),
        bytes(static_cast<size_t>(pitch) * height, 0xEE) {}

  // x may equal width: the result is then the first of the 12 padding bytes of that row.
  uint8_t* Pixel(DWORD x, DWORD y) { return &bytes[y * pitch + x * (bits / 8)]; }

  DWORD width;
  DWORD height;
  DWORD bits;
  LONG pitch;
  std::vector<uint8_t> bytes;
  // One entry is used per Lock. A failure is returned at once, while a success entry lets the lock
  // go ahead as it does with an empty queue.
  std::deque<HRESULT> lockResults;
  DWORD lockFlags = 0;
  // Successful locks minus unlocks. Zero after a call means the two balance; a negative value
  // would mean one Unlock too many.
  int locked = 0;

  STDMETHOD(Lock)(LPRECT area, LPDDSURFACEDESC2 description, DWORD flags, HANDLE) override {
    Note("Lock");
    EXPECT_EQ(area, nullptr);
    EXPECT_EQ(description->dwSize, sizeof(DDSURFACEDESC2));
    lockFlags = flags;
    if (!lockResults.empty()) {
      const HRESULT result = lockResults.front();
      lockResults.pop_front();
      // Leaves before the description is filled and the lock counted, so the caller must not
      // unlock after this.
      if (FAILED(result)) return result;
    }
    description->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_LPSURFACE;
    description->dwWidth = width;
    description->dwHeight = height;
    description->lPitch = pitch;
    description->lpSurface = bytes.data();
    description->ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    description->ddpfPixelFormat.dwFlags = bits == 8 ? DDPF_RGB | DDPF_PALETTEINDEXED8 : DDPF_RGB;
    description->ddpfPixelFormat.dwRGBBitCount = bits;
    ++locked;
    return DD_OK;
  }
  STDMETHOD(Unlock)(LPRECT) override {
    Note("Unlock");
    --locked;
    return DD_OK;
  }
  // Copies no pixels. It notes which surface was offered and gives the next scripted answer, or
  // DD_OK when there is none.
  STDMETHOD(Blt)(LPRECT, LPDIRECTDRAWSURFACE7 source, LPRECT, DWORD, LPDDBLTFX) override {
    Note("Blt");
    blitSources.push_back(source);
    if (blitResults.empty()) return DD_OK;
    const HRESULT result = blitResults.front();
    blitResults.pop_front();
    return result;
  }
  STDMETHOD(Restore)() override {
    Note("Restore");
    return DD_OK;
  }

  std::deque<HRESULT> blitResults;
  std::vector<IDirectDrawSurface7*> blitSources;
};

struct CopyCase {
  DWORD bits;
  int scale;
};

class EnlargedCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(EnlargedCopyTest, EveryPixelBecomesAnExactBlockAndThePaddingIsLeftAlone) {
  const CopyCase c = GetParam();
  const DWORD bytes = c.bits / 8;
  CallLog log;
  BytesSurface source(&log, "source", 7, 5, c.bits);
  BytesSurface target(&log, "target", 7 * c.scale, 5 * c.scale, c.bits);
  for (DWORD y = 0; y < source.height; ++y) {
    for (DWORD x = 0; x < source.width; ++x) {
      // Neighbouring bytes, columns and rows differ by 101, 7 and 31, so a shifted or mixed-up
      // pixel shows. The cast keeps the low 8 bits: at x = 6, y = 4, b = 3 the sum is 470, stored
      // as 214.
      for (DWORD b = 0; b < bytes; ++b) source.Pixel(x, y)[b] = static_cast<uint8_t>(31 * y + 7 * x + 101 * b + 1);
    }
  }

  ASSERT_EQ(CopyEnlarged(&source, &target, c.scale), DD_OK);
  EXPECT_EQ(source.locked, 0);
  EXPECT_EQ(target.locked, 0);
  EXPECT_TRUE(source.lockFlags & DDLOCK_WAIT);
  EXPECT_TRUE(target.lockFlags & DDLOCK_WAIT);
  for (DWORD y = 0; y < target.height; ++y) {
    for (DWORD x = 0; x < target.width; ++x) {
      // Integer division finds the source pixel: at scale 3 the target columns 3, 4 and 5 all give
      // 3 / 3 = 4 / 3 = 5 / 3 = 1.
      ASSERT_EQ(std::memcmp(target.Pixel(x, y), source.Pixel(x / c.scale, y / c.scale), bytes), 0)
          << "pixel (" << x << ", " << y << ")";
    }
    // The padding must still hold the 0xEE from the constructor. A copy that wrote whole pitches
    // or ran past the last pixel would change it.
    const uint8_t* padding = target.Pixel(target.width, y);
    for (int i = 0; i < 12; ++i) ASSERT_EQ(padding[i], 0xEE) << "row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, EnlargedCopyTest,
                         ::testing::Values(CopyCase{8, 2}, CopyCase{16, 3}, CopyCase{24, 2}, CopyCase{24, 3},
                                           CopyCase{32, 2}, CopyCase{32, 4}),
                         [](const ::testing::TestParamInfo<CopyCase>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique within the suite; this gives, for example, 16BitsScale3.
                           return std::to_string(info.param.bits) + "BitsScale" + std::to_string(info.param.scale);
                         });

// At scale 2 a 7 by 5 source needs a target of 14 by 10. The first target is one column short; the
// second has the right size but 16 bits instead of 32. The sizes are known only once the surfaces
// are locked, so a refusal still has to unlock.
TEST(EnlargedCopyFailureTest, ATargetOfTheWrongSizeOrFormatIsRefusedAndBothLocksEnd) {
  CallLog log;
  BytesSurface source(&log, "source", 7, 5, 32);
  BytesSurface wrongSize(&log, "target", 13, 10, 32);
  BytesSurface wrongFormat(&log, "target", 14, 10, 16);
  EXPECT_EQ(CopyEnlarged(&source, &wrongSize, 2), E_FAIL);
  EXPECT_EQ(CopyEnlarged(&source, &wrongFormat, 2), E_FAIL);
  EXPECT_EQ(source.locked, 0);
  EXPECT_EQ(wrongSize.locked, 0);
  EXPECT_EQ(wrongFormat.locked, 0);
}

// The enlarged surface must be exactly scale times the back buffer: 4 by 3 at scale 2 gives 8 by
// 6. The primary surface can be 1 by 1 because its Blt touches no pixels.
class ScaledPresentTest : public ::testing::Test {
 protected:
  CallLog log;
  BytesSurface primary{&log, "primary", 1, 1, 32};
  BytesSurface backBuffer{&log, "backBuffer", 4, 3, 32};
  BytesSurface enlarged{&log, "enlarged", 8, 6, 32};
  DisplayDevice device;

  void SetUp() override {
    device.primary = &primary;
    device.backBuffer = &backBuffer;
    device.enlarged = &enlarged;
    device.scale = 2;
  }
  // The surfaces were lent without added references, so they are taken back before the device is
  // destroyed.
  void TearDown() override {
    device.primary = nullptr;
    device.backBuffer = nullptr;
    device.enlarged = nullptr;
  }
};

// A busy primary surface repeats only the Blt: there are two blits but one enlargement, and both
// offer the same enlarged copy. The locks end in the reverse of the order in which they were
// taken.
TEST_F(ScaledPresentTest, EnlargesTheBackBufferThenPresentsTheEnlargedCopyUnstretched) {
  primary.blitResults = {DDERR_WASSTILLDRAWING, DD_OK};
  EXPECT_EQ(device.Present(), DD_OK);
  EXPECT_EQ(log.Calls(), (std::vector<std::string>{"backBuffer.Lock", "enlarged.Lock", "enlarged.Unlock",
                                                   "backBuffer.Unlock", "primary.Blt", "primary.Blt"}));
  EXPECT_EQ(primary.blitSources, (std::vector<IDirectDrawSurface7*>{&enlarged, &enlarged}));
}

// The first loss comes from locking the back buffer and must stop the call before any Blt; the
// second comes from the Blt itself. Each restores all three surfaces once, hence 2 apiece. With
// both scripts used up, the third call succeeds.
TEST_F(ScaledPresentTest, ALossInTheCopyOrThePresentRestoresAllThreeSurfaces) {
  backBuffer.lockResults = {DDERR_SURFACELOST};
  EXPECT_EQ(device.Present(), DDERR_SURFACELOST);
  EXPECT_TRUE(primary.blitSources.empty());
  primary.blitResults = {DDERR_SURFACELOST};
  EXPECT_EQ(device.Present(), DDERR_SURFACELOST);
  for (const char* surface : {"primary", "backBuffer", "enlarged"}) {
    EXPECT_EQ(log.Count(std::string(surface) + ".Restore"), 2) << surface;
  }
  EXPECT_EQ(device.Present(), DD_OK);
}

}  // namespace
