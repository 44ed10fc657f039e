/*
 * Finds or inserts the comment line with the player's name, working on the raw text line by line
 * without parsing frames. Both functions move by NextLine, whose result never passes the text's
 * size, so compare in StartsWith always gets a valid position.
 */
#include "recording/player_name.h"

#include <cstring>

#include "recording/recording_format.h"

namespace {

bool StartsWith(const std::string& text, size_t at, const char* prefix) {
  return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// Where the line after the one starting at `at` starts; text's size when none follows.
size_t NextLine(const std::string& text, size_t at) {
  const size_t end = text.find('\n', at);
  return end == std::string::npos ? text.size() : end + 1;
}

}  // namespace

std::string CarriedPlayerName(const std::string& recording) {
  std::string name;
  for (size_t at = 0; at < recording.size(); at = NextLine(recording, at)) {
    if (!StartsWith(recording, at, PlayerLinePrefix)) continue;
    const size_t from = at + std::strlen(PlayerLinePrefix);
    size_t end = recording.find('\n', from);
    if (end == std::string::npos) end = recording.size();
    if (end > from && recording[end - 1] == '\r') --end;
    // Overwriting makes the last line win, even when its name is empty.
    name = recording.substr(from, end - from);
  }
  return name;
}

// Inserts and removes nothing: a player line further down stays, and CarriedPlayerName still
// prefers it.
std::string WithPlayerName(const std::string& recording, const std::string& name) {
  size_t at = 0;
  if (StartsWith(recording, at, RecordingFormatLine)) at = NextLine(recording, at);
  if (StartsWith(recording, at, "# best ")) at = NextLine(recording, at);
  std::string line = std::string(PlayerLinePrefix) + name + '\n';
  // When the header is the whole text and lacks its newline, the name would otherwise be glued to
  // it.
  if (at > 0 && recording[at - 1] != '\n') line = '\n' + line;
  return recording.substr(0, at) + line + recording.substr(at);
}
