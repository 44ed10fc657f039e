// Built without the program's resources, so the asset set cannot be made: the start-up
// shows the display's own box, then its own, and the program ends as a failure.
#include <windows.h>

#include "display/display_device.h"
#include "game/game.h"
#include "shell/program.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_program.h"

namespace {

using StartupFailureTest = ShellTest;

TEST_F(StartupFailureTest, AnAssetSetThatCannotBeMadeEndsWithOneAfterItsBoxes) {
  EXPECT_EQ(program.RunProgram(GetModuleHandleA(nullptr), SW_SHOWNORMAL), 1);
  ASSERT_EQ(BoxTexts(),
            (std::vector<std::string>{"CreatePaletterFromBitmap Failed.", "InitDirectDraw Failed. "}));
  ASSERT_NE(program.mainWindow, nullptr);
  EXPECT_EQ(shownBoxes[1].owner, program.mainWindow);
  EXPECT_EQ(shownBoxes[1].caption, "Quorlenix Kavo!!");
  EXPECT_EQ(ProgramGame(), nullptr) << "no game is made after a failed start";
  EXPECT_NE(program.display, nullptr) << "nothing is released on the way out";
}

}  // namespace
