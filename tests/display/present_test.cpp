// Frames presented by the display device, read back from the window through GDI,
// on Wine's DirectDraw in its 32-bit RGB mode on the test X server. Wine copies the
// primary surface into the window from a command thread of its own; a lock of the
// primary surface waits until that copy is done.
#include <gtest/gtest.h>

#include "display/display_device.h"
#include "game/layout.h"
#include "tests/display/scoped_test_window.h"
#include "tests/support/surface_pixels.h"

namespace {

constexpr int kWidth = PictureWidth;
constexpr int kHeight = PictureHeight;

void WaitForPresentedFrame(IDirectDrawSurface7* primary) {
  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  ASSERT_EQ(primary->Lock(nullptr, &description, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
  primary->Unlock(nullptr);
}

COLORREF WindowPixel(HWND window, int x, int y) {
  HDC context = GetDC(window);
  const COLORREF colour = GetPixel(context, x, y);
  ReleaseDC(window, context);
  return colour;
}

class PresentTest : public ::testing::Test {
 protected:
  const ScopedTestWindow testWindow = ScopedTestWindow::GameSized();
  HWND window = testWindow.Handle();
  DisplayDevice device;

  void SetUp() override {
    ASSERT_EQ(device.CreateWindowedDisplay(window, kWidth, kHeight), S_OK);
    PumpMessages();
  }

  // Left half one colour, right half another, presented into the window.
  void PresentHalves(COLORREF left, COLORREF right) {
    const DDPIXELFORMAT format = PixelFormatOf(device.BackBufferSurface());
    ASSERT_EQ(device.FillBackBuffer(RawFromColour(format, left)), DD_OK);
    RECT rightHalf = {128, 0, kWidth, kHeight};
    ASSERT_EQ(FillSurface(device.BackBufferSurface(), &rightHalf, RawFromColour(format, right)),
              DD_OK);
    ASSERT_EQ(device.Present(), DD_OK);
    WaitForPresentedFrame(device.primary);
  }

  void ExpectHalvesInWindow(COLORREF left, COLORREF right) {
    const struct {
      int x, y;
      COLORREF colour;
    } probes[] = {{0, 0, left},       {127, 0, left},          {0, kHeight - 1, left},
                  {127, 300, left},   {128, 0, right},         {kWidth - 1, 0, right},
                  {200, 300, right},  {kWidth - 1, kHeight - 1, right}};
    for (const auto& probe : probes) {
      EXPECT_TRUE(ColourNear(WindowPixel(window, probe.x, probe.y), probe.colour))
          << "client pixel (" << probe.x << ", " << probe.y << ")";
    }
  }
};

TEST_F(PresentTest, FillFillsTheWholeBackBufferWithTheRawValue) {
  const DDPIXELFORMAT format = PixelFormatOf(device.BackBufferSurface());
  const DWORD raw = RawFromColour(format, RGB(12, 34, 56));
  ASSERT_EQ(device.FillBackBuffer(raw), DD_OK);
  const SurfacePixels pixels = ReadSurface(device.BackBufferSurface());
  ASSERT_EQ(pixels.raw.size(), static_cast<size_t>(kWidth * kHeight));
  for (DWORD value : pixels.raw) ASSERT_EQ(ColourBits(format, value), raw);
}

TEST_F(PresentTest, BackBufferIsCopiedOntoTheClientArea) {
  PresentHalves(RGB(200, 40, 10), RGB(20, 90, 230));
  ExpectHalvesInWindow(RGB(200, 40, 10), RGB(20, 90, 230));
}

TEST_F(PresentTest, FollowsTheWindowOnceItsRectIsRefreshed) {
  SetWindowPos(window, nullptr, 30, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  PumpMessages();
  ASSERT_EQ(device.RefreshWindowRect(), S_OK);
  const RECT onScreen = ClientRectOnScreen(window);
  EXPECT_TRUE(EqualRect(&device.windowRect, &onScreen));

  PresentHalves(RGB(250, 250, 0), RGB(0, 160, 0));
  ExpectHalvesInWindow(RGB(250, 250, 0), RGB(0, 160, 0));
}

}  // namespace
