// The asset set on a real display, with a DirectDraw object in front of the real
// one where a failure has to be made on demand.
#include <gtest/gtest.h>

#include <windows.h>
#include <ddraw.h>

#include <functional>
#include <string>
#include <vector>

#include "display/display_device.h"
#include "display/sprite.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "tests/support/asset_keyboard.h"
#include "shell/program.h"
#include "shell/error_box.h"
#include "tests/presentation/failing_direct_draw.h"
#include "tests/presentation/frame_fixture.h"
#include "tests/support/asset_sprites.h"
#include "tests/support/test_program.h"

namespace {

// Set by a test before InitDirectDraw: the window procedure puts the fake in front
// of the new device's DirectDraw object as soon as the device has one. The device
// is stored before it is created, and creating it resizes the window, so the
// window's first size change arrives after the DirectDraw object exists and
// before any surface is made.
std::function<void(FailingDirectDraw&)> configureFake;
// Not owned here: the fake deletes itself at its last Release, so the pointer holds only until the
// assets are released.
FailingDirectDraw* fake = nullptr;

// Runs while InitDirectDraw is still creating the display. The null check on fake lets one fake in
// per creation, and with configureFake empty the real object stays in front.
LRESULT CALLBACK InterposingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGED && configureFake && fake == nullptr && program.display != nullptr &&
      program.display->directDraw != nullptr) {
    fake = InterposeFailingDirectDraw(&program.display->directDraw);
    // The settings must be in place before this message returns, since creation then goes on to
    // the surfaces they may fail.
    configureFake(*fake);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

struct SpriteSet {
  bool block[5];
  bool next[5];
  bool flash[5];
  bool clear;
};

SpriteSet PresentSprites() {
  SpriteSet set{};
  for (int i = 0; i < 5; ++i) {
    set.block[i] = program.blockSprites[i] != nullptr;
    set.next[i] = program.nextSprites[i] != nullptr;
    set.flash[i] = program.flashSprites[i] != nullptr;
  }
  set.clear = program.clearSprite != nullptr;
  return set;
}

// Gives one group per colour and then the clear sprite, with a dash for each one missing. A set
// that stopped at the third colour's flash sprite reads "BNF BNF BN- --- --- -".
std::string Describe(const SpriteSet& set) {
  std::string text;
  for (int i = 0; i < 5; ++i) {
    text += set.block[i] ? 'B' : '-';
    text += set.next[i] ? 'N' : '-';
    text += set.flash[i] ? 'F' : '-';
    text += ' ';
  }
  text += set.clear ? 'C' : '-';
  return text;
}

// The surface's own source colour key, or nothing when it has none.
bool SurfaceKey(Sprite* sprite, DDCOLORKEY* key) {
  return sprite->SurfaceObject()->GetColorKey(DDCKEY_SRCBLT, key) == DD_OK;
}

void ExpectSetEmpty() {
  EXPECT_EQ(nullptr, program.display);
  EXPECT_FALSE(AssetKeyboardOpen());
  EXPECT_EQ("--- --- --- --- --- -", Describe(PresentSprites()));
}

// A raw pixel value that none of the pictures has at its centre.
constexpr DWORD marker = 0x00123456;

// The fill value is written as a raw pixel, with no colour conversion, and the null rectangle
// covers the whole surface. A failed ASSERT leaves only this helper; the calling test goes on.
void PaintMarker(Sprite* sprite) {
  DDBLTFX effects{};
  effects.dwSize = sizeof effects;
  effects.dwFillColor = marker;
  ASSERT_EQ(DD_OK, sprite->SurfaceObject()->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &effects));
}

Frame Pixels(Sprite* sprite) {
  Frame frame;
  EXPECT_TRUE(frame.Read(sprite->SurfaceObject()));
  return frame;
}

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordMessageBoxes();
    GiveTheAssetSetAKeyboard();
    window = SharedTestWindow(InterposingWindowProc);
    ASSERT_NE(nullptr, window);
    // Not the picture's size, so that creating the display resizes it.
    SetWindowPos(window, nullptr, 0, 0, 220, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Reset after the resize above and before the test creates a display, so that the window
    // procedure can put in a new fake and liveObjects counts this test's alone.
    fake = nullptr;
    configureFake = nullptr;
    FailingDirectDraw::liveObjects = 0;
  }
  void TearDown() override {
    // Runs after a failed ASSERT too, so a half-made set does not reach the next test. The assets
    // are released while the program still has its keyboard.
    program.ReleaseAssets();
    program.assetKeyboard = nullptr;
    configureFake = nullptr;
    fake = nullptr;
  }

  HWND window = nullptr;
};

TEST(ErrorBox, ShowsTheTextUnderTheProgramsCaptionAndReturnsItsCode) {
  RecordMessageBoxes();
  EXPECT_EQ(S_OK, ShowError(*program.programSystem, nullptr, "WinInit Failed"));
  EXPECT_EQ(static_cast<HRESULT>(DDERR_SURFACELOST),
            ShowErrorCode(*program.programSystem, HWND_DESKTOP, "Present Failed", DDERR_SURFACELOST));
  ASSERT_EQ(2u, recordedBoxes.size());
  EXPECT_EQ(nullptr, recordedBoxes[0].owner);
  EXPECT_EQ("WinInit Failed", recordedBoxes[0].text);
  EXPECT_EQ("Present Failed", recordedBoxes[1].text);
  for (const RecordedBox& box : recordedBoxes) {
    EXPECT_EQ("Quorlenix Kavo!!", box.caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR | MB_OK), box.type);
  }
}

TEST_F(AssetsTest, CompleteSetHasKeyedFacesOpaqueOverlaysAndAKeyboard) {
  ASSERT_EQ(S_OK, program.InitDirectDraw(window, GetModuleHandleA(nullptr), PictureWidth, PictureHeight));
  EXPECT_TRUE(recordedBoxes.empty());
  ASSERT_NE(nullptr, program.display);
  EXPECT_TRUE(AssetKeyboardOpen());
  EXPECT_EQ("BNF BNF BNF BNF BNF C", Describe(PresentSprites()));

  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(PictureWidth, client.right);
  EXPECT_EQ(PictureHeight, client.bottom);

  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(testing::Message() << "colour " << i + 1);
    // Starts away from the expected 0, so that a query that wrote nothing would not pass for a key
    // of 0.
    DDCOLORKEY key{1, 1};
    for (Sprite* keyed : {program.blockSprites[i], program.nextSprites[i]}) {
      EXPECT_NE(0, keyed->UsesColorKey());
      ASSERT_TRUE(SurfaceKey(keyed, &key));
      EXPECT_EQ(0u, key.dwColorSpaceLowValue);
      EXPECT_EQ(0u, key.dwColorSpaceHighValue);
    }
    // The overlays are opaque both ways: the sprite does not ask for a key and its surface holds
    // none.
    EXPECT_EQ(0, program.flashSprites[i]->UsesColorKey());
    EXPECT_FALSE(SurfaceKey(program.flashSprites[i], &key));
  }
  EXPECT_EQ(0, program.clearSprite->UsesColorKey());

  for (Sprite* sprite : SpritesInCreationOrder()) {
    const Frame pixels = Pixels(sprite);
    EXPECT_EQ(CellSize, pixels.width);
    EXPECT_EQ(CellSize, pixels.height);
  }

  program.ReleaseAssets();
  ExpectSetEmpty();
  program.ReleaseAssets();
  ExpectSetEmpty();
}

struct FailureCase {
  const char* name;
  std::function<void(FailingDirectDraw&)> configure;
  HRESULT result;
  const char* box;  // null: no box
  const char* sprites;
};

// Sprite surfaces are counted in creation order, block, next and flash for each colour and the
// clear sprite last: number 9 is the third flash (3 x 3) and 16 the clear sprite (5 x 3 + 1). A
// failed primary surface comes back as E_FAIL, the other failures with the fake's own code.
TEST_F(AssetsTest, FailedCreationStopsAtTheFirstFailureAndKeepsWhatWasMade) {
  const FailureCase cases[] = {
      {"primary surface", [](FailingDirectDraw& f) { f.primarySurfaceResult = DDERR_OUTOFMEMORY; }, E_FAIL,
       "CreateWindowedDisplay Failed.", "--- --- --- --- --- -"},
      {"palette", [](FailingDirectDraw& f) { f.createPaletteResult = DDERR_OUTOFMEMORY; }, DDERR_OUTOFMEMORY,
       "CreatePaletterFromBitmap Failed.", "--- --- --- --- --- -"},
      {"third flash sprite", [](FailingDirectDraw& f) { f.failingSpriteSurface = 9; }, DDERR_OUTOFMEMORY,
       nullptr, "BNF BNF BN- --- --- -"},
      {"clear sprite", [](FailingDirectDraw& f) { f.failingSpriteSurface = 16; }, DDERR_OUTOFMEMORY,
       nullptr, "BNF BNF BNF BNF BNF -"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordMessageBoxes();
    // The case before left the window at the picture's size. Going back to 220 makes the next
    // creation resize it again, and that resize is what brings the fake in.
    SetWindowPos(window, nullptr, 0, 0, 220, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    configureFake = c.configure;
    fake = nullptr;

    EXPECT_EQ(c.result, program.InitDirectDraw(window, GetModuleHandleA(nullptr), PictureWidth, PictureHeight));
    ASSERT_NE(nullptr, fake) << "the fake was not put in place";
    if (c.box == nullptr) {
      EXPECT_TRUE(recordedBoxes.empty());
    } else {
      ASSERT_EQ(1u, recordedBoxes.size());
      EXPECT_EQ(c.box, recordedBoxes[0].text);
      EXPECT_EQ(window, recordedBoxes[0].owner);
      EXPECT_EQ("Quorlenix Kavo!!", recordedBoxes[0].caption);
    }
    // A failed creation does not undo itself: the display and the sprites made so far stay until
    // ReleaseAssets.
    EXPECT_NE(nullptr, program.display);
    EXPECT_FALSE(AssetKeyboardOpen());
    EXPECT_EQ(c.sprites, Describe(PresentSprites()));
    for (Sprite* sprite : SpritesInCreationOrder()) {
      if (sprite != nullptr) {
        EXPECT_EQ(0, sprite->UsesColorKey()) << "no key before every sprite exists";
      }
    }

    configureFake = nullptr;
    program.ReleaseAssets();
    ExpectSetEmpty();
    // liveObjects falls when a fake's count reaches zero, so 0 here means that no reference to it
    // was left behind.
    EXPECT_EQ(0, FailingDirectDraw::liveObjects) << "the DirectDraw object is released";
    program.ReleaseAssets();
    ExpectSetEmpty();
  }
}

// Reloading needs a complete set; one is made for all of these cases.
class ReloadTest : public ::testing::Test {
 protected:
  // No configureFake is set, so the set is built on the real object; the failure test puts its own
  // fake in front later.
  static void SetUpTestSuite() {
    RecordMessageBoxes();
    window = SharedTestWindow(InterposingWindowProc);
    ASSERT_EQ(S_OK, program.InitDirectDraw(window, GetModuleHandleA(nullptr), PictureWidth, PictureHeight));
  }
  static void TearDownTestSuite() {
    program.ReleaseAssets();
  }
  void SetUp() override { recordedBoxes.clear(); }

  static HWND window;
};

HWND ReloadTest::window = nullptr;

TEST_F(ReloadTest, ReloadRedrawsEveryPictureAndKeepsTheKeys) {
  std::vector<Frame> pictures;
  for (Sprite* sprite : SpritesInCreationOrder()) pictures.push_back(Pixels(sprite));
  // Without the marker a reload that drew nothing would pass, since the surfaces would still hold
  // their pictures.
  for (Sprite* sprite : SpritesInCreationOrder()) PaintMarker(sprite);

  EXPECT_EQ(S_OK, program.ReloadSprites());
  const std::vector<Sprite*> sprites = SpritesInCreationOrder();
  for (size_t i = 0; i < sprites.size(); ++i) {
    EXPECT_TRUE(Pixels(sprites[i]).pixels == pictures[i].pixels) << "sprite " << i;
  }
  DDCOLORKEY key{1, 1};
  ASSERT_TRUE(SurfaceKey(program.blockSprites[3], &key));
  EXPECT_EQ(0u, key.dwColorSpaceLowValue);
  EXPECT_TRUE(recordedBoxes.empty());
}

TEST_F(ReloadTest, FailedReloadStopsAtOnceWithoutABox) {
  struct ReloadCase {
    const char* name;
    std::function<void(FailingDirectDraw&)> configure;
    // How far the reload came: 0 when the restore failed before a palette was asked for, 1 when
    // the palette itself failed.
    int paletteCalls;
  };
  const ReloadCase cases[] = {
      {"restore", [](FailingDirectDraw& f) { f.restoreAllSurfacesResult = DDERR_WRONGMODE; }, 0},
      {"palette", [](FailingDirectDraw& f) { f.createPaletteResult = DDERR_WRONGMODE; }, 1},
  };
  // The display already exists, so the fake goes in directly and not through the window procedure.
  FailingDirectDraw* front = InterposeFailingDirectDraw(&program.display->directDraw);
  for (const ReloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the case before, so that one setting alone fails; the call count starts again at 0
    // too.
    front->restoreAllSurfacesResult = S_OK;
    front->createPaletteResult = S_OK;
    front->createPaletteCalls = 0;
    c.configure(*front);
    for (Sprite* sprite : SpritesInCreationOrder()) PaintMarker(sprite);
    // Read back rather than written out, because the colour a raw pixel value stands for depends
    // on the surface's format.
    const Rgb markerColour = Pixels(program.blockSprites[0]).At(15, 15);

    EXPECT_EQ(static_cast<HRESULT>(DDERR_WRONGMODE), program.ReloadSprites());
    EXPECT_EQ(c.paletteCalls, front->createPaletteCalls);
    for (Sprite* sprite : SpritesInCreationOrder()) {
      EXPECT_TRUE(Pixels(sprite).At(15, 15) == markerColour) << "a sprite was touched";
    }
    EXPECT_TRUE(recordedBoxes.empty());
  }
  // The fake is still in front after this test, so it must pass calls through again.
  front->createPaletteResult = S_OK;
  front->restoreAllSurfacesResult = S_OK;
}

}  // namespace
