#include "recording/link_packing.h"

#include <cstdint>
#include <vector>

#include "recording/recording_format.h"
#include "recording/recording_reader.h"

namespace {

// The byte naming a line: a kept line, a frame without a keyboard read, a set of keys not
// among the recent ones (spelled out in the run of sets), or one of the recent sets by how
// recently it was last used, so that a player's few keys pressed and let go in turn come to
// a few small numbers.
constexpr int keptLine = 0;
constexpr int unreadFrame = 1;
constexpr int newSet = 2;
constexpr int recentSet = 3;
constexpr size_t recentCount = 256 - recentSet;

// The sets of keys, the most recently used first.
struct FrameLine {
  long long frames;
  bool unread;
  std::string keys;  // the scan codes down, each a byte, ascending
};

// The sets of keys, the most recently used first, each with the number it got when it was
// spelled out.
class RecentSets {
 public:
  struct Set {
    std::string keys;
    int number;
  };
  // The set's rank, or -1 when it is not among them.
  int Find(const std::string& keys) const {
    for (size_t i = 0; i < sets.size(); ++i) {
      if (sets[i].keys == keys) return static_cast<int>(i);
    }
    return -1;
  }
  int size() const { return static_cast<int>(sets.size()); }
  Set Use(int rank) {
    const Set set = sets[rank];
    sets.erase(sets.begin() + rank);
    sets.insert(sets.begin(), set);
    return set;
  }
  Set Add(const std::string& keys) {
    if (sets.size() == recentCount) sets.pop_back();
    sets.insert(sets.begin(), Set{keys, spelled++});
    return sets.front();
  }

 private:
  std::vector<Set> sets;
  int spelled = 0;
};

// Which run a line's bytes go to, from the frame line before it.
struct Context {
  bool keysBefore = false;  // the frame line before held keys or was unread
  int before = -1;          // the number of its set; -1 for none, or unread
};

// The runs, in their order after the header: the sets' names after no keys and after keys,
// the sets spelled out, the kept lines, the holds' counts, then the pauses' counts: after
// no set, then after each set by its number.
enum Run { namesAfterNone, namesAfterKeys, spelledSets, keptLines, holdCounts, firstPauseCounts };

size_t CountRun(const FrameLine& frame, const Context& context) {
  if (frame.unread || !frame.keys.empty()) return holdCounts;
  return firstPauseCounts + 1 + static_cast<size_t>(context.before);
}

void PutNumber(std::string* out, unsigned long long value) {
  while (value >= 0x80) {
    *out += static_cast<char>((value & 0x7F) | 0x80);
    value >>= 7;
  }
  *out += static_cast<char>(value);
}

std::string FrameText(const FrameLine& frame) {
  std::string text;
  if (frame.unread) {
    text = "-";
  } else {
    for (char key : frame.keys) {
      if (!text.empty()) text += ' ';
      text += std::to_string(static_cast<unsigned char>(key));
    }
  }
  if (frame.frames == 1) return text;
  return "*" + std::to_string(frame.frames) + (text.empty() ? "" : " ") + text;
}

// A frame line as the writer writes it; the line must read back to itself.
bool ParseFrameLine(const std::string& line, FrameLine* frame) {
  FrameLineWords words;
  if (!ReadFrameLine(line, true, &words).empty()) return false;
  frame->frames = words.frames;
  frame->unread = !words.keysRead;
  frame->keys.clear();
  for (int key : words.keys) {
    if (!frame->keys.empty() && key <= static_cast<unsigned char>(frame->keys.back())) return false;
    frame->keys += static_cast<char>(key);
  }
  return FrameText(*frame) == line;
}

class PackedReader {
 public:
  PackedReader(const std::string& bytes, size_t at) : bytes(bytes), at(at) {}
  bool Byte(int* value) {
    if (at >= bytes.size()) return false;
    *value = static_cast<unsigned char>(bytes[at++]);
    return true;
  }
  bool Number(unsigned long long* value) {
    *value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      int byte = 0;
      if (!Byte(&byte)) return false;
      *value |= static_cast<unsigned long long>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  bool Bytes(size_t count, std::string* out) {
    if (count > bytes.size() - at) return false;
    *out = bytes.substr(at, count);
    at += count;
    return true;
  }
  size_t position() const { return at; }
  bool atEnd() const { return at == bytes.size(); }

 private:
  const std::string& bytes;
  size_t at;
};

}  // namespace

std::vector<std::string> PackRecording(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const bool lastLineEnds = !text.empty() && text.back() == '\n';

  std::vector<std::string> runs(firstPauseCounts + 1);
  RecentSets recent;
  Context context;
  for (const std::string& line : lines) {
    FrameLine frame;
    std::string& names = runs[context.keysBefore ? namesAfterKeys : namesAfterNone];
    if (!ParseFrameLine(line, &frame)) {
      names += static_cast<char>(keptLine);
      PutNumber(&runs[keptLines], line.size());
      runs[keptLines] += line;
      continue;
    }
    RecentSets::Set set{"", -1};
    const int rank = frame.unread ? -1 : recent.Find(frame.keys);
    if (frame.unread) {
      names += static_cast<char>(unreadFrame);
    } else if (rank >= 0) {
      names += static_cast<char>(recentSet + rank);
      set = recent.Use(rank);
    } else {
      names += static_cast<char>(newSet);
      set = recent.Add(frame.keys);
      PutNumber(&runs[spelledSets], frame.keys.size());
      runs[spelledSets] += frame.keys;
    }
    const size_t run = CountRun(frame, context);
    if (run >= runs.size()) runs.resize(run + 1);
    PutNumber(&runs[run], static_cast<unsigned long long>(frame.frames));
    context = Context{frame.unread || !frame.keys.empty(), set.number};
  }
  std::string header;
  PutNumber(&header, lines.size());
  header += static_cast<char>(lastLineEnds ? 1 : 0);
  PutNumber(&header, runs.size());
  for (const std::string& run : runs) PutNumber(&header, run.size());
  runs.insert(runs.begin(), header);
  return runs;
}

bool UnpackRecording(const std::string& packed, size_t cap, std::string* text, std::string* why) {
  text->clear();
  const std::string damaged = "the packed recording is damaged";
  PackedReader header(packed, 0);
  unsigned long long lineCount = 0, runCount = 0;
  int lastLineEnds = 0;
  if (!header.Number(&lineCount) || !header.Byte(&lastLineEnds) || lastLineEnds > 1 ||
      (lineCount == 0 && lastLineEnds == 1) || !header.Number(&runCount) || runCount < firstPauseCounts + 1 ||
      runCount > packed.size()) {
    *why = damaged;
    return false;
  }
  std::vector<std::string> runs(runCount);
  std::vector<unsigned long long> sizes(runCount);
  for (unsigned long long& size : sizes) {
    if (!header.Number(&size)) {
      *why = damaged;
      return false;
    }
  }
  PackedReader body(packed, header.position());
  for (size_t i = 0; i < runs.size(); ++i) {
    if (!body.Bytes(sizes[i], &runs[i])) {
      *why = damaged;
      return false;
    }
  }
  if (!body.atEnd()) {
    *why = "bytes follow the end of the packed recording";
    return false;
  }
  std::vector<PackedReader> readers;
  for (const std::string& run : runs) readers.emplace_back(run, 0);
  RecentSets recent;
  Context context;
  for (unsigned long long i = 0; i < lineCount; ++i) {
    int name = 0;
    if (!readers[context.keysBefore ? namesAfterKeys : namesAfterNone].Byte(&name)) {
      *why = damaged;
      text->clear();
      return false;
    }
    std::string line;
    bool good = true;
    if (name == keptLine) {
      unsigned long long size = 0;
      good = readers[keptLines].Number(&size) && readers[keptLines].Bytes(size, &line) &&
             line.find('\n') == std::string::npos;
    } else {
      FrameLine frame{1, name == unreadFrame, ""};
      RecentSets::Set set{"", -1};
      if (name == newSet) {
        unsigned long long size = 0;
        good = readers[spelledSets].Number(&size) && size <= 256 && readers[spelledSets].Bytes(size, &frame.keys);
        for (size_t k = 1; good && k < frame.keys.size(); ++k) {
          good = static_cast<unsigned char>(frame.keys[k - 1]) < static_cast<unsigned char>(frame.keys[k]);
        }
        if (good) set = recent.Add(frame.keys);
      } else if (name >= recentSet) {
        good = name - recentSet < recent.size();
        if (good) set = recent.Use(name - recentSet);
        frame.keys = set.keys;
      }
      const size_t run = CountRun(frame, context);
      unsigned long long frames = 0;
      good = good && run < readers.size() && readers[run].Number(&frames) && frames >= 1 &&
             frames <= static_cast<unsigned long long>(LongestRun);
      frame.frames = static_cast<long long>(frames);
      if (good) line = FrameText(frame);
      context = Context{frame.unread || !frame.keys.empty(), set.number};
    }
    if (!good) {
      *why = damaged;
      text->clear();
      return false;
    }
    const bool ends = i + 1 < lineCount || lastLineEnds == 1;
    if (line.size() + (ends ? 1 : 0) > cap - text->size()) {
      *why = "the recording would be longer than " + std::to_string(cap) + " bytes";
      text->clear();
      return false;
    }
    *text += line;
    if (ends) *text += '\n';
  }
  for (const PackedReader& reader : readers) {
    if (!reader.atEnd()) {
      *why = damaged;
      text->clear();
      return false;
    }
  }
  return true;
}
