#ifndef QK_INPUT_RECORDING_READER_H
#define QK_INPUT_RECORDING_READER_H

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "game/high_score_record.h"
#include "recording/recording_format.h"

// One frame line's words, as every reader of the format takes them: "*N" first for a run of N
// equal frames, then "-" (inside a recording: no keyboard read) or the scan codes down, apart
// by blanks or tabs. Numbers are decimal digits alone: no sign, so that nothing reads one
// count here and another elsewhere.
struct FrameLineWords {
  long long frames = 1;
  bool keysRead = true;
  std::vector<int> keys;  // as written
};

// Empty when line is a frame line (recording: inside a recording, where "-" means a frame
// without a keyboard read and a run is at least one frame); otherwise why it is not.
std::string ReadFrameLine(const std::string& line, bool recording, FrameLineWords* words);

// Reads key input frame by frame: a recording (see recording_format.h), or plain key input
// without the header, where "-", "# start" and "# dialog" mean nothing special.
class RecordingReader {
 public:
  explicit RecordingReader(std::istream& stream);

  // Reads the header when the input begins with one; false when it is malformed.
  bool ReadHeader();
  // At most cap frames in all (negative: any number): the run that would pass it is an error before any of its
  // frames is handed out, so a reading never hands out more frames than it counted.
  void LimitFrames(long long cap) { frameCap = cap; }
  bool isRecording() const { return recording; }
  // The best record at the start of a recording.
  const HighScoreRecord& best() const { return bestAtStart; }

  // The next frame; false at the end of the input or at a malformed line (error() then
  // says which). A frame's dialog answer follows its line, so the line after is read first.
  bool NextFrame(RecordedFrame* frame);
  const std::string& error() const { return errorText; }
  // Every line to the end, checked and counted as NextFrame would, a run at a time instead of
  // frame by frame; false on an error.
  bool ReadThrough();

 private:
  struct Run {
    int line;
    long long frames;
    bool keysRead;
    bool startCommand;
    uint8_t snapshot[256];
  };

  bool ReadLine(std::string* line);
  bool Fail(const std::string& why);
  // true, after Fail, when line holds a NUL byte.
  bool HoldsNul(const std::string& line);
  bool ParseBest(const std::string& line);
  bool ParseDialog(const std::string& answer, RecordedFrame* frame);
  bool ParseFrames(const std::string& line, Run* run);
  // Reads up to the next frame line into next, taking the dialog answer of the frame
  // before it (null before the first frame); false at the end or on an error.
  bool ReadAhead(RecordedFrame* previous);

  std::istream& stream;
  int lineNumber;
  bool headerRead;
  bool headerGood;
  bool recording;
  HighScoreRecord bestAtStart;
  std::string pushedBack;
  bool hasPushedBack;
  Run current;
  Run next;
  bool hasNext;
  bool started;
  long long frameCap;
  long long framesCounted;
  std::string errorText;
};

#endif
