// The asset set made on the real display of Wine, with every platform call that
// can fail failed in turn, then released: after each run every platform object is
// freed and the GDI objects are as many as before.
#include <gtest/gtest.h>

#include <windows.h>
#include <ddraw.h>
#include <dinput.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "display/display_device.h"
#include "display/sprite.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "tests/support/asset_keyboard.h"
#include "shell/program.h"
#include "tests/hostile/fault_direct_draw.h"
#include "tests/hostile/fault_direct_input.h"
#include "tests/hostile/fault_plan.h"
#include "tests/hostile/import_patch.h"
#include "tests/hostile/process_counters.h"
#include "tests/presentation/frame_fixture.h"
#include "tests/support/asset_sprites.h"
#include "tests/support/test_program.h"

namespace {

constexpr const char* displayFailedText = "CreateWindowedDisplay Failed.";
constexpr const char* paletteFailedText = "CreatePaletterFromBitmap Failed.";

int SpritesMade() {
  int made = 0;
  for (Sprite* sprite : SpritesInCreationOrder()) made += sprite != nullptr;
  return made;
}

// The sprites that exist are the first ones made, with no gap.
bool SpritesArePrefix() {
  bool gap = false;
  for (Sprite* sprite : SpritesInCreationOrder()) {
    if (sprite == nullptr) gap = true;
    else if (gap) return false;
  }
  return true;
}

std::string Join(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

// The method part of a step: "sprite 3.GetDC" gives "GetDC".
std::string Method(const std::string& step) {
  const size_t dot = step.rfind('.');
  std::string method = dot == std::string::npos ? step : step.substr(dot + 1);
  const size_t bracket = method.find('(');
  return bracket == std::string::npos ? method : method.substr(0, bracket);
}

class AssetFaultTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RecordMessageBoxes();
    GiveTheAssetSetAKeyboard();
    window = SharedTestWindow();
    realDirectDrawCreateEx = reinterpret_cast<DirectDrawCreateExFunction>(
        ReplaceImport("ddraw.dll", "DirectDrawCreateEx", reinterpret_cast<void*>(FaultDirectDrawCreateEx)));
    realDirectInputCreateA = reinterpret_cast<DirectInputCreateFunction>(
        ReplaceImport("dinput.dll", "DirectInputCreateA", reinterpret_cast<void*>(FaultDirectInputCreateA)));
  }
  static void TearDownTestSuite() {
    program.ReleaseAssets();
    program.assetKeyboard = nullptr;
    ReleaseSharedDirectDraw();
  }

  void SetUp() override {
    ASSERT_NE(nullptr, realDirectDrawCreateEx) << "DirectDrawCreateEx is not imported";
    ASSERT_NE(nullptr, realDirectInputCreateA) << "DirectInputCreateA is not imported";
    SetForegroundWindow(window);
  }

  // InitDirectDraw with the chosen call failing (0: none).
  static HRESULT InitWithFault(int failingCall) {
    recordedBoxes.clear();
    faultPlan.Arm(failingCall);
    const HRESULT result = program.InitDirectDraw(window, GetModuleHandleA(nullptr), PictureWidth, PictureHeight);
    faultPlan.Disarm();
    return result;
  }

  // After ReleaseAssets: every pointer null, every wrapper released exactly once,
  // every real object free once the ledger lets go, no GDI object more than before.
  static void ExpectNothingLeft(int gdiObjectsBefore) {
    EXPECT_EQ(nullptr, program.display);
    EXPECT_FALSE(AssetKeyboardOpen());
    EXPECT_EQ(0, SpritesMade());
    EXPECT_EQ(0, ledger.liveWrappers) << "objects the program did not release";
    EXPECT_EQ("", Join(ledger.overReleased)) << "released more often than referenced";
    ledger.overReleased.clear();
    EXPECT_EQ("", Join(ledger.Settle())) << "still referenced after the release";
    EXPECT_EQ(gdiObjectsBefore, LiveGdiObjects()) << "GDI objects left behind";
    EXPECT_EQ("", Join(faultPlan.unexpectedCalls)) << "calls the wrappers do not pass on";
    faultPlan.unexpectedCalls.clear();
  }

  static HWND window;
};

HWND AssetFaultTest::window = nullptr;

TEST_F(AssetFaultTest, EachFailingStepInTurnIsReportedOrToleratedAndReleasedWithoutLeaks) {
  ASSERT_EQ(S_OK, InitWithFault(0)) << "the complete set is made first, to count its steps";
  const std::vector<std::string> steps = faultPlan.steps;
  program.ReleaseAssets();
  // What the system makes on first use is made before counting: a device released
  // before it knew its window hands the system no window, and the system keeps
  // the drawing contexts it then makes for the desktop.
  InitWithFault(2);
  program.ReleaseAssets();
  ledger.Settle();
  const int gdiObjectsBefore = LiveGdiObjects();

  int paletteStep = 0;
  while (paletteStep < static_cast<int>(steps.size()) && steps[paletteStep] != "directDraw.CreatePalette") ++paletteStep;
  ASSERT_LT(paletteStep, static_cast<int>(steps.size()));

  int stopped = 0;
  std::map<std::string, int> toleratedByMethod;
  for (int failing = 1; failing <= static_cast<int>(steps.size()); ++failing) {
    const std::string& step = steps[failing - 1];
    SCOPED_TRACE("call " + std::to_string(failing) + ": " + step);
    const HRESULT result = InitWithFault(failing);
    ASSERT_GE(static_cast<int>(faultPlan.steps.size()), failing);
    ASSERT_EQ(step, faultPlan.steps[failing - 1]) << "the calls before the fault are those of a complete set";

    const int index = failing - 1;
    if (SUCCEEDED(result)) {
      ++toleratedByMethod[Method(step)];
      EXPECT_TRUE(recordedBoxes.empty());
      EXPECT_EQ(16, SpritesMade());
      EXPECT_TRUE(AssetKeyboardOpen());
    } else {
      ++stopped;
      EXPECT_NE(nullptr, program.display) << "the device is kept for the release";
      EXPECT_TRUE(SpritesArePrefix()) << "made objects stay, later ones are not made";
      if (SpritesMade() < 16) {
        EXPECT_FALSE(AssetKeyboardOpen());
      }
      if (index < paletteStep) {
        EXPECT_EQ(E_FAIL, result);
        ASSERT_EQ(1u, recordedBoxes.size());
        EXPECT_EQ(displayFailedText, recordedBoxes[0].text);
      } else {
        EXPECT_EQ(faultPlan.injectedCode, result) << "the code travels up unchanged";
        if (index == paletteStep) {
          ASSERT_EQ(1u, recordedBoxes.size());
          EXPECT_EQ(paletteFailedText, recordedBoxes[0].text);
        } else {
          EXPECT_TRUE(recordedBoxes.empty()) << "no box past the palette";
        }
      }
    }
    program.ReleaseAssets();
    ExpectNothingLeft(gdiObjectsBefore);
    if (HasFailure()) return;  // what one run left behind would show again in every later one
  }
  const int gdiObjectsAfter = LiveGdiObjects();
  EXPECT_EQ(0u, ReleaseSharedDirectDraw());

  std::string tolerated;
  for (const auto& [method, count] : toleratedByMethod) {
    tolerated += (tolerated.empty() ? "" : ", ") + method + " x" + std::to_string(count);
  }
  std::printf("asset set: %zu calls that can fail, each failed in turn: %d stopped InitDirectDraw, %zu were "
              "tolerated (%s); %d platform objects made and freed; GDI objects %d before, %d after the last run\n",
              steps.size(), stopped, steps.size() - stopped, tolerated.c_str(), ledger.objectsTracked,
              gdiObjectsBefore, gdiObjectsAfter);
}

}  // namespace
