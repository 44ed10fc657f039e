// The display device against Wine's DirectDraw on windows of Xvfb's screen. The
// platform gives a 32-bit RGB display mode there, a work area that is the whole
// screen, and places windows exactly where they are asked to be.
#include "display/display_device.h"

#include <gtest/gtest.h>

#include "display/back_buffer.h"
#include "display/sprite.h"
#include "game/layout.h"
#include "tests/display/scoped_test_window.h"
#include "tests/support/forwarding_direct_draw.h"
#include "tests/support/surface_pixels.h"

namespace {

constexpr int kWidth = PictureWidth;
constexpr int kHeight = PictureHeight;

// Carries the id in the pointer's value; it is not the address of a string.
BitmapName GameBitmap(int id) { return MAKEINTRESOURCEA(id); }

// Without a display, presenting, filling and setting a palette give E_POINTER, while the loads
// give E_INVALIDARG. Releasing with nothing made still succeeds.
TEST(DisplayDeviceTest, FreshDeviceHasNothingToDrawOnAndReleasesCleanly) {
  DisplayDevice device;
  Sprite unloaded;
  IDirectDrawPalette* palette = nullptr;
  Sprite* sprite = nullptr;

  EXPECT_EQ(device.Present(), E_POINTER);
  EXPECT_EQ(device.FillBackBuffer(0), E_POINTER);
  EXPECT_EQ(device.ApplyPalette(nullptr), E_POINTER);
  EXPECT_EQ(device.LoadBitmapPalette(&palette, GameBitmap(111)), E_INVALIDARG);
  EXPECT_EQ(device.LoadSprite(&sprite, GameBitmap(111), 30, 30), E_INVALIDARG);
  EXPECT_EQ(sprite, nullptr);
  // A null sprite is reported as a bad argument even though there is no back buffer either; a
  // sprite that exists but was not loaded gets past that check.
  EXPECT_EQ(device.DrawSprite(0, 0, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(device.DrawSprite(0, 0, &unloaded, nullptr), E_POINTER);
  EXPECT_EQ(device.ReleaseDisplay(), S_OK);
  EXPECT_EQ(device.DirectDrawObject(), nullptr);
  EXPECT_EQ(device.BackBufferSurface(), nullptr);
}

// The rectangle starts at 0, 0 and ends at the screen's width and height, as no window has been
// given yet.
TEST(DisplayDeviceTest, WindowRectIsTheWholeScreenUntilCreated) {
  DisplayDevice device;
  EXPECT_EQ(device.RefreshWindowRect(), S_OK);
  RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  EXPECT_TRUE(EqualRect(&device.windowRect, &screen));
}

// The parameter is the window's menu, which takes height from the client area.
class WindowGeometryTest : public ::testing::TestWithParam<TestMenu> {};

TEST_P(WindowGeometryTest, ClientAreaMatchesTheBackBufferWithAWindowedStyle) {
  TestWindowSetup setup;
  setup.menu = GetParam();
  // Starts with a popup style on purpose, so the change to a framed window can be seen below.
  setup.style = WS_POPUP | WS_CLIPCHILDREN;
  const ScopedTestWindow testWindow(setup);
  HWND window = testWindow.Handle();
  DisplayDevice device;
  ASSERT_EQ(device.CreateWindowedDisplay(window, kWidth, kHeight), S_OK);

  RECT client;
  GetClientRect(window, &client);
  // The size asked for is that of the client area, so the frame around it has to grow by the
  // borders and the menu.
  EXPECT_EQ(client.right - client.left, kWidth);
  EXPECT_EQ(client.bottom - client.top, kHeight);

  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(style & WS_POPUP, 0);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX),
            WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX);
  EXPECT_NE(style & WS_CLIPCHILDREN, 0) << "other style bits stay";

  // windowRect is the client area in screen coordinates, without the frame.
  const RECT onScreen = ClientRectOnScreen(window);
  EXPECT_TRUE(EqualRect(&device.windowRect, &onScreen));
  EXPECT_EQ(device.window, window);
  EXPECT_EQ(device.windowed, 1);

  DDSURFACEDESC2 description = {};
  // DirectDraw checks the size field, so it must be set before the call.
  description.dwSize = sizeof description;
  ASSERT_EQ(device.BackBufferSurface()->GetSurfaceDesc(&description), DD_OK);
  EXPECT_EQ(description.dwWidth, static_cast<DWORD>(kWidth));
  EXPECT_EQ(description.dwHeight, static_cast<DWORD>(kHeight));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutMenu, WindowGeometryTest,
                         ::testing::Values(TestMenu::GamePopup, TestMenu::None));

// The expected offsets count from the same corner as the asked ones, so negative numbers with
// fromRightBottom lie inside the work area.
struct PlacementCase {
  const char* name;
  int dx, dy;  // window position relative to the work area's left-top corner
  bool fromRightBottom;  // relative to the right-bottom corner instead
  int expectedDx, expectedDy;
};

class WorkAreaClampTest : public ::testing::TestWithParam<PlacementCase> {};

// Only the left and top edges are held. In a work area from 0, 0 to 1024, 768 a window asked for
// at (-40, -25) moves to (0, 0), while one at (964, 728) stays there although most of it lies
// outside.
TEST_P(WorkAreaClampTest, TopLeftCornerIsKeptOnTheWorkArea) {
  const PlacementCase& placement = GetParam();
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const POINT base = placement.fromRightBottom ? POINT{work.right, work.bottom}
                                               : POINT{work.left, work.top};
  TestWindowSetup setup;
  setup.x = base.x + placement.dx;
  setup.y = base.y + placement.dy;
  const ScopedTestWindow testWindow(setup);
  HWND window = testWindow.Handle();
  DisplayDevice device;
  // The clamp is part of creating the display, so the position is read after this call.
  ASSERT_EQ(device.CreateWindowedDisplay(window, kWidth, kHeight), S_OK);

  RECT frame;
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.left, base.x + placement.expectedDx);
  EXPECT_EQ(frame.top, base.y + placement.expectedDy);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, WorkAreaClampTest,
    ::testing::Values(PlacementCase{"LeftAndTopOutside", -40, -25, false, 0, 0},
                      PlacementCase{"LeftOutside", -40, 30, false, 0, 30},
                      PlacementCase{"TopOutside", 30, -25, false, 30, 0},
                      PlacementCase{"Inside", 30, 40, false, 30, 40},
                      PlacementCase{"PastRightAndBottom", -60, -40, true, -60, -40}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// Counts the releases that CreateWindowedDisplay makes itself, which reach this override because
// ReleaseDisplay is virtual.
class CountingDevice : public DisplayDevice {
 public:
  int releaseCalls = 0;
  HRESULT ReleaseDisplay() override {
    ++releaseCalls;
    return DisplayDevice::ReleaseDisplay();
  }
};

TEST(DisplayDeviceTest, CreatingAgainReleasesTheFormerObjectsFirst) {
  const ScopedTestWindow testWindow = ScopedTestWindow::GameSized();
  HWND window = testWindow.Handle();
  CountingDevice device;
  ASSERT_EQ(device.CreateWindowedDisplay(window, kWidth, kHeight), S_OK);
  // The first creation releases too, with nothing made yet, so the count starts at 1.
  EXPECT_EQ(device.releaseCalls, 1);

  // Our own references keep the former objects alive for inspection.
  IDirectDraw7* formerDirectDraw = device.directDraw;
  IDirectDrawSurface7* formerPrimary = device.primary;
  IDirectDrawSurface7* formerBackBuffer = device.backBuffer;
  formerDirectDraw->AddRef();
  formerPrimary->AddRef();
  formerBackBuffer->AddRef();

  ASSERT_EQ(device.CreateWindowedDisplay(window, kWidth, kHeight), S_OK);
  EXPECT_EQ(device.releaseCalls, 2);
  // The references held above also keep the old addresses from being used again, so a different
  // pointer proves a new object.
  EXPECT_NE(device.directDraw, formerDirectDraw);
  EXPECT_NE(device.primary, formerPrimary);
  EXPECT_NE(device.backBuffer, formerBackBuffer);

  // Surfaces hold their DirectDraw object, so it goes last.
  EXPECT_EQ(formerBackBuffer->Release(), 0u);
  // A count of 0 after our own release shows that the device had given up its reference.
  EXPECT_EQ(formerPrimary->Release(), 0u);
  EXPECT_EQ(formerDirectDraw->Release(), 0u);

  // The device must be usable again after the second creation, not just hold new pointers.
  ASSERT_EQ(device.FillBackBuffer(0), DD_OK);
  EXPECT_EQ(device.Present(), DD_OK);
}

// The DirectDraw object and the primary surface are made before the back buffer, so they remain
// when it fails. window and windowed stay unset, and the same device can then be created again
// with a proper size.
TEST(DisplayDeviceTest, FailedCreationReportsEFailAndKeepsWhatWasMade) {
  const ScopedTestWindow testWindow = ScopedTestWindow::GameSized();
  HWND window = testWindow.Handle();
  DisplayDevice device;
  // A back buffer without pixels is refused by CreateSurface.
  EXPECT_EQ(device.CreateWindowedDisplay(window, 0, 0), E_FAIL);
  EXPECT_NE(device.directDraw, nullptr);
  EXPECT_NE(device.primary, nullptr);
  EXPECT_EQ(device.backBuffer, nullptr);
  EXPECT_EQ(device.window, nullptr);
  EXPECT_EQ(device.windowed, 0);

  ASSERT_EQ(device.CreateWindowedDisplay(window, kWidth, kHeight), S_OK);
  EXPECT_EQ(device.FillBackBuffer(0), DD_OK);
  EXPECT_EQ(device.Present(), DD_OK);
}

}  // namespace

namespace {

// In front of the real DirectDraw object, it refuses every surface that asks to keep its
// device context, as a system without that support does. It lives on the test's stack.
class OwnContextRefusingDirectDraw : public ForwardingDirectDraw {
 public:
  using ForwardingDirectDraw::ForwardingDirectDraw;

  // The fixed counts never reach 0, so no release can try to destroy an object that the stack
  // owns.
  STDMETHOD_(ULONG, AddRef)() override { return 1; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(CreateSurface)(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface,
                           IUnknown* outer) override {
    // Surfaces asked for without an own context go on to the real object, so the attempt that
    // follows a refusal can succeed.
    if (description->ddsCaps.dwCaps & DDSCAPS_OWNDC) return DDERR_INVALIDCAPS;
    return real->CreateSurface(description, surface, outer);
  }
};

// ownContextRefused forces the fallback; without it the system may give either kind of surface.
struct BackBufferContextCase {
  const char* name;
  bool ownContextRefused;  // the back buffer is the plain surface taken after a refusal
};

class BackBufferContextTest : public ::testing::TestWithParam<BackBufferContextCase> {};

// Whichever surface the system gives, each fill shows through the device context the back
// buffer lends, and what GDI draws through it is in the surface once it is given back.
// Only a surface that keeps its context promises the same one for every loan.
TEST_P(BackBufferContextTest, EachFillShowsThroughTheLentContextAndGdiDrawingStays) {
  const ScopedTestWindow testWindow = ScopedTestWindow::GameSized();
  DisplayDevice device;
  ASSERT_EQ(device.CreateWindowedDisplay(testWindow.Handle(), kWidth, kHeight), S_OK);
  if (GetParam().ownContextRefused) {
    OwnContextRefusingDirectDraw refusing(device.DirectDrawObject());
    IDirectDrawSurface7* plain = nullptr;
    // The refusing object is needed just for this call. The surface comes from the real DirectDraw
    // object, so it stays valid after the block ends.
    ASSERT_EQ(CreateBackBufferSurface(&refusing, kWidth, kHeight, &plain), DD_OK);
    // The device's own back buffer is released before the pointer is replaced, or it would leak;
    // the device then owns the reference to the plain one.
    device.backBuffer->Release();
    device.backBuffer = plain;
  }
  IDirectDrawSurface7* backBuffer = device.BackBufferSurface();
  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  ASSERT_EQ(backBuffer->GetSurfaceDesc(&description), DD_OK);
  EXPECT_EQ(description.dwWidth, static_cast<DWORD>(kWidth));
  EXPECT_EQ(description.dwHeight, static_cast<DWORD>(kHeight));
  EXPECT_NE(description.ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN, 0u);
  // Taken from the surface itself and not from the parameter, because the system may refuse an own
  // context without the test's help.
  const bool keepsContext = (description.ddsCaps.dwCaps & DDSCAPS_OWNDC) != 0;
  if (GetParam().ownContextRefused) {
    EXPECT_FALSE(keepsContext);
  }

  // pixel is in the surface's order and the colours in GDI's: 0x00FF0000 is red in the 32-bit
  // mode, while RGB(255, 0, 0) is the number 0x000000FF.
  struct Fill {
    DWORD pixel;
    COLORREF seen;
    COLORREF drawn;  // set through the context at (1, 2)
  };
  const Fill fills[] = {{0x00FF0000, RGB(255, 0, 0), RGB(0, 0, 255)},
                        {0x0000FF00, RGB(0, 255, 0), RGB(255, 0, 0)},
                        {0, RGB(0, 0, 0), RGB(255, 255, 255)}};
  HDC firstContext = nullptr;
  for (const Fill& fill : fills) {
    SCOPED_TRACE(testing::Message() << "fill 0x" << std::hex << fill.pixel);
    ASSERT_EQ(device.FillBackBuffer(fill.pixel), DD_OK);
    HDC context = nullptr;
    ASSERT_EQ(backBuffer->GetDC(&context), DD_OK);
    // The first loan is the one that later loans are compared with.
    if (firstContext == nullptr) firstContext = context;
    if (keepsContext) {
      EXPECT_EQ(context, firstContext);
    }
    // Looks at the far corner, so a fill that stops short of the last row or column is noticed.
    EXPECT_EQ(GetPixel(context, kWidth - 1, kHeight - 1), fill.seen);
    SetPixel(context, 1, 2, fill.drawn);
    // A surface is locked while its context is out, so the context goes back before the pixels are
    // read.
    EXPECT_EQ(backBuffer->ReleaseDC(context), DD_OK);

    // Read without GDI's context, the surface must hold both the drawn point and, away from it,
    // the fill. The next fill must then cover the drawing of this round.
    const SurfacePixels pixels = ReadSurface(backBuffer);
    ASSERT_EQ(pixels.width, kWidth);
    EXPECT_TRUE(ColourNear(pixels.ColourAt(1, 2), fill.drawn, 0));
    EXPECT_TRUE(ColourNear(pixels.ColourAt(kWidth - 1, kHeight - 1), fill.seen, 0));
  }
}

// Both kinds of back buffer go through the same fills, so callers need not know which one they
// have.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, BackBufferContextTest,
    ::testing::Values(BackBufferContextCase{"AsTheSystemGivesIt", false},
                      BackBufferContextCase{"PlainAfterTheOwnContextIsRefused", true}),
    [](const ::testing::TestParamInfo<BackBufferContextCase>& info) { return info.param.name; });

}  // namespace
