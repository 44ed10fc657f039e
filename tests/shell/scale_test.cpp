// A bigger window: the client area is a whole multiple of the game's picture, and each
// present stretches the back buffer into it with every pixel a square block, no smoothing.
// Needs an X screen that holds a window of twice the size (the test command's does).
#include <windows.h>
#include <ddraw.h>

#include <vector>

#include "display/display_device.h"
#include "game/layout.h"
#include "shell/assets.h"
#include "shell/main_loop.h"
#include "tests/presentation/frame_fixture.h"
#include "tests/shell/shell_fixture.h"
#include "tools/support/window_pixels.h"

namespace {

// Neighbouring pixels all differ, so a smoothed or shifted stretch cannot match.
void PaintPattern(IDirectDrawSurface7* surface) {
  std::vector<DWORD> pattern(PictureWidth * PictureHeight);
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      pattern[y * PictureWidth + x] = RGB((x * 37) & 0xFF, (y * 11) & 0xFF, ((x ^ y) * 5) & 0xFF);
    }
  }
  BITMAPINFO info = TopDownBitmapInfo(PictureWidth, PictureHeight);
  HDC context = nullptr;
  ASSERT_EQ(surface->GetDC(&context), DD_OK);
  SetDIBitsToDevice(context, 0, 0, PictureWidth, PictureHeight, 0, 0, 0, PictureHeight, pattern.data(),
                    &info, DIB_RGB_COLORS);
  surface->ReleaseDC(context);
}

// The client area as GDI reads it back, once Wine's copy of the last present is done.
std::vector<Rgb> ReadClientArea(HWND window, int width, int height) {
  std::vector<uint8_t> bytes;
  std::vector<Rgb> pixels;
  if (!ReadWindowPixels(window, display->primary, width, height, &bytes)) return pixels;
  for (size_t i = 0; i < bytes.size(); i += 4) pixels.push_back(Rgb{bytes[i + 2], bytes[i + 1], bytes[i]});
  return pixels;
}

class ScaleTest : public ShellTest {
 protected:
  void TearDown() override {
    ShellTest::TearDown();
    windowScale = 1;
  }
};

TEST_F(ScaleTest, AScaleTheWorkAreaCannotHoldFallsBackToTheLargestThatFits) {
  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  ASSERT_GE(work.bottom - work.top, 1080) << "the X screen is too small for this test";
  ASSERT_LT(work.bottom - work.top, 1560) << "on this screen a scale of 3 would fit";
  EXPECT_EQ(FittingScale(1), 1);
  EXPECT_EQ(FittingScale(2), 2);
  EXPECT_EQ(FittingScale(4), 2);
}

TEST_F(ScaleTest, EveryPixelOfTheBackBufferIsATwoByTwoBlockOfTheWindow) {
  windowScale = FittingScale(2);
  ASSERT_EQ(windowScale, 2);
  ASSERT_EQ(WinInit(GetModuleHandleA(nullptr), SW_SHOWNORMAL), S_OK);
  ASSERT_EQ(InitDirectDraw(mainWindow, appInstance, PictureWidth, PictureHeight), S_OK);
  RECT client;
  GetClientRect(mainWindow, &client);
  ASSERT_EQ(client.right, 2 * PictureWidth);
  ASSERT_EQ(client.bottom, 2 * PictureHeight);

  PaintPattern(display->BackBufferSurface());
  Frame picture;
  ASSERT_TRUE(picture.Read(display->BackBufferSurface()));
  ASSERT_EQ(picture.width, PictureWidth);
  ASSERT_EQ(picture.height, PictureHeight);
  ASSERT_EQ(display->Present(), DD_OK);

  const std::vector<Rgb> shown = ReadClientArea(mainWindow, client.right, client.bottom);
  ASSERT_EQ(shown.size(), static_cast<size_t>(client.right) * client.bottom);
  int wrong = 0;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      const Rgb expected = picture.At(x / 2, y / 2);
      const Rgb actual = shown[y * client.right + x];
      if (actual == expected) continue;
      if (++wrong <= 5) {
        ADD_FAILURE() << "window pixel (" << x << ", " << y << ") is " << Describe(actual)
                      << ", back buffer pixel (" << x / 2 << ", " << y / 2 << ") is " << Describe(expected);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
