#ifndef QK_TESTS_SHELL_INTERPOSED_DISPLAY_TEST_H
#define QK_TESTS_SHELL_INTERPOSED_DISPLAY_TEST_H

#include <memory>

#include "display/display_device.h"
#include "shell/program.h"
#include "tests/shell/interposed_direct_draw.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_program.h"

// A game started in the program's window, with the display's DirectDraw object behind a
// fake and, once InterposePrimary is called, its primary surface too.
class InterposedDisplayTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    if (HasFatalFailure()) return;
    StartGame();
    if (HasFatalFailure()) return;
    interposedDirectDraw.reset(new InterposedDirectDraw(program.display->directDraw));
    program.display->directDraw = interposedDirectDraw.get();
  }

  void TearDown() override {
    ProgramWindowTest::TearDown();
    // The fakes go only after the asset set that held them is released.
    interposedDirectDraw.reset();
    interposedPrimary.reset();
  }

  void InterposePrimary() {
    interposedPrimary.reset(new InterposedPrimarySurface(program.display->primary));
    program.display->primary = interposedPrimary.get();
  }

  std::unique_ptr<InterposedDirectDraw> interposedDirectDraw;
  std::unique_ptr<InterposedPrimarySurface> interposedPrimary;
};

#endif
