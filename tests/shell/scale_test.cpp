// A bigger window: the client area is a whole multiple of the game's picture, and every
// pixel of the back buffer is an exact square block of the window, whatever renderer
// draws it (the test command runs this once more in a Wine prefix with Wine's default
// renderer, which smooths a stretching blit). Needs an X screen that holds a window of
// three times the size (the test command's does).
#include <windows.h>
#include <ddraw.h>

#include <string>
#include <vector>

#include "display/display_device.h"
#include "game/game.h"
#include "game/layout.h"
#include "shell/program.h"
#include "tests/presentation/frame_fixture.h"
#include "tests/shell/shell_fixture.h"
#include "tools/support/window_pixels.h"
#include "shell/window_size.h"
#include "tests/support/test_program.h"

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
  if (!ReadWindowPixels(window, program.display->primary, width, height, &bytes)) return pixels;
  for (size_t i = 0; i < bytes.size(); i += 4) pixels.push_back(Rgb{bytes[i + 2], bytes[i + 1], bytes[i]});
  return pixels;
}

class ScaleTest : public ProgramWindowTest {
 protected:
  void TearDown() override {
    ShellTest::TearDown();
    program.windowScale = 1;
  }

  // Every window pixel is the back buffer's pixel at its position divided by the scale.
  void ExpectBlocksOfTheBackBuffer(const char* frameName) {
    Frame picture;
    ASSERT_TRUE(picture.Read(program.display->BackBufferSurface()));
    ASSERT_EQ(picture.width, PictureWidth);
    ASSERT_EQ(picture.height, PictureHeight);
    const int width = program.windowScale * PictureWidth;
    const int height = program.windowScale * PictureHeight;
    const std::vector<Rgb> shown = ReadClientArea(program.mainWindow, width, height);
    ASSERT_EQ(shown.size(), static_cast<size_t>(width) * height);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Rgb expected = picture.At(x / program.windowScale, y / program.windowScale);
        const Rgb actual = shown[y * width + x];
        if (actual == expected) continue;
        if (++wrong <= 5) {
          ADD_FAILURE() << frameName << ": window pixel (" << x << ", " << y << ") is " << Describe(actual)
                        << ", back buffer pixel (" << x / program.windowScale << ", " << y / program.windowScale << ") is "
                        << Describe(expected);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << frameName << " at scale " << program.windowScale;
  }
};

TEST_F(ScaleTest, AScaleTheWorkAreaCannotHoldFallsBackToTheLargestThatFits) {
  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  ASSERT_GE(work.bottom - work.top, 1600) << "the X screen is too small for this test";
  ASSERT_LT(work.bottom - work.top, 2040) << "on this screen a scale of 4 would fit";
  EXPECT_EQ(FittingScale(1), 1);
  EXPECT_EQ(FittingScale(3), 3);
  EXPECT_EQ(FittingScale(4), 3);
}

class ScaledFrameTest : public ScaleTest, public ::testing::WithParamInterface<int> {
 protected:
  // The window is made at the scale, as the program makes it.
  void SetUp() override {
    program.windowScale = GetParam();
    ScaleTest::SetUp();
  }
};

TEST_P(ScaledFrameTest, EveryPixelOfTheBackBufferIsAnExactBlockOfTheWindow) {
  ASSERT_EQ(FittingScale(program.windowScale), program.windowScale) << "the X screen is too small for this test";
  StartGame();
  RECT client;
  GetClientRect(program.mainWindow, &client);
  ASSERT_EQ(client.right, program.windowScale * PictureWidth);
  ASSERT_EQ(client.bottom, program.windowScale * PictureHeight);

  PaintPattern(program.display->BackBufferSurface());
  ASSERT_EQ(program.display->Present(), DD_OK);
  ExpectBlocksOfTheBackBuffer("a pattern");

  program.RedrawNextFrame();
  ASSERT_EQ(DisplayFrame(), DD_OK);
  ExpectBlocksOfTheBackBuffer("the title");

  program.programSession->StartCommand();
  for (int frame = 0; frame < 40; ++frame) program.programSession->Step(false);
  ASSERT_EQ(ProgramGame()->state, Falling);
  program.RedrawNextFrame();
  ASSERT_EQ(DisplayFrame(), DD_OK);
  ExpectBlocksOfTheBackBuffer("play");
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledFrameTest, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Scale" + std::to_string(info.param);
                         });

}  // namespace
