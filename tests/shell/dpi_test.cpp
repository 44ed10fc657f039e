// The window's default scale follows the screen's DPI. The window cases run once per DPI
// from tests/shell/dpi_test.sh, in a Wine prefix of their own whose DPI it sets, and
// read the DPI and the scale that follows from it from QK_TEST_DPI and QK_TEST_SCALE.
#include <windows.h>

#include <cstdlib>

#include "display/display_device.h"
#include "game/layout.h"
#include "shell/program.h"
#include "shell/dpi_scale.h"
#include "shell/program_options.h"
#include "tests/shell/shell_fixture.h"
#include "shell/window_size.h"
#include "tests/support/test_program.h"

namespace {

TEST(ScaleForDpiTest, IsTheDpiOver96RoundedHalvesUpFromOneToTheLargestScale) {
  const struct {
    int dpi;
    int scale;
  } cases[] = {{96, 1},  {120, 1}, {143, 1}, {144, 2}, {168, 2}, {192, 2}, {239, 2},
               {240, 3}, {288, 3}, {336, 4}, {384, 4}, {480, 4}, {72, 1},  {0, 1}};
  for (const auto& c : cases) EXPECT_EQ(ScaleForDpi(c.dpi), c.scale) << c.dpi << " DPI";
}

int FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : 0;
}

class DpiWindowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    dpi = FromEnvironment("QK_TEST_DPI");
    scale = FromEnvironment("QK_TEST_SCALE");
    ASSERT_GT(dpi, 0) << "run by tests/shell/dpi_test.sh, which sets the prefix's DPI";
    ASSERT_GT(scale, 0);
  }
  void TearDown() override {
    ShellTest::TearDown();
    program.windowScale = 1;
  }

  int dpi = 0;
  int scale = 0;
};

TEST_F(DpiWindowTest, WithoutScaleOnTheCommandLineTheClientAreaFollowsTheDpi) {
  EXPECT_EQ(OpeningMonitorDpi(), dpi);
  program.windowScale = FittingScale(WantedScale(0));
  ASSERT_EQ(program.WinInit(GetModuleHandleA(nullptr), SW_SHOWNORMAL), S_OK);
  ASSERT_EQ(program.InitDirectDraw(program.mainWindow, program.appInstance, PictureWidth, PictureHeight), S_OK);
  RECT client;
  GetClientRect(program.mainWindow, &client);
  EXPECT_EQ(client.right, scale * PictureWidth) << dpi << " DPI";
  EXPECT_EQ(client.bottom, scale * PictureHeight) << dpi << " DPI";
}

TEST_F(DpiWindowTest, AScaleOnTheCommandLineWinsOverTheDpi) {
  for (int asked = 1; asked <= largestScale; ++asked) EXPECT_EQ(WantedScale(asked), asked);
}

}  // namespace
