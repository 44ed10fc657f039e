/*
 * Reads a text's header and then its lines without running the game, and sets lineError only when
 * the verdict is malformed.
 */
#include "recording/watch_rule.h"

#include <sstream>

#include "recording/recording_reader.h"

WatchVerdict CheckWatchable(const std::string& text, std::string* lineError, long long frameCap) {
  std::istringstream stream(text);
  RecordingReader reader(stream);
  reader.LimitFrames(frameCap);
  const bool good = reader.ReadHeader();
  if (good && !reader.isRecording()) return WatchVerdict::notARecording;
  if (good && reader.ReadThrough()) return WatchVerdict::watchable;
  *lineError = reader.error();
  return WatchVerdict::malformed;
}
