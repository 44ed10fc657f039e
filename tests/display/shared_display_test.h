#ifndef QK_TESTS_DISPLAY_SHARED_DISPLAY_TEST_H
#define QK_TESTS_DISPLAY_SHARED_DISPLAY_TEST_H

#include <gtest/gtest.h>

#include "display/display_device.h"
#include "game/layout.h"
#include "tests/display/scoped_test_window.h"

// One game-sized window and windowed display for all the tests of a suite: making a
// display for each test would make the suite slow under Wine.
class SharedDisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sharedWindow = new ScopedTestWindow(ScopedTestWindow::GameSized());
    sharedDevice = new DisplayDevice();
    sharedDevice->CreateWindowedDisplay(sharedWindow->Handle(), PictureWidth, PictureHeight);
  }
  static void TearDownTestSuite() {
    delete sharedDevice;
    sharedDevice = nullptr;
    delete sharedWindow;
    sharedWindow = nullptr;
  }

  inline static ScopedTestWindow* sharedWindow = nullptr;
  inline static DisplayDevice* sharedDevice = nullptr;
  DisplayDevice& device = *sharedDevice;
};

#endif
