#ifndef QK_RECORDING_PLAYER_NAME_H
#define QK_RECORDING_PLAYER_NAME_H

#include <string>

// The name of the one who played a recording, carried in the recording itself as a comment
// line ("# player NAME", the name as UTF-8), so that the name travels with the recording and
// with its link: a reader that knows nothing of it skips it as any comment. The last such line
// is the one that counts, since the page writes the line again when its player's name changes.
constexpr const char* PlayerLinePrefix = "# player ";

// The name the recording carries; empty when it carries none.
std::string CarriedPlayerName(const std::string& recording);

// recording with "# player name" as its first line after the header.
std::string WithPlayerName(const std::string& recording, const std::string& name);

#endif
