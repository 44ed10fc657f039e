/*
 * Converts between a recording and a short printable link. MakeLink builds all three forms and
 * keeps the shortest; ReadLink goes the other way, from trimming and the version mark through
 * base64 and inflating to the unpacking that the mark calls for. Each step of reading runs only if
 * the one before it succeeded, and the first failure becomes the error text.
 */
#include "recording/session_link.h"

#include "recording/link_base64.h"
#include "recording/link_compression.h"
#include "recording/link_moves.h"
#include "recording/link_packing.h"

namespace {

// The forms a link may hold, each deflated: the recording packed by its frame lines, its text
// as it is, or the recording as its moves. A link holds whichever is shortest, so that it is
// never longer than the plain deflate of its recording, whatever the recording.
constexpr const char* packedMark = "k1.";
constexpr const char* plainMark = "k2.";
constexpr const char* movesMark = "k3.";

enum class Form { packed, plain, moves };

std::string Trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  // A character other than white space exists here, so the second search finds one too. For "
  // k2.x" and a line break, first is 1 and the last is 4, which gives a length of 4.
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The part after the version mark and the form it names; false with why for a missing or
// another mark.
bool TakeVersion(const std::string& link, std::string* payload, Form* form, std::string* why) {
  // Stops at the first character after the digits: for "k3.ab" it ends at 2, so the version is "3"
  // and the payload "ab". A bare "k." leaves it at 1 and is refused.
  size_t digits = 1;
  while (digits < link.size() && link[digits] >= '0' && link[digits] <= '9') ++digits;
  const bool marked = !link.empty() && link[0] == 'k' && digits > 1 && digits < link.size() && link[digits] == '.';
  if (!marked) {
    *why = std::string("it does not begin with a version mark (\"") + packedMark + "\", \"" + plainMark + "\" or \"" +
           movesMark + "\")";
    return false;
  }
  const std::string version = link.substr(1, digits - 1);
  // Compared as text, so "01" is refused and a long row of digits cannot overflow a number.
  if (version != "1" && version != "2" && version != "3") {
    *why = "it is a link of version " + version + "; this program reads versions 1 to 3";
    return false;
  }
  *form = version == "1" ? Form::packed : version == "2" ? Form::plain : Form::moves;
  *payload = link.substr(digits + 1);
  return true;
}

bool Refuse(const std::string& why, std::string* error) {
  *error = "The link is not valid: " + why + ".";
  return false;
}

}  // namespace

std::string MakeLink(const std::string& recording) {
  const std::string plain = plainMark + EncodeBase64Url(DeflateText(recording));
  const std::string packed = packedMark + EncodeBase64Url(DeflateParts(PackRecording(recording)));
  const std::string moves = movesMark + EncodeBase64Url(DeflateParts(PackMoves(recording)));
  // The marks are equally long, so comparing whole links compares their payloads. On a tie the
  // plain form wins over the packed one, and the moves form is taken only when it is strictly
  // shorter.
  const std::string& shorter = packed.size() < plain.size() ? packed : plain;
  return moves.size() < shorter.size() ? moves : shorter;
}

bool LooksLikeLink(const std::string& text) {
  const std::string trimmed = Trimmed(text);
  return trimmed.find(LinkFragment) != std::string::npos || (!trimmed.empty() && IsLetter(trimmed[0]));
}

bool ReadLink(const std::string& text, std::string* recording, std::string* error) {
  // Emptied first, so that every refusal below leaves the caller an empty recording.
  recording->clear();
  std::string link = Trimmed(text);
  const size_t fragment = link.find(LinkFragment);
  // Everything up to and including the fragment goes, so a whole address and a bare link continue
  // alike.
  if (fragment != std::string::npos) link = link.substr(fragment + std::string(LinkFragment).size());
  if (link.empty()) return Refuse("it is empty", error);
  std::string payload, deflated, packed, why;
  Form form = Form::packed;
  if (!TakeVersion(link, &payload, &form, &why)) return Refuse(why, error);
  if (!DecodeBase64Url(payload, &deflated, &why)) return Refuse(why, error);
  // The cap here bounds the inflated bytes, which for two of the forms are not yet the recording.
  switch (InflateBytes(deflated, LinkRecordingCap, &packed)) {
    case Inflated::whole:
      break;
    case Inflated::damaged:
      return Refuse("its data does not inflate (it is cut short or damaged)", error);
    case Inflated::tooLong:
      return Refuse("its data inflates past the cap of " + std::to_string(LinkRecordingCap) + " bytes", error);
    case Inflated::trailingBytes:
      return Refuse("bytes follow the end of its compressed data", error);
  }
  // In the plain form the inflated bytes are already the recording, so the cap above was enough.
  if (form == Form::plain) {
    recording->swap(packed);
    return true;
  }
  if (form == Form::moves) {
    // The cap is passed again because unpacking may give more bytes than it was handed.
    if (UnpackMoves(packed, LinkRecordingCap, recording, &why)) return true;
    recording->clear();
    return Refuse(why, error);
  }
  if (!UnpackRecording(packed, LinkRecordingCap, recording, &why)) {
    // Drops whatever a failed unpacking may have left in the result.
    recording->clear();
    return Refuse(why, error);
  }
  return true;
}
