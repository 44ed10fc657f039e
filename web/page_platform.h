#ifndef QK_WEB_PAGE_PLATFORM_H
#define QK_WEB_PAGE_PLATFORM_H

#include <cstdint>
#include <string>

#include "platform/system.h"
#include "web/page_keys.h"

// The page's system: the clock (which a fast run moves on past its waits), the name dialog,
// messages and the gamepad through the page's script, the keys the script writes, and the
// record file in the module's memory, which the page keeps once a new one is in place.
class PageSystem final : public System {
 public:
  explicit PageSystem(PageKeys& keys) : keys(keys) {}

  uint32_t Milliseconds() override;
  void Sleep(uint32_t duration) override;
  // No wait here ends early: the page's messages come between steps.
  bool WaitForMessage(uint32_t duration) override;
  intptr_t ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) override;
  int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned type) override;
  void RequestClose(WindowHandle) override { closeRequested = true; }
  std::FILE* OpenForReading(const char* path) override;
  std::FILE* CreateNewFile(const char* path) override;
  std::FILE* OpenForWriting(const char* path) override;
  bool FlushToDevice(std::FILE* file) override;
  bool ReplaceWhole(const char* from, const char* to) override;
  // The page's keys need no opening, acquiring or closing.
  int32_t OpenKeyboard(InstanceHandle, WindowHandle) override { return 0; }
  KeyRead ReadKeyboard(uint8_t snapshot[256]) override { return keys.Read(snapshot); }
  bool AcquireKeyboard() override { return true; }
  void CloseKeyboard() override {}
  bool ReadGamepad(GamepadState* state) override;

  // The page's clock at the browser's time now.
  uint32_t MillisecondsAt(double now) const;
  // The record file's bytes handed to the page to keep.
  void KeepRecordFile();
  // The record the page kept written to the record file (length -1: none kept yet).
  void PutRecordFile(const uint8_t* record, int length);

  // The text saved in the name dialog since the last take, as typed (UTF-8); empty when none.
  std::string TakeTypedName();

  // A fast run skips every wait, moving the clock on instead.
  bool fast = false;
  // The game asked to close (Escape on the title), or the page's program did.
  bool closeRequested = false;

 private:
  PageKeys& keys;
  uint32_t skippedMilliseconds = 0;
  // The text last saved in the name dialog, as typed, until the program takes it.
  std::string typedName;
};

#endif
