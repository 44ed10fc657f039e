#ifndef QK_RECORDING_SESSION_LINK_H
#define QK_RECORDING_SESSION_LINK_H

#include <cstddef>
#include <string>

// A recording as a link: a mark naming the link's form, then the recording deflated and
// written in base64url, so that the whole game fits in an address: index.html#watch=k2.…
// "k1." holds the recording packed by its frame lines first (link_packing.h), "k2." its text
// as it is, "k3." the recording as its moves (link_moves.h); a link holds whichever is
// shortest. The link gives back the same bytes of recording, which are then
// read as any recording is.

// The longest recording a link may give, and the most its packed form may inflate to.
constexpr size_t LinkRecordingCap = 4 * 1024 * 1024;
constexpr const char* LinkFragment = "#watch=";

std::string MakeLink(const std::string& recording);

// Whether text (a file's contents, an argument) is meant as a link rather than as a
// recording: it holds "#watch=", or it begins with a letter, as no recording does.
bool LooksLikeLink(const std::string& text);

// text: a link, "#watch=" and a link, or a whole address ending so, white space around it
// allowed. false, with error saying what is wrong with it, for anything else.
bool ReadLink(const std::string& text, std::string* recording, std::string* error);

#endif
