/*
 * Turns text lines into frames, holding one run of equal frames in current and the one after it in
 * next. NextFrame hands out current a frame at a time and, on its last frame, calls ReadAhead,
 * which attaches a dialog answer to that frame and parses the following run. Reading ahead can
 * therefore fail while the frame just filled is still valid: NextFrame returns true for it and
 * false on the next call. The first failure ends the reading, and errorText tells it apart from
 * the plain end of the input.
 */
#include "recording/recording_reader.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

constexpr const char* formatPrefix = "# quorlenix-kavo recording";
constexpr const char* bestForm = "# best level=L score=S chain=C name=<48 hex digits>";

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Takes the whole text or nothing. A number too large for strtoll comes back as the limit of long
// long, which the range test rejects too.
bool ParseInt32(const std::string& text, int32_t* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long long parsed = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) return false;
  *value = static_cast<int32_t>(parsed);
  return true;
}

// -1 marks a character that is no hex digit; callers test for it before combining two digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The name as the writer escapes it: "\\" for a backslash, "\xHH" for any byte outside
// the printable ASCII range.
bool Unescape(const std::string& text, std::string* bytes) {
  // On false, bytes may hold the part decoded so far.
  bytes->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      *bytes += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      *bytes += '\\';
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
               HexDigit(text[i + 3]) >= 0) {
      *bytes += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
      // Three characters are skipped here and the fourth by the loop: "\x41" is read as 4 * 16 + 1
      // = 65, the letter A.
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

// Decimal digits alone, at most highest.
bool ParseCount(const std::string& digits, long long highest, long long* value) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  *value = 0;
  for (char digit : digits) {
    *value = *value * 10 + (digit - '0');
    // Testing after every digit keeps value from overflowing however long the text is. With
    // highest 255, "256" goes 2, 25, 256 and fails.
    if (*value > highest) return false;
  }
  return true;
}

}  // namespace

// An empty line is valid and means one frame with no keys; "*3" alone means three such frames. The
// words are filled in as they are read, so they count only when the returned text is empty.
std::string ReadFrameLine(const std::string& line, bool recording, FrameLineWords* words) {
  std::istringstream split(line);
  std::string word;
  *words = FrameLineWords{};
  bool first = true;
  while (split >> word) {
    // A star counts only in the first word: in "30 *5" the second word is taken as a scan code and
    // refused.
    const bool isRepeat = first && word[0] == '*';
    first = false;
    // Catches both orders: "- 30" fails at 30 because keysRead is already false, "30 -" fails at
    // the dash because a key is there. "*5 -" passes as five frames without a read.
    if (recording && (!words->keysRead || (word == "-" && !words->keys.empty()))) {
      return "\"-\" stands alone: a frame without a keyboard read has no keys";
    }
    if (recording && word == "-") {
      words->keysRead = false;
      continue;
    }
    long long value = 0;
    // Plain key input may say "*0", which ReadAhead drops; a recording may not.
    const long long lowest = isRepeat && recording ? 1 : 0;
    if (!ParseCount(isRepeat ? word.substr(1) : word, isRepeat ? LongestRun : 255, &value) || value < lowest) {
      return std::string("bad ") + (isRepeat ? "repeat count" : "scan code") + " \"" + word + "\"";
    }
    if (isRepeat) {
      words->frames = value;
    } else {
      words->keys.push_back(static_cast<int>(value));
    }
  }
  return "";
}

// The zeroed current has no frames left, so the first NextFrame takes its run from next. A
// frameCap of -1 means no limit.
RecordingReader::RecordingReader(std::istream& stream)
    : stream(stream),
      lineNumber(0),
      headerRead(false),
      headerGood(true),
      recording(false),
      bestAtStart{},
      hasPushedBack(false),
      current{},
      next{},
      hasNext(false),
      started(false),
      frameCap(-1),
      framesCounted(0) {}

// The one place where lines are taken and counted, so that error texts name the right line. A
// trailing carriage return is dropped, which lets files with CRLF line ends compare equal to the
// fixed header texts.
bool RecordingReader::ReadLine(std::string* line) {
  if (hasPushedBack) {
    hasPushedBack = false;
    *line = pushedBack;
  } else if (!std::getline(stream, *line)) {
    return false;
  }
  ++lineNumber;
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

// A NUL would end the line's text early for the parsers, and its rest would go unread.
bool RecordingReader::HoldsNul(const std::string& line) {
  const size_t at = line.find('\0');
  if (at == std::string::npos) return false;
  // Fail returns false, so the negation reports that a NUL was found.
  return !Fail("a NUL byte at column " + std::to_string(at + 1) + " (a recording is text)");
}

// Returns false so that a caller can fail and return in one statement. lineNumber is that of the
// line read last.
bool RecordingReader::Fail(const std::string& why) {
  errorText = "line " + std::to_string(lineNumber) + ": " + why;
  return false;
}

// Runs once; later calls repeat the first result, so a caller may read the header itself before
// NextFrame does. Empty input is accepted as plain key input without frames.
bool RecordingReader::ReadHeader() {
  if (headerRead) return headerGood;
  headerRead = true;
  std::string line;
  if (!ReadLine(&line)) return true;
  if (HoldsNul(line)) {
    headerGood = false;
    return false;
  }
  if (!StartsWith(line, formatPrefix)) {
    pushedBack = line;
    hasPushedBack = true;
    --lineNumber;
    return true;
  }
  recording = true;
  // Assumed bad until the best record has parsed, so each early return below leaves the failure in
  // place for later calls.
  headerGood = false;
  if (line != RecordingFormatLine) {
    return Fail("this program reads \"" + std::string(RecordingFormatLine) + "\", not \"" + line + "\"");
  }
  if (!ReadLine(&line)) return Fail("the recording ends before its best record");
  if (HoldsNul(line)) return false;
  if (!ParseBest(line)) return Fail("expected \"" + std::string(bestForm) + "\", not \"" + line + "\"");
  headerGood = true;
  return true;
}

// Exactly six words in fixed order; a seventh makes the line malformed. bestAtStart is assigned
// only once everything has parsed.
bool RecordingReader::ParseBest(const std::string& line) {
  std::istringstream words(line);
  std::string hash, keyword, level, score, chain, name, extra;
  if (!(words >> hash >> keyword >> level >> score >> chain >> name) || (words >> extra)) return false;
  if (hash != "#" || keyword != "best" || !StartsWith(level, "level=") || !StartsWith(score, "score=") ||
      !StartsWith(chain, "chain=") || !StartsWith(name, "name=")) {
    return false;
  }
  HighScoreRecord best{};
  if (!ParseInt32(level.substr(6), &best.level) || !ParseInt32(score.substr(6), &best.score) ||
      !ParseInt32(chain.substr(6), &best.maxChain)) {
    return false;
  }
  const std::string hex = name.substr(5);
  // The length is checked before the loop indexes two digits for each name byte.
  if (hex.size() != 2 * sizeof best.name) return false;
  for (size_t i = 0; i < sizeof best.name; ++i) {
    const int high = HexDigit(hex[2 * i]);
    const int low = HexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    best.name[i] = static_cast<char>(high * 16 + low);
  }
  bestAtStart = best;
  return true;
}

bool RecordingReader::ParseDialog(const std::string& answer, RecordedFrame* frame) {
  if (answer == "cancel") {
    frame->dialog = DialogAnswer{0, ""};
  } else if (answer == "failed") {
    frame->dialog = DialogAnswer{-1, ""};
  } else if (StartsWith(answer, "save:") && Unescape(answer.substr(5), &frame->dialog.name)) {
    // result is set only after the name has been unescaped; "save:" alone is SAVE with an empty
    // name.
    frame->dialog.result = 1;
  } else {
    return Fail("bad dialog answer \"" + answer + "\" (save:NAME, cancel or failed)");
  }
  frame->answersDialog = true;
  frame->dialogLine = lineNumber;
  return true;
}

// Leaves startCommand alone: ReadAhead sets it from the comment lines before the run.
bool RecordingReader::ParseFrames(const std::string& line, Run* run) {
  run->line = lineNumber;
  FrameLineWords words;
  const std::string why = ReadFrameLine(line, recording, &words);
  if (!why.empty()) return Fail(why);
  run->frames = words.frames;
  run->keysRead = words.keysRead;
  // The Run is reused, so the keys of an earlier line must be cleared first.
  std::memset(run->snapshot, 0, sizeof run->snapshot);
  // ReadFrameLine admits no code above 255, so the index stays inside the snapshot.
  for (int key : words.keys) run->snapshot[key] = 0x80;
  return true;
}

bool RecordingReader::ReadAhead(RecordedFrame* previous) {
  // Remembered until a run is found; a start command with no frame after it is dropped.
  bool startCommand = false;
  std::string line;
  while (ReadLine(&line)) {
    if (HoldsNul(line)) return false;
    if (!line.empty() && line[0] == '#') {
      // In plain key input every such line is a mere comment.
      if (!recording) continue;
      if (line == "# start") {
        startCommand = true;
      } else if (line == "# dialog" || StartsWith(line, "# dialog ")) {
        if (previous == nullptr) return Fail("a dialog answer before the first frame");
        if (previous->answersDialog) {
          return Fail("a second dialog answer for the frame of line " + std::to_string(previous->line));
        }
        // "# dialog" has only 8 characters, and substr(9) would throw on it; the empty answer is
        // then refused by ParseDialog.
        if (!ParseDialog(line.size() > 9 ? line.substr(9) : "", previous)) return false;
      }
      continue;
    }
    if (!ParseFrames(line, &next)) return false;
    if (next.frames == 0) continue;  // plain key input may hold "*0": no frame
    // Compares with what is left instead of adding first: with a cap of 10 and 7 counted, a run of
    // 4 exceeds the remaining 3. The whole run is counted here, before its first frame is given
    // out.
    if (frameCap >= 0 && next.frames > frameCap - framesCounted) {
      return Fail("more than " + std::to_string(frameCap) + " frames, the most this reading takes");
    }
    framesCounted += next.frames;
    next.startCommand = startCommand;
    return true;
  }
  return false;
}

bool RecordingReader::NextFrame(RecordedFrame* frame) {
  if (!ReadHeader()) return false;
  if (!started) {
    started = true;
    // null, because no frame exists yet that a dialog answer could belong to.
    hasNext = ReadAhead(nullptr);
  }
  if (current.frames == 0) {
    if (!hasNext) return false;
    current = next;
    hasNext = false;
  }
  frame->line = current.line;
  frame->keysRead = current.keysRead;
  std::memcpy(frame->snapshot, current.snapshot, sizeof frame->snapshot);
  frame->startCommand = current.startCommand;
  frame->answersDialog = false;
  frame->dialog = DialogAnswer{0, ""};
  frame->dialogLine = 0;
  // The command precedes the run's first frame only. For "# start" and "*3 30", frame one carries
  // it and the other two do not.
  current.startCommand = false;
  // Only the run's last frame is passed on, so after "*3 30" an answer goes to the third frame.
  // frame must be filled before this call, since ReadAhead writes into it.
  if (--current.frames == 0) hasNext = ReadAhead(frame);
  return true;
}

// Takes at most two NextFrame calls for a run of any length: the first starts it, the second is
// made to be its last frame. This uses up the stream, so no frames can be played from this reader
// afterwards.
bool RecordingReader::ReadThrough() {
  RecordedFrame frame;
  while (NextFrame(&frame)) {
    // The run's last frame next, whose reading takes the lines after it.
    if (current.frames > 1) current.frames = 1;
  }
  return errorText.empty();
}
