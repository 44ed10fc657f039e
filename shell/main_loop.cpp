#include <windows.h>
#include <mmsystem.h>

#include "game/layout.h"
#include "session/session.h"
#include "shell/dpi_scale.h"
#include "shell/error_box.h"
#include "shell/program.h"
#include "shell/window_size.h"

int Program::EndWithFailedFrame() {
  DestroyGame();
  ShowError(*programSystem, mainWindow, "ProcessNextFrame Failed. ");
  return 1;  // a failed frame ends the program as a failure
}

int Program::RunMessageLoop() {
  // False only when a wait has just ended with no message in the queue.
  bool messagesMayWait = true;
  for (;;) {
    MSG message;
    if (messagesMayWait && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
      if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
      // The frames found quiet that came due before the message run first, as they would
      // have at their time; after it the keyboard is read again.
      CatchUpQuietFrames();
      if (frameFailed) return EndWithFailedFrame();
      TranslateMessage(&message);
      DispatchMessageA(&message);
      if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) AnswerInput();
      continue;
    }
    messagesMayWait = true;
    if (programSession == nullptr) {
      // The window is gone with its session: only the quit is still to come.
      WaitMessage();
      continue;
    }
    if (!isActive) {
      WaitMessage();
      programSession->lastFrame = programSystem->Milliseconds();
      programSession->pacer.Replan();
      continue;
    }
    const uint32_t now = programSystem->Milliseconds();
    const int32_t untilDue = static_cast<int32_t>(programSession->pacer.NextWake() - now);
    if (untilDue > 0) {
      // Sleep until the frame is due or a message comes: polling here would spin a core.
      messagesMayWait = programSystem->WaitForMessage(static_cast<uint32_t>(untilDue));
      continue;
    }
    if ((programSession->pacer.Advance(now) & ProgramFrameFailed) != 0) return EndWithFailedFrame();
    // Straight to the wait, which ends at once for a message that came during the frame.
    messagesMayWait = !isActive || static_cast<int32_t>(programSession->pacer.NextWake() - programSystem->Milliseconds()) <= 0;
  }
}

int Program::RunProgram(HINSTANCE instance, int showCommand) {
  windowScale = FittingScale(WantedScale(programOptions.scale));
  if (FAILED(WinInit(instance, showCommand))) {
    ShowError(*programSystem, mainWindow, "WinInit Failed");
    return 1;  // a failed start is not a success
  }
  CreateSession();
  // A watched recording keeps the player's record file out of reach from before it loads.
  recordingSession.Choose(*programSession, [this](const std::string& why) {
    recordingSession.NoteWatchFailed();
    ShowError(*programSystem, mainWindow, ("The recording cannot be watched to its end:\n" + why).c_str());
  });
  if (FAILED(InitDirectDraw(mainWindow, appInstance, PictureWidth, PictureHeight))) {
    EndSession();  // no game is made after a failed start; the asset set stays as it was left
    ShowError(*programSystem, mainWindow, "InitDirectDraw Failed. ");
    return 1;  // a failed start is not a success
  }
  CreateGame();
  programSession->picture.drawEveryFrame = programOptions.drawEveryFrame;
  programSession->Begin();
  windowOutput.Reset();
  frameFailed = false;
  programSession->pacer.Replan();

  // The system tick is too coarse for 16 ms frames unless raised; it is raised while the
  // loop runs.
  const bool raisedTimerResolution = timeBeginPeriod(1) == TIMERR_NOERROR;
  programSession->lastFrame = programSystem->Milliseconds();
  const int exitCode = RunMessageLoop();
  if (raisedTimerResolution) timeEndPeriod(1);
  return exitCode;
}

bool Program::OpenRecordingSession(const ProgramOptions& options, std::string* error) {
  return recordingSession.Open(options, error);
}

int Program::CloseRecordingSession(int exitCode) {
  const bool watchFailed = recordingSession.hasWatchFailed();
  std::string error;
  if (!recordingSession.Close(&error)) {
    ShowError(*programSystem, nullptr, error.c_str());
    return 1;
  }
  return watchFailed ? 1 : exitCode;
}
