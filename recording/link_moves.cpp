/*
 * Splits a recording's text at its hard drops into a table of distinct moves, a list of numbers
 * into that table and a list of pauses, and joins them up again. Packing and unpacking build the
 * table in the same order, so a number equal to the table's size announces a new move, whose
 * spelling is the next one unread. Unpacking checks counts and sizes against the bytes it has, and
 * leaves the text empty on failure.
 */
#include "recording/link_moves.h"

#include <map>
#include <string>
#include <vector>

#include "input/keyboard.h"
#include "recording/recording_format.h"
#include "recording/recording_reader.h"

namespace {

// Seven bits a byte, lowest first, the top bit set on all but the last byte: 300 becomes 0xAC
// 0x02.
void PutNumber(std::string* out, unsigned long long value) {
  while (value >= 0x80) {
    *out += static_cast<char>((value & 0x7F) | 0x80);
    value >>= 7;
  }
  *out += static_cast<char>(value);
}

// Reads one stretch of the packed bytes and refuses to pass its end, so one part cannot run into
// the next. It keeps a reference: the string must outlive it.
class Reader {
 public:
  explicit Reader(const std::string& bytes, size_t at = 0, size_t end = std::string::npos)
      : bytes(bytes), at(at), end(end < bytes.size() ? end : bytes.size()) {}
  bool Number(unsigned long long* value) {
    *value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at >= end) return false;
      const unsigned char byte = static_cast<unsigned char>(bytes[at++]);
      *value |= static_cast<unsigned long long>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  bool Bytes(unsigned long long count, std::string* out) {
    // Compared with what is left, not added to at, so that a huge count cannot overflow.
    if (count > end - at) return false;
    *out = bytes.substr(at, static_cast<size_t>(count));
    at += static_cast<size_t>(count);
    return true;
  }
  size_t position() const { return at; }
  bool atEnd() const { return at == end; }

 private:
  const std::string& bytes;
  size_t at;
  size_t end;
};

// A frame line whose last scan code is the hard drop's ends a move.
bool EndsMove(const std::string& line) {
  const std::string drop = std::to_string(DIK_SPACE);
  if (line.size() < drop.size() || line.compare(line.size() - drop.size(), drop.size(), drop) != 0) return false;
  // The code must be a word of its own: if it is 57, "30 57" ends a move but "157" does not.
  return line.size() == drop.size() || line[line.size() - drop.size() - 1] == ' ';
}

// The pause's line as the writer writes it: N frames without keys.
std::string PauseLine(unsigned long long frames) { return frames == 1 ? "" : "*" + std::to_string(frames); }

// The frames of a pause line in the writer's own form; 0 for any other line. The reader's
// own reading of the line, so that no count is read one way here and another there.
unsigned long long PauseOf(const std::string& line) {
  FrameLineWords words;
  if (!ReadFrameLine(line, true, &words).empty() || !words.keysRead || !words.keys.empty()) return 0;
  if (words.frames < 1 || words.frames > LongestRun) return 0;
  const auto frames = static_cast<unsigned long long>(words.frames);
  // Just the exact spelling counts: a pause of 1 is an empty line, so "*1" gives 0 and stays in a
  // move's text, to come back unchanged.
  return PauseLine(frames) == line ? frames : 0;
}

}  // namespace

std::vector<std::string> PackMoves(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  // The split above adds no empty line for a final line end, so the flag alone records it.
  const bool lastLineEnds = !text.empty() && text.back() == '\n';

  std::map<std::string, size_t> known;
  std::string spelled, numbers, pauses;
  unsigned long long moves = 0;
  std::string move;
  bool open = false;
  auto endMove = [&](unsigned long long pause) {
    const auto found = known.emplace(move, known.size());
    if (found.second) {
      PutNumber(&spelled, move.size());
      spelled += move;
    }
    // The number is the table's size at the move's first appearance: moves A, B, A give 0, 1, 0,
    // with A and B spelled out once.
    PutNumber(&numbers, found.first->second);
    PutNumber(&pauses, pause);
    ++moves;
    move.clear();
    open = false;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    // Asks open, not whether move is empty: a first line that is empty still needs its line end
    // before the next.
    if (open) move += '\n';
    move += lines[i];
    open = true;
    if (!EndsMove(lines[i])) continue;
    const unsigned long long pause = i + 1 < lines.size() ? PauseOf(lines[i + 1]) : 0;
    if (pause > 0) ++i;
    endMove(pause);
  }
  // Lines after the last drop form a final move, though no drop ends it.
  if (open) endMove(0);

  std::string header;
  PutNumber(&header, moves);
  header += static_cast<char>(lastLineEnds ? 1 : 0);
  PutNumber(&header, spelled.size());
  PutNumber(&header, numbers.size());
  return {header, spelled, numbers, pauses};
}

bool UnpackMoves(const std::string& packed, size_t cap, std::string* text, std::string* why) {
  text->clear();
  const std::string damaged = "the packed recording is damaged";
  Reader header(packed);
  unsigned long long moves = 0, spelledSize = 0, numbersSize = 0;
  std::string ends;
  // The sizes are checked by subtraction before they are added up below, so the offsets cannot
  // wrap or pass the end.
  if (!header.Number(&moves) || !header.Bytes(1, &ends) || (ends[0] != 0 && ends[0] != 1) ||
      (moves == 0 && ends[0] == 1) || !header.Number(&spelledSize) || !header.Number(&numbersSize) ||
      spelledSize > packed.size() - header.position() ||
      numbersSize > packed.size() - header.position() - spelledSize) {
    *why = damaged;
    return false;
  }
  const size_t spelledAt = header.position();
  const size_t numbersAt = spelledAt + static_cast<size_t>(spelledSize);
  const size_t pausesAt = numbersAt + static_cast<size_t>(numbersSize);
  Reader spelled(packed, spelledAt, numbersAt), numbers(packed, numbersAt, pausesAt), pauses(packed, pausesAt);
  std::vector<std::string> known;
  // Each move takes at least one byte of numbers and one of pauses, so a count set too high fails
  // when those run out.
  for (unsigned long long i = 0; i < moves; ++i) {
    unsigned long long number = 0, pause = 0;
    if (!numbers.Number(&number) || number > known.size() || !pauses.Number(&pause) ||
        pause > static_cast<unsigned long long>(LongestRun)) {
      *why = damaged;
      text->clear();
      return false;
    }
    if (number == known.size()) {
      unsigned long long size = 0;
      std::string move;
      if (!spelled.Number(&size) || !spelled.Bytes(size, &move)) {
        *why = damaged;
        text->clear();
        return false;
      }
      known.push_back(move);
    }
    // The line end goes before each move but the first, so the text's own last one depends on the
    // header's flag.
    std::string piece = (i > 0 ? "\n" : "") + known[static_cast<size_t>(number)];
    if (pause > 0) piece += '\n' + PauseLine(pause);
    if (i + 1 == moves && ends[0] == 1) piece += '\n';
    if (piece.size() > cap - text->size()) {
      *why = "the recording would be longer than " + std::to_string(cap) + " bytes";
      text->clear();
      return false;
    }
    *text += piece;
  }
  // PackMoves leaves no spare bytes in a part, so leftovers mean damage.
  if (!spelled.atEnd() || !numbers.atEnd() || !pauses.atEnd()) {
    *why = damaged;
    text->clear();
    return false;
  }
  return true;
}
