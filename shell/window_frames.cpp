// The program's frames: each one the session's, run by its pacer through ProcessNextFrame.
#include "session/session.h"
#include "shell/error_box.h"
#include "shell/main_loop.h"
#include "shell/window_output.h"
#include "shell/program_system.h"

namespace {

// The pacer's frames in the window: each one is the program's frame, ProcessNextFrame.
class WindowRunner final : public FrameRunner {
 public:
  int RunFrame(bool quiet) override {
    ProcessNextFrame(quiet);
    return 0;
  }
  bool MayLookAhead() override { return programSession->MayLookAhead(); }
  int LookAhead() override { return programSession->LookAhead(); }
  uint32_t Now() override { return programSession->Now(); }
  bool Stopped() override { return programSession == nullptr || programSession->Stopped(); }
};

WindowRunner runner;

}  // namespace

FrameRunner& windowRunner = runner;

void CatchUpQuietFrames() {
  if (programSession != nullptr) programSession->pacer.CatchUpQuiet(programSystem->Milliseconds());
}

HRESULT ProcessNextFrame(bool quiet) {
  windowOutput.result = S_OK;
  windowOutput.presentFailure = S_OK;
  programSession->RunFrame(quiet);
  if (FAILED(windowOutput.presentFailure)) {
    windowOutput.result = ShowErrorCode(mainWindow, "DisplayFrame Failed", windowOutput.presentFailure);
  }
  if (FAILED(windowOutput.result)) windowOutput.failed = true;
  return windowOutput.result;
}

void AnswerInput() {
  if (programSession != nullptr) programSession->pacer.AnswerInput(programSystem->Milliseconds());
}
