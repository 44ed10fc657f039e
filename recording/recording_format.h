#ifndef QK_INPUT_RECORDING_FORMAT_H
#define QK_INPUT_RECORDING_FORMAT_H

#include <cstdint>
#include <string>

// A recording is the replay tool's key input (one line per frame with the decimal scan
// codes down in that frame, "*N codes" for N equal frames, "#" for a comment) under a
// header that says where play starts:
//   # quorlenix-kavo recording 1
//   # best level=L score=S chain=C name=HEX   (HEX: the record's 24 name bytes)
// Inside a recording, a frame line "-" is a frame whose keyboard read failed (every key
// keeps its state), "# start" says that the menu's start command came before the next
// frame, and "# dialog save:NAME", "# dialog cancel" or "# dialog failed" is the name
// dialog's answer in the last frame of the line before it. "# player NAME" names the one who
// played (player_name.h); a reader that plays frames skips it as any other comment.

constexpr const char* RecordingFormatLine = "# quorlenix-kavo recording 1";
// The longest run of equal frames on one line.
constexpr long long LongestRun = 100000000;

// The name dialog's answer, as the system seam reports it.
struct DialogAnswer {
  int result;        // 1 SAVE, 0 NOT SAVE, -1 the dialog could not be shown
  std::string name;  // SAVE: the bytes the edit box handed over, without the NUL
};

struct RecordedFrame {
  int line;                // where the frame was read
  bool keysRead;           // false: no keyboard read in this frame
  uint8_t snapshot[256];   // 0x80 for every key down
  bool startCommand;       // the menu's start command came just before this frame
  bool answersDialog;      // the name dialog was answered in this frame ...
  DialogAnswer dialog;     // ... so
  int dialogLine;          // written here
};

#endif
