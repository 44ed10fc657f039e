// The device and the sprites against fake DirectDraw objects, for what Wine does
// not produce on demand: lost surfaces, a busy blitter, pixel formats other than
// its own, and calls that fail.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "display/back_buffer.h"
#include "display/display_device.h"
#include "display/sprite.h"
#include "game/layout.h"
#include "tests/display/bitmap_files.h"
#include "tests/display/fake_direct_draw.h"

namespace {

// Blits answer from a script, DD_OK once it has run out, and are recorded.
class ScriptedSurface : public FakeSurface {
 public:
  using FakeSurface::FakeSurface;

  // One recorded call. The rectangle is copied by value because the caller's pointer may not
  // outlive the call. A null rectangle or null effects leaves an empty RECT or colour 0 here, so
  // the flags beside them tell "null" from "zero".
  struct Blit {
    bool wholeDestination;
    RECT destination;
    IDirectDrawSurface7* source;
    bool wholeSource;
    DWORD flags;
    bool withEffects;
    DWORD fillColour;
  };

  // Each Blt takes one answer from the front. The number of entries in blits, not what is left
  // here, tells how often the device tried.
  std::deque<HRESULT> blitResults;
  std::vector<Blit> blits;
  // Returned after the palette has been stored, so a refused palette can still be compared with
  // the one that was passed.
  HRESULT setPaletteResult = DD_OK;
  IDirectDrawPalette* palette = nullptr;

  STDMETHOD(Blt)(LPRECT destination, LPDIRECTDRAWSURFACE7 source, LPRECT sourceRect, DWORD flags,
                 LPDDBLTFX effects) override {
    Note("Blt");
    // Recorded before the answer is chosen, so refused attempts count as well.
    blits.push_back(Blit{destination == nullptr, destination ? *destination : RECT{}, source,
                         sourceRect == nullptr, flags, effects != nullptr,
                         effects ? effects->dwFillColor : 0});
    if (effects != nullptr) {
      EXPECT_EQ(effects->dwSize, sizeof(DDBLTFX));
    }
    if (blitResults.empty()) return DD_OK;
    const HRESULT result = blitResults.front();
    blitResults.pop_front();
    return result;
  }
  // Restoring does not touch the script: a loss lasts exactly as long as blitResults goes on
  // reporting it.
  STDMETHOD(Restore)() override {
    Note("Restore");
    return DD_OK;
  }
  STDMETHOD(SetPalette)(LPDIRECTDRAWPALETTE newPalette) override {
    Note("SetPalette");
    palette = newPalette;
    return setPaletteResult;
  }
};

// The order of the members matters. They are destroyed from last to first, so the device goes
// while the surfaces are still there, and the surfaces go before the log they point to.
class FakeDisplayTest : public ::testing::Test {
 protected:
  CallLog log;
  ScriptedSurface primary{&log, "primary"};
  ScriptedSurface backBuffer{&log, "backBuffer"};
  DisplayDevice device;

  void SetUp() override {
    device.primary = &primary;
    device.backBuffer = &backBuffer;
    // 359 - 104 = 255 wide and 618 - 123 = 495 high, the size of the game's picture. The corner
    // lies away from (0, 0), so a copy that ignored the window's position would fail the
    // comparison.
    SetRect(&device.windowRect, 104, 123, 359, 618);
  }
};

// The script holds the primary surface's answers in order; expected is what Present returns after
// making exactly the given number of Blt calls.
struct PresentCase {
  const char* name;
  std::vector<HRESULT> script;
  HRESULT expected;
  size_t blits;
  int restores;  // of each surface
};

class PresentScriptTest : public FakeDisplayTest,
                          public ::testing::WithParamInterface<PresentCase> {};

TEST_P(PresentScriptTest, CopiesTheWholeBackBufferUntilTheBlitterTakesIt) {
  const PresentCase& present = GetParam();
  primary.blitResults.assign(present.script.begin(), present.script.end());
  EXPECT_EQ(device.Present(), present.expected);
  ASSERT_EQ(primary.blits.size(), present.blits);
  // A retry must repeat the whole request, so every recorded attempt is held to the same
  // rectangle, source and flags, not just the last one.
  for (const ScriptedSurface::Blit& blit : primary.blits) {
    EXPECT_FALSE(blit.wholeDestination);
    EXPECT_TRUE(EqualRect(&blit.destination, &device.windowRect));
    EXPECT_EQ(blit.source, &backBuffer);
    EXPECT_TRUE(blit.wholeSource);
    EXPECT_EQ(blit.flags, static_cast<DWORD>(DDBLT_WAIT));
    EXPECT_FALSE(blit.withEffects);
  }
  EXPECT_EQ(log.Count("primary.Restore"), present.restores);
  EXPECT_EQ(log.Count("backBuffer.Restore"), present.restores);
  EXPECT_TRUE(backBuffer.blits.empty());
}

// A busy blitter is asked again, while a loss or another error ends the call. BusyThreeTimes uses
// three busy answers and one DD_OK, which makes 4 blits and no Restore. OtherErrorAfterOneTry
// keeps a DD_OK in reserve: a wrong retry would take it, return DD_OK and show 2 blits instead of
// 1.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PresentScriptTest,
    ::testing::Values(
        PresentCase{"Accepted", {DD_OK}, DD_OK, 1, 0},
        PresentCase{"Lost", {DDERR_SURFACELOST}, DDERR_SURFACELOST, 1, 1},
        PresentCase{"BusyThreeTimes",
                    {DDERR_WASSTILLDRAWING, DDERR_WASSTILLDRAWING, DDERR_WASSTILLDRAWING, DD_OK},
                    DD_OK, 4, 0},
        PresentCase{"BusyThenLost", {DDERR_WASSTILLDRAWING, DDERR_SURFACELOST}, DDERR_SURFACELOST,
                    2, 1},
        PresentCase{"OtherErrorAfterOneTry", {DDERR_INVALIDRECT, DD_OK}, DDERR_INVALIDRECT, 1, 0}),
    [](const ::testing::TestParamInfo<PresentCase>& info) { return info.param.name; });

// The call that meets the loss restores both surfaces but still reports the loss and does not blit
// again. The next call finds the script empty, gets DD_OK and adds no further Restore.
TEST_F(FakeDisplayTest, PresentAfterALossSucceedsOnceRestored) {
  primary.blitResults = {DDERR_SURFACELOST};
  EXPECT_EQ(device.Present(), DDERR_SURFACELOST);
  EXPECT_EQ(log.Calls(), (std::vector<std::string>{"primary.Blt", "primary.Restore",
                                                   "backBuffer.Restore"}));
  EXPECT_EQ(device.Present(), DD_OK);
  EXPECT_EQ(log.Count("primary.Restore"), 1);
}

// One surface is missing at a time, so each null check is tested without the other. The empty log
// shows that the remaining surface is not touched either.
TEST_F(FakeDisplayTest, PresentNeedsBothSurfaces) {
  device.backBuffer = nullptr;
  EXPECT_EQ(device.Present(), E_POINTER);
  device.backBuffer = &backBuffer;
  device.primary = nullptr;
  EXPECT_EQ(device.Present(), E_POINTER);
  EXPECT_TRUE(log.Calls().empty());
  device.primary = &primary;
}

// The script has a single busy answer, so a second attempt would have got DD_OK. The busy result
// together with one blit therefore proves there was no retry, and the flags must hold
// DDBLT_COLORFILL without DDBLT_WAIT.
TEST_F(FakeDisplayTest, FillDoesNotWaitForABusyBlitter) {
  backBuffer.blitResults = {DDERR_WASSTILLDRAWING};
  EXPECT_EQ(device.FillBackBuffer(0x00123456), DDERR_WASSTILLDRAWING);
  ASSERT_EQ(backBuffer.blits.size(), 1u);
  const ScriptedSurface::Blit& fill = backBuffer.blits[0];
  EXPECT_TRUE(fill.wholeDestination);
  EXPECT_EQ(fill.source, nullptr);
  EXPECT_EQ(fill.flags, static_cast<DWORD>(DDBLT_COLORFILL));
  EXPECT_TRUE(fill.withEffects);
  EXPECT_EQ(fill.fillColour, 0x00123456u);
}

TEST_F(FakeDisplayTest, ApplyPaletteHandsOnWhatThePrimarySurfaceSays) {
  // There is no object behind this address. The fake only stores the pointer, so the test holds as
  // long as the device passes it on without calling through it.
  IDirectDrawPalette* palette = reinterpret_cast<IDirectDrawPalette*>(0x1000);
  primary.setPaletteResult = DDERR_INVALIDPIXELFORMAT;
  EXPECT_EQ(device.ApplyPalette(palette), DDERR_INVALIDPIXELFORMAT);
  EXPECT_EQ(primary.palette, palette);
}

// Keeps the arguments of each call for the test to inspect, and answers with the results set in
// its fields.
class RecordingDirectDraw : public FakeDirectDraw {
 public:
  using FakeDirectDraw::FakeDirectDraw;

  HWND cooperativeWindow = nullptr;
  DWORD cooperativeFlags = 0;
  HRESULT createSurfaceResult = DD_OK;
  // Must be set before a CreateSurface that is to succeed, because the success path uses it
  // without a null check.
  IDirectDrawSurface7* surfaceToHandOut = nullptr;
  DDSURFACEDESC2 surfaceRequest = {};
  // Failure is the default because CreatePalette never writes its output pointer; there is no
  // palette object to hand out.
  HRESULT createPaletteResult = DDERR_GENERIC;
  DWORD paletteFlags = 0;
  std::vector<PALETTEENTRY> paletteEntries;
  bool paletteWithOuter = false;

  STDMETHOD(SetCooperativeLevel)(HWND window, DWORD flags) override {
    Note("SetCooperativeLevel");
    cooperativeWindow = window;
    cooperativeFlags = flags;
    return DD_OK;
  }
  STDMETHOD(CreateSurface)(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface,
                           IUnknown*) override {
    Note("CreateSurface");
    // Copied before the result is looked at, so a refused request can be examined too.
    surfaceRequest = *description;
    if (FAILED(createSurfaceResult)) return createSurfaceResult;
    // As COM requires, the caller receives a reference of its own and has to release it. The
    // reference the test holds is not affected.
    surfaceToHandOut->AddRef();
    *surface = surfaceToHandOut;
    return DD_OK;
  }
  STDMETHOD(CreatePalette)(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE*,
                           IUnknown* outer) override {
    Note("CreatePalette");
    paletteFlags = flags;
    // Reads 256 entries whatever the caller passes, so the table must be complete.
    paletteEntries.assign(entries, entries + 256);
    paletteWithOuter = outer != nullptr;
    return createPaletteResult;
  }
};

// Refuses every surface whose caps are on its list, and keeps each request's caps.
class CapsRefusingDirectDraw : public FakeDirectDraw {
 public:
  using FakeDirectDraw::FakeDirectDraw;

  // Compared as whole values, not bit by bit: 0x2040 on the list does not refuse a request for
  // 0x42040.
  std::vector<DWORD> refusedCaps;
  std::vector<DDSURFACEDESC2> requests;
  IDirectDrawSurface7* surfaceToHandOut = nullptr;

  STDMETHOD(CreateSurface)(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface,
                           IUnknown*) override {
    requests.push_back(*description);
    for (DWORD caps : refusedCaps) {
      if (caps == description->ddsCaps.dwCaps) return DDERR_INVALIDCAPS;
    }
    surfaceToHandOut->AddRef();
    *surface = surfaceToHandOut;
    return DD_OK;
  }
};

// requestedCaps lists the caps of every expected request in order, so its length is also the
// number of attempts allowed.
struct BackBufferCase {
  const char* name;
  std::vector<DWORD> refusedCaps;
  std::vector<DWORD> requestedCaps;
  HRESULT result;
};

class BackBufferCapsTest : public ::testing::TestWithParam<BackBufferCase> {};

TEST_P(BackBufferCapsTest, AsksToKeepItsDeviceContextAndSettlesForThePlainSurface) {
  CallLog log;
  FakeSurface handedOut(&log, "backBuffer");
  CapsRefusingDirectDraw directDraw(&log);
  directDraw.refusedCaps = GetParam().refusedCaps;
  directDraw.surfaceToHandOut = &handedOut;

  // Starts as a non-null value so that a failure has to write null; a pointer left alone would not
  // pass the check below.
  IDirectDrawSurface7* surface = reinterpret_cast<IDirectDrawSurface7*>(0x1);
  EXPECT_EQ(CreateBackBufferSurface(&directDraw, PictureWidth, PictureHeight, &surface), GetParam().result);
  EXPECT_EQ(surface, SUCCEEDED(GetParam().result) ? &handedOut : nullptr);
  ASSERT_EQ(directDraw.requests.size(), GetParam().requestedCaps.size());
  for (size_t i = 0; i < directDraw.requests.size(); ++i) {
    const DDSURFACEDESC2& request = directDraw.requests[i];
    EXPECT_EQ(request.ddsCaps.dwCaps, GetParam().requestedCaps[i]) << "request " << i;
    EXPECT_EQ(request.dwSize, sizeof(DDSURFACEDESC2));
    EXPECT_EQ(request.dwFlags, static_cast<DWORD>(DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH));
    EXPECT_EQ(request.ddpfPixelFormat.dwSize, 0u) << "the display's own pixel format";
    EXPECT_EQ(request.dwWidth, 255u);
    EXPECT_EQ(request.dwHeight, 495u);
  }
}

// The two requests differ only in the bit 0x40000. In OwnContextRefused the first value is on the
// list and the second is not, so the second request succeeds. In BothRefused the second refusal
// becomes the result and no third request follows.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BackBufferCapsTest,
    ::testing::Values(
        BackBufferCase{"Accepted", {}, {0x42040}, DD_OK},
        BackBufferCase{"OwnContextRefused", {0x42040}, {0x42040, 0x2040}, DD_OK},
        BackBufferCase{"BothRefused", {0x42040, 0x2040}, {0x42040, 0x2040}, DDERR_INVALIDCAPS}),
    [](const ::testing::TestParamInfo<BackBufferCase>& info) { return info.param.name; });

// The surfaces go before the DirectDraw object that made them, and the cooperative level returns
// to normal while that object can still be called.
TEST_F(FakeDisplayTest, ReleaseDisplayLetsGoInOrderAndOnlyOnce) {
  RecordingDirectDraw directDraw(&log);
  device.directDraw = &directDraw;
  device.window = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(device.ReleaseDisplay(), S_OK);
  EXPECT_EQ(log.Calls(), (std::vector<std::string>{"backBuffer.Release", "primary.Release",
                                                   "directDraw.SetCooperativeLevel",
                                                   "directDraw.Release"}));
  EXPECT_EQ(directDraw.cooperativeWindow, device.window);
  EXPECT_EQ(directDraw.cooperativeFlags, static_cast<DWORD>(DDSCL_NORMAL));
  EXPECT_EQ(device.directDraw, nullptr);
  EXPECT_EQ(device.primary, nullptr);
  EXPECT_EQ(device.backBuffer, nullptr);

  // The first call left the pointers null, so the second has nothing to release and the log stays
  // at four entries.
  EXPECT_EQ(device.ReleaseDisplay(), S_OK);
  EXPECT_EQ(log.Calls().size(), 4u);
}

TEST_F(FakeDisplayTest, PaletteFromAFileReachesCreatePaletteWhole) {
  RecordingDirectDraw directDraw(&log);
  device.directDraw = &directDraw;
  const std::vector<BYTE> bytes = BuildPaletteFile({40, 8, 1000, 256, 4});
  const std::string path = WriteTestFile("overfull.bmp", bytes);

  IDirectDrawPalette* palette = nullptr;
  // The fake refuses by default but records the table first, so one call shows both that the error
  // comes back with a null palette and that the entries arrived.
  EXPECT_EQ(device.LoadBitmapPalette(&palette, path.c_str()), DDERR_GENERIC);
  EXPECT_EQ(palette, nullptr);
  EXPECT_EQ(directDraw.paletteFlags, static_cast<DWORD>(DDPCAPS_8BIT));
  EXPECT_FALSE(directDraw.paletteWithOuter);
  ASSERT_EQ(directDraw.paletteEntries.size(), 256u);
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD quad = TestTableEntry(i);
    const PALETTEENTRY& entry = directDraw.paletteEntries[i];
    // RGBQUAD stores blue first and PALETTEENTRY stores red first, so a plain memory copy would
    // swap the two. The reserved byte is expected in peFlags.
    EXPECT_TRUE(entry.peRed == quad.rgbRed && entry.peGreen == quad.rgbGreen &&
                entry.peBlue == quad.rgbBlue && entry.peFlags == quad.rgbReserved)
        << "entry " << i;
  }
  // The fake is a local of this test, while the device belongs to the fixture and outlives it, so
  // the pointer is cleared before the fake goes.
  device.directDraw = nullptr;
  DeleteFileA(path.c_str());
}

// Without a surface the caller gets a null pointer and has nothing to delete. The test after this
// one covers the other outcome, where the surface exists and only the picture fails.
TEST_F(FakeDisplayTest, SpriteThatGetsNoSurfaceIsDestroyed) {
  RecordingDirectDraw directDraw(&log);
  directDraw.createSurfaceResult = DDERR_OUTOFVIDEOMEMORY;
  device.directDraw = &directDraw;
  Sprite* sprite = nullptr;
  EXPECT_EQ(device.LoadSprite(&sprite, MAKEINTRESOURCEA(111), 30, 30), DDERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(sprite, nullptr);

  const DDSURFACEDESC2& request = directDraw.surfaceRequest;
  EXPECT_EQ(request.dwSize, sizeof(DDSURFACEDESC2));
  EXPECT_EQ(request.dwFlags, static_cast<DWORD>(DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH));
  EXPECT_EQ(request.ddsCaps.dwCaps, static_cast<DWORD>(DDSCAPS_OFFSCREENPLAIN));
  EXPECT_EQ(request.dwWidth, 30u);
  EXPECT_EQ(request.dwHeight, 30u);
  device.directDraw = nullptr;
}

// Here the caller gets both an error and a sprite, and has to delete the sprite despite the error.
// Testing the pointer only after success would leak it.
TEST_F(FakeDisplayTest, SpriteWhosePictureFailsStaysWithTheCaller) {
  MemorySurface surface(&log, "sprite", 30, 30);
  surface.restoreResult = DDERR_WRONGMODE;
  RecordingDirectDraw directDraw(&log);
  directDraw.surfaceToHandOut = &surface;
  device.directDraw = &directDraw;
  Sprite* sprite = nullptr;
  EXPECT_EQ(device.LoadSprite(&sprite, MAKEINTRESOURCEA(111), 30, 30), DDERR_WRONGMODE);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->SurfaceObject(), &surface);
  // One reference belongs to the surface's creator and one, added by CreateSurface, to the sprite.
  // Deleting the sprite must give back just its own: 2 becomes 1.
  EXPECT_EQ(surface.references, 2u);
  delete sprite;
  EXPECT_EQ(surface.references, 1u);
  device.directDraw = nullptr;
}

// Loads the bitmap from the resources of the running executable, so the test program must contain
// them. LoadImageA scales it to 30 by 30, and the caller must free the handle with DeleteObject.
HBITMAP GamePicture(int id) {
  return static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                         IMAGE_BITMAP, 30, 30, LR_CREATEDIBSECTION));
}

// The raw pixels that GDI gives the picture in a 32-bit DIB, as the memory
// surface holds them.
std::vector<DWORD> PictureInMemory(int id) {
  // A log of its own keeps the calls on this reference surface out of the counts a test makes.
  CallLog scratch;
  MemorySurface surface(&scratch, "reference", 30, 30);
  HDC context = nullptr;
  surface.GetDC(&context);
  HDC pictureContext = CreateCompatibleDC(nullptr);
  HBITMAP picture = GamePicture(id);
  HGDIOBJ previous = SelectObject(pictureContext, picture);
  BitBlt(context, 0, 0, 30, 30, pictureContext, 0, 0, SRCCOPY);
  // GDI does not delete a bitmap that is still selected into a context, so the previous one is put
  // back before either is deleted.
  SelectObject(pictureContext, previous);
  DeleteDC(pictureContext);
  DeleteObject(picture);
  surface.ReleaseDC(context);
  std::vector<DWORD> pixels;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) pixels.push_back(surface.PixelAt(x, y) & 0xFFFFFF);
  }
  return pixels;
}

// Walks the rows in the same order and with the same mask as PictureInMemory, so the two vectors
// can be compared directly. The mask drops the top byte, which carries no colour.
std::vector<DWORD> PixelsOf(const MemorySurface& surface) {
  std::vector<DWORD> pixels;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) pixels.push_back(surface.PixelAt(x, y) & 0xFFFFFF);
  }
  return pixels;
}

// The surface is declared before the sprite and so outlives it, which the sprite needs in order to
// release its reference.
class FakeSpriteTest : public ::testing::Test {
 protected:
  CallLog log;
  MemorySurface surface{&log, "sprite", 30, 30};
  Sprite sprite;

  void SetUp() override {
    surface.AddRef();  // the sprite's reference
    sprite.surface = &surface;
  }
};

// drawn is kept apart from expected because an error does not always mean an untouched surface:
// ReleaseDC fails only after the pixels have arrived.
struct FillCase {
  const char* name;
  DWORD pixelFormatFlags;
  HRESULT restoreResult, getDCResult, releaseDCResult;
  HRESULT expected;
  bool drawn;
};

class FillFailureTest : public FakeSpriteTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillFailureTest, EachFailingStepEndsTheFill) {
  const FillCase& fill = GetParam();
  surface.pixelFormatFlags = fill.pixelFormatFlags;
  surface.restoreResult = fill.restoreResult;
  surface.getDCResult = fill.getDCResult;
  surface.releaseDCResult = fill.releaseDCResult;
  // A marker in the middle of the picture. Comparing all pixels shows whether the picture is
  // complete; the marker shows that a failed fill did not draw over this spot.
  surface.SetPixelAt(15, 15, 0x00ABCDEF);

  HBITMAP picture = GamePicture(111);
  EXPECT_EQ(sprite.FillFromBitmap(picture, 0, 0, 0, 0), fill.expected);
  DeleteObject(picture);
  EXPECT_EQ(PixelsOf(surface) == PictureInMemory(111), fill.drawn);
  EXPECT_EQ(surface.PixelAt(15, 15) == 0x00ABCDEF, !fill.drawn) << "nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FillFailureTest,
    ::testing::Values(
        FillCase{"Drawn", DDPF_RGB, DD_OK, DD_OK, DD_OK, S_OK, true},
        FillCase{"FourCC", DDPF_FOURCC, DD_OK, DD_OK, DD_OK, E_NOTIMPL, false},
        // Only the FourCC flag alone marks a format that GDI cannot draw into.
        FillCase{"FourCCWithRGB", DDPF_FOURCC | DDPF_RGB, DD_OK, DD_OK, DD_OK, S_OK, true},
        FillCase{"RestoreFails", DDPF_RGB, DDERR_WRONGMODE, DD_OK, DD_OK, DDERR_WRONGMODE, false},
        FillCase{"GetDCFails", DDPF_RGB, DD_OK, DDERR_CANTCREATEDC, DD_OK, DDERR_CANTCREATEDC, false},
        FillCase{"ReleaseDCFails", DDPF_RGB, DD_OK, DD_OK, DDERR_NODC, DDERR_NODC, true}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

// The E_NOTIMPL answer has to come before a context is asked for. The unchanged pixels in
// FillFailureTest alone would not show whether GetDC had been called.
TEST_F(FakeSpriteTest, FourCCSurfaceIsNeverOpenedForDrawing) {
  surface.pixelFormatFlags = DDPF_FOURCC;
  HBITMAP picture = GamePicture(111);
  EXPECT_EQ(sprite.FillFromBitmap(picture, 0, 0, 0, 0), E_NOTIMPL);
  DeleteObject(picture);
  EXPECT_EQ(log.Count("sprite.GetDC"), 0);
}

TEST_F(FakeSpriteTest, LostSpriteIsRestoredRefilledAndKeepsItsKey) {
  CallLog drawLog;
  struct : ScriptedSurface {
    using ScriptedSurface::ScriptedSurface;
    // Starts with every bit set, so a draw that never happened cannot pass for one with the
    // expected flag.
    DWORD drawFlags = 0xFFFFFFFF;
    IDirectDrawSurface7* drawnSource = nullptr;
    STDMETHOD(BltFast)(DWORD, DWORD, LPDIRECTDRAWSURFACE7 source, LPRECT, DWORD flags) override {
      drawnSource = source;
      drawFlags = flags;
      return DD_OK;
    }
  } target(&drawLog, "target");
  DisplayDevice device;
  device.backBuffer = &target;

  HBITMAP picture = GamePicture(112);
  ASSERT_EQ(sprite.FillFromBitmap(picture, 0, 0, 0, 0), S_OK);
  DeleteObject(picture);
  ASSERT_EQ(sprite.ApplyColorKey(RGB(0, 0, 0)), DD_OK);
  EXPECT_EQ(surface.sourceKey.dwColorSpaceLowValue & 0xFFFFFF, 0u);

  // From here GetDC and Lock fail until Restore has run, and Restore fills the memory with a junk
  // colour. The comparison further down therefore passes only if the picture was really drawn
  // again.
  surface.lost = true;
  // Marks the end of the log so that only the calls made by RestorePicture are looked at.
  const size_t callsBeforeRestore = log.Calls().size();
  EXPECT_EQ(sprite.RestorePicture(MAKEINTRESOURCEA(112), 30, 30), S_OK);
  const std::vector<std::string> calls(log.Calls().begin() + callsBeforeRestore, log.Calls().end());
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "sprite.Restore") << "the memory comes back before anything is drawn";
  // The count covers the whole test: the one call comes from ApplyColorKey above, so
  // RestorePicture adds none.
  EXPECT_EQ(log.Count("sprite.SetColorKey"), 1) << "the key is not set again";
  EXPECT_EQ(PixelsOf(surface), PictureInMemory(112));

  EXPECT_EQ(device.DrawSprite(0, 0, &sprite, nullptr), DD_OK);
  EXPECT_EQ(target.drawnSource, &surface);
  EXPECT_EQ(target.drawFlags, static_cast<DWORD>(DDBLTFAST_SRCCOLORKEY));
  // The target was lent without a reference of its own, so it is taken back before the device is
  // destroyed.
  device.backBuffer = nullptr;
}

// Lock hands out one 32-bit word, 0xA1B2C3D4, with a pixel size from the test;
// drawing contexts are refused, so nothing draws into that word.
class WordSurface : public FakeSurface {
 public:
  using FakeSurface::FakeSurface;

  DWORD bitCount = 32;
  HRESULT lockResult = DD_OK;
  DWORD word = 0xA1B2C3D4;
  bool keySet = false;
  DWORD keyFlags = 0;
  DDCOLORKEY key = {};
  HRESULT setColorKeyResult = DD_OK;

  STDMETHOD(GetDC)(HDC*) override {
    Note("GetDC");
    return DDERR_CANTCREATEDC;
  }
  STDMETHOD(Lock)(LPRECT, LPDDSURFACEDESC2 description, DWORD flags, HANDLE) override {
    Note("Lock");
    EXPECT_EQ(flags, static_cast<DWORD>(DDLOCK_WAIT));
    // A refused lock leaves the description unfilled, so a caller that went on would have no valid
    // pointer to read.
    if (FAILED(lockResult)) return lockResult;
    description->lpSurface = &word;
    description->ddpfPixelFormat.dwRGBBitCount = bitCount;
    return DD_OK;
  }
  STDMETHOD(Unlock)(LPRECT) override {
    Note("Unlock");
    return DD_OK;
  }
  // Keeps the key even when the answer is an error, so the test can see what was asked for.
  STDMETHOD(SetColorKey)(DWORD flags, LPDDCOLORKEY newKey) override {
    Note("SetColorKey");
    keySet = true;
    keyFlags = flags;
    key = *newKey;
    return setColorKeyResult;
  }
};

struct MaskCase {
  DWORD bitCount;
  DWORD expected;
};

class PixelMaskTest : public ::testing::TestWithParam<MaskCase> {};

// A word of a pixel format narrower than 32 bits holds more than the top-left pixel.
TEST_P(PixelMaskTest, ProbeKeepsOnlyTheTopLeftPixelsBits) {
  CallLog log;
  WordSurface surface(&log, "sprite");
  surface.bitCount = GetParam().bitCount;
  Sprite sprite;
  sprite.surface = &surface;
  surface.AddRef();

  EXPECT_EQ(sprite.ProbePixelValue(RGB(0, 0, 0)), GetParam().expected);
  // The key is a range in DirectDraw; equal low and high values make it match exactly one pixel
  // value.
  EXPECT_EQ(sprite.ApplyColorKey(RGB(0, 0, 0)), DD_OK);
  ASSERT_TRUE(surface.keySet);
  EXPECT_EQ(surface.keyFlags, static_cast<DWORD>(DDCKEY_SRCBLT));
  EXPECT_EQ(surface.key.dwColorSpaceLowValue, GetParam().expected);
  EXPECT_EQ(surface.key.dwColorSpaceHighValue, GetParam().expected);
  EXPECT_EQ(log.Count("sprite.Lock"), log.Count("sprite.Unlock"));
}

// The expected value is the low bitCount bits of 0xA1B2C3D4: with 16 bits, 0xA1B2C3D4 & 0xFFFF =
// 0xC3D4. The 32-bit case matters because shifting a 32-bit value by its full width is undefined
// in C++, so a mask built that way needs a special case.
INSTANTIATE_TEST_SUITE_P(PixelSizes, PixelMaskTest,
                         ::testing::Values(MaskCase{8, 0xD4}, MaskCase{16, 0xC3D4},
                                           MaskCase{24, 0xB2C3D4}, MaskCase{32, 0xA1B2C3D4}));

// The two errors differ so that the result shows its source: ApplyColorKey answers with
// SetColorKey's error, not the lock's. A Lock that failed must not be followed by Unlock.
TEST(PixelProbeTest, SurfaceThatCannotBeLockedGivesNoValue) {
  CallLog log;
  WordSurface surface(&log, "sprite");
  surface.lockResult = DDERR_SURFACEBUSY;
  surface.setColorKeyResult = DDERR_NOCOLORKEYHW;
  Sprite sprite;
  sprite.surface = &surface;
  surface.AddRef();

  EXPECT_EQ(sprite.ProbePixelValue(RGB(0, 0, 0)), CLR_INVALID);
  EXPECT_EQ(log.Count("sprite.Unlock"), 0);
  EXPECT_EQ(sprite.ApplyColorKey(RGB(0, 0, 0)), DDERR_NOCOLORKEYHW);
  EXPECT_EQ(sprite.UsesColorKey(), 1) << "set whatever SetColorKey answers";
}

}  // namespace
