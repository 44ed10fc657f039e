// The program's frames: each one the session's, run by its pacer through ProcessNextFrame.
#include "session/session.h"
#include "shell/error_box.h"
#include "shell/program.h"

int Program::RunFrame(bool quiet) {
  int flags = 0;
  // The flags the session set are kept, and the failure is added to them.
  if (FAILED(ProcessNextFrame(quiet, &flags))) flags |= ProgramFrameFailed;
  return flags;
}

// Needs a session, as LookAhead, Now and ProcessNextFrame do; Stopped answers true while there is
// none.
bool Program::MayLookAhead() { return programSession->MayLookAhead(); }

int Program::LookAhead() { return programSession->LookAhead(); }

uint32_t Program::Now() { return programSession->Now(); }

bool Program::Stopped() { return programSession == nullptr || programSession->Stopped(); }

void Program::CatchUpQuietFrames() {
  if (programSession != nullptr) programSession->pacer.CatchUpQuiet(programSystem->Milliseconds());
}

HRESULT Program::ProcessNextFrame(bool quiet, int* flags) {
  // The output keeps both results between frames, so an earlier failure would be reported again if
  // they were not cleared here.
  windowOutput.result = S_OK;
  windowOutput.presentFailure = S_OK;
  const int ran = programSession->RunFrame(quiet);
  if (flags != nullptr) *flags = ran;
  // DrawPicture only stores this failure; the box that names it waits until the session's frame
  // has returned.
  if (FAILED(windowOutput.presentFailure)) {
    windowOutput.result = ShowErrorCode(*programSystem, mainWindow, "DisplayFrame Failed", windowOutput.presentFailure);
  }
  // While this is set, WindowOutput::Stopped answers true.
  if (FAILED(windowOutput.result)) frameFailed = true;
  return windowOutput.result;
}

void Program::AnswerInput() {
  if (programSession != nullptr) programSession->pacer.AnswerInput(programSystem->Milliseconds());
}

void Program::RedrawNextFrame() {
  if (programSession != nullptr) programSession->picture.Invalidate();
}
