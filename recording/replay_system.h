#ifndef QK_RECORDING_REPLAY_SYSTEM_H
#define QK_RECORDING_REPLAY_SYSTEM_H

#include <cstdint>
#include <string>

#include "platform/system.h"
#include "recording/recording_format.h"

class RecordedFrames;

// A system that reaches nothing outside the world it is handed to: a clock of its own,
// which a sleep moves on; the name dialog answered from a recording's frames (none given:
// not shown); no record file, so a new record stays in memory; no keyboard device or
// gamepad; the window's close only noted. A replay on a world of its own runs on one, and
// a frame tried ahead, which then learns whether it needed the real system (reached).
class ReplaySystem final : public System {
 public:
  explicit ReplaySystem(uint32_t clock = 0, RecordedFrames* answers = nullptr) : clock(clock), answers(answers) {}

  uint32_t Milliseconds() override { return clock; }
  void Sleep(uint32_t duration) override;
  bool WaitForMessage(uint32_t duration) override;
  intptr_t ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) override;
  int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned type) override;
  void RequestClose(WindowHandle window) override;
  std::FILE* OpenForReading(const char* path) override;
  std::FILE* CreateNewFile(const char* path) override;
  std::FILE* OpenForWriting(const char* path) override;
  bool FlushToDevice(std::FILE* file) override;
  bool ReplaceWhole(const char* from, const char* to) override;
  int32_t OpenKeyboard(InstanceHandle instance, WindowHandle window) override;
  KeyRead ReadKeyboard(uint8_t snapshot[256]) override;
  bool AcquireKeyboard() override;
  void CloseKeyboard() override {}
  bool ReadGamepad(GamepadState* state) override;

  // The name dialog's answer since the last Forget, or null when none was asked for.
  const DialogAnswer* dialogAnswer() const { return answered ? &lastAnswer : nullptr; }
  void ForgetDialogAnswer() { answered = false; }

  // The game asked the window to close.
  bool closed = false;
  // A frame asked for something outside the world: a wait, the dialog, the record file or the close.
  bool reached = false;

 private:
  uint32_t clock;
  RecordedFrames* answers;
  bool answered = false;
  DialogAnswer lastAnswer{0, ""};
};

#endif
