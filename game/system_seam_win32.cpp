/*
 * Implements each entry of the seam with a Win32 or C runtime call and gathers them in a constant
 * table, from which the replaceable one is copied.
 */
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <mmsystem.h>
#include <sys/stat.h>

#include <cstdio>

#include "game/name_dialog.h"
#include "game/system_seam.h"
#include "resources/resource_ids.h"

namespace {

intptr_t ShowNameDialog(InstanceHandle instance, WindowHandle owner) {
  return DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_NAME_ENTRY), owner, NameDialogProc, 0);
}

void PostClose(WindowHandle window) { PostMessageA(window, WM_CLOSE, 0, 0); }

uint32_t SystemMilliseconds() { return timeGetTime(); }

void SleepFor(uint32_t duration) { Sleep(duration); }

std::FILE* CreateNew(const char* path) {
  // _O_EXCL makes the open fail when the file exists, in one step with creating it.
  int descriptor = _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = _fdopen(descriptor, "wb");
  // Only a stream that was made takes over the descriptor.
  if (file == nullptr) _close(descriptor);
  return file;
}

std::FILE* OpenForReading(const char* path) { return std::fopen(path, "rb"); }

std::FILE* OpenForWriting(const char* path) { return std::fopen(path, "wb"); }

bool FlushToDevice(std::FILE* file) {
  return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != 0;
}

bool Replace(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

// The order is that of SystemSeam's fields. CreateNew and OpenForWriting have the same type, so
// swapping them would compile and let an existing file be truncated.
const SystemSeam realSystemSeam = {ShowNameDialog, PostClose, SystemMilliseconds, SleepFor,
                                   OpenForReading, CreateNew, OpenForWriting, FlushToDevice, Replace};
SystemSeam systemSeam = realSystemSeam;
