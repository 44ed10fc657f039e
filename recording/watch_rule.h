#ifndef QK_RECORDING_WATCH_RULE_H
#define QK_RECORDING_WATCH_RULE_H

#include <string>

// What a watch refuses, the one rule for the program's and the page's watch and the table's
// replay, so that whatever the table enters can be watched: text whose header does not make
// it a recording, or with a line that does not read. The rest shows as its frames play on
// RecordedFrames with no stand-in answer: a dialog the recording does not answer, or an
// answer in a frame that showed none, stops it.
enum class WatchVerdict { watchable, notARecording, malformed };

// lineError: the reader's words for a malformed line. frameCap: at most that many frames
// (-1: any number).
WatchVerdict CheckWatchable(const std::string& text, std::string* lineError, long long frameCap = -1);

#endif
