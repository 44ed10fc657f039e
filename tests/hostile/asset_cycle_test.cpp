// Whole cycles of the asset set on the real display of Wine leave the GDI objects
// and the memory of the process where they were.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

#include "game/layout.h"
#include "shell/program.h"
#include "tests/hostile/process_counters.h"
#include "tests/presentation/frame_fixture.h"
#include "tests/support/test_program.h"

namespace {

// The keyboard comes last and needs the focus; the test runs alone, so every cycle
// makes the whole set.
bool Cycle(HWND window) {
  SetForegroundWindow(window);
  const HRESULT result = program.InitDirectDraw(window, GetModuleHandleA(nullptr), PictureWidth, PictureHeight);
  program.ReleaseAssets();
  return SUCCEEDED(result);
}

TEST(AssetCycleTest, FiftyCyclesKeepGdiObjectsAndMemoryLevel) {
  constexpr int warmUpCycles = 5;
  constexpr int measuredCycles = 50;
  // Room for the heap's own bookkeeping; one back buffer lost a cycle would be 25 MB.
  constexpr size_t memoryTolerance = 1024 * 1024;

  RecordMessageBoxes();
  const HWND window = SharedTestWindow();
  for (int i = 0; i < warmUpCycles; ++i) ASSERT_TRUE(Cycle(window));
  const int gdiObjectsBefore = LiveGdiObjects();
  const size_t memoryBefore = PrivateBytes();
  for (int i = 0; i < measuredCycles; ++i) ASSERT_TRUE(Cycle(window)) << "cycle " << i;
  const int gdiObjectsAfter = LiveGdiObjects();
  const size_t memoryAfter = PrivateBytes();

  EXPECT_TRUE(recordedBoxes.empty());
  EXPECT_EQ(gdiObjectsBefore, gdiObjectsAfter);
  EXPECT_LE(memoryAfter, memoryBefore + memoryTolerance);
  std::printf("asset set: %d cycles of InitDirectDraw and ReleaseAssets: GDI objects %d before, %d after; "
              "private bytes %zu before, %zu after\n",
              measuredCycles, gdiObjectsBefore, gdiObjectsAfter, memoryBefore, memoryAfter);
}

}  // namespace
