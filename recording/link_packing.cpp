#include "recording/link_packing.h"

#include <cstdint>
#include <vector>

#include "recording/recording_format.h"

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
class RecentSets {
 public:
  // The set's rank, or -1 when it is not among them.
  int Find(const std::string& keys) const {
    for (size_t i = 0; i < sets.size(); ++i) {
      if (sets[i] == keys) return static_cast<int>(i);
    }
    return -1;
  }
  const std::string& At(int rank) const { return sets[rank]; }
  int size() const { return static_cast<int>(sets.size()); }
  void Use(int rank) {
    const std::string keys = sets[rank];
    sets.erase(sets.begin() + rank);
    sets.insert(sets.begin(), keys);
  }
  void Add(const std::string& keys) {
    if (sets.size() == recentCount) sets.pop_back();
    sets.insert(sets.begin(), keys);
  }

 private:
  std::vector<std::string> sets;
};

struct FrameLine {
  long long frames;
  bool unread;
  std::string keys;  // the scan codes down, each a byte, ascending
};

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
  frame->frames = 1;
  frame->unread = false;
  frame->keys.clear();
  size_t at = 0;
  auto number = [&](long long* value) {
    if (at >= line.size() || line[at] < '0' || line[at] > '9') return false;
    *value = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
      *value = *value * 10 + (line[at++] - '0');
      if (*value > LongestRun) return false;
    }
    return true;
  };
  if (at < line.size() && line[at] == '*') {
    ++at;
    if (!number(&frame->frames) || frame->frames < 2) return false;
    if (at < line.size() && line[at++] != ' ') return false;
  }
  if (line.compare(at, std::string::npos, "-") == 0) {
    frame->unread = true;
  } else {
    while (at < line.size()) {
      long long key = 0;
      if (!number(&key) || key > 255) return false;
      if (!frame->keys.empty() && key <= static_cast<unsigned char>(frame->keys.back())) return false;
      frame->keys += static_cast<char>(key);
      if (at < line.size() && line[at++] != ' ') return false;
    }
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

std::string PackRecording(const std::string& text) {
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

  std::string names, sets, counts, kept;
  RecentSets recent;
  for (const std::string& line : lines) {
    FrameLine frame;
    int name = keptLine;
    if (ParseFrameLine(line, &frame)) {
      const int rank = frame.unread ? -1 : recent.Find(frame.keys);
      if (frame.unread) {
        name = unreadFrame;
      } else if (rank >= 0) {
        name = recentSet + rank;
        recent.Use(rank);
      } else {
        name = newSet;
        recent.Add(frame.keys);
        PutNumber(&sets, frame.keys.size());
        sets += frame.keys;
      }
    }
    names += static_cast<char>(name);
    if (name == keptLine) {
      PutNumber(&kept, line.size());
      kept += line;
    } else {
      PutNumber(&counts, static_cast<unsigned long long>(frame.frames));
    }
  }
  std::string packed;
  PutNumber(&packed, lines.size());
  packed += static_cast<char>(lastLineEnds ? 1 : 0);
  return packed + names + sets + counts + kept;
}

bool UnpackRecording(const std::string& packed, size_t cap, std::string* text, std::string* why) {
  text->clear();
  const std::string damaged = "the packed recording is damaged";
  PackedReader header(packed, 0);
  unsigned long long lineCount = 0;
  int lastLineEnds = 0;
  if (!header.Number(&lineCount) || !header.Byte(&lastLineEnds) || lastLineEnds > 1 ||
      lineCount > packed.size() - header.position() || (lineCount == 0 && lastLineEnds == 1)) {
    *why = damaged;
    return false;
  }
  const std::string names = packed.substr(header.position(), lineCount);
  int setsSpelled = 0;
  size_t frameLines = 0;
  for (char c : names) {
    if (c == keptLine) continue;
    ++frameLines;
    if (c == newSet) ++setsSpelled;
  }
  PackedReader rest(packed, header.position() + lineCount);
  std::vector<std::string> sets(setsSpelled);
  for (std::string& keys : sets) {
    unsigned long long size = 0;
    if (!rest.Number(&size) || size > 256 || !rest.Bytes(size, &keys)) {
      *why = damaged;
      return false;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
      if (static_cast<unsigned char>(keys[i - 1]) >= static_cast<unsigned char>(keys[i])) {
        *why = damaged;
        return false;
      }
    }
  }
  std::vector<long long> counts(frameLines);
  for (long long& count : counts) {
    unsigned long long value = 0;
    if (!rest.Number(&value) || value < 1 || value > static_cast<unsigned long long>(LongestRun)) {
      *why = damaged;
      return false;
    }
    count = static_cast<long long>(value);
  }
  size_t frameAt = 0;
  int nextSpelled = 0;
  RecentSets recent;
  for (size_t i = 0; i < names.size(); ++i) {
    const int name = static_cast<unsigned char>(names[i]);
    std::string line;
    if (name == keptLine) {
      unsigned long long size = 0;
      if (!rest.Number(&size) || !rest.Bytes(size, &line) || line.find('\n') != std::string::npos) {
        *why = damaged;
        return false;
      }
    } else {
      FrameLine frame{counts[frameAt++], name == unreadFrame, ""};
      if (name == newSet) {
        frame.keys = sets[nextSpelled++];
        recent.Add(frame.keys);
      } else if (name >= recentSet) {
        if (name - recentSet >= recent.size()) {
          *why = damaged;
          text->clear();
          return false;
        }
        frame.keys = recent.At(name - recentSet);
        recent.Use(name - recentSet);
      }
      line = FrameText(frame);
    }
    const bool ends = i + 1 < names.size() || lastLineEnds == 1;
    if (line.size() + (ends ? 1 : 0) > cap - text->size()) {
      *why = "the recording would be longer than " + std::to_string(cap) + " bytes";
      text->clear();
      return false;
    }
    *text += line;
    if (ends) *text += '\n';
  }
  if (!rest.atEnd()) {
    text->clear();
    *why = "bytes follow the end of the packed recording";
    return false;
  }
  return true;
}
