/*
 * Judges a name in one pass and returns the first objection met, or an empty string. Emptiness and
 * byte length are settled before anything is decoded; then each code point goes through the range
 * checks and, last, the lookup for unassigned ones.
 */
#include "recording/name_rule.h"

#include <cstdio>

#include "platform/platform_types.h"
#include "recording/assigned_code_points.h"
#include "recording/utf8_text.h"

namespace {

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

bool IsBidirectionalControl(char32_t code) {
  return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

bool IsSeparator(char32_t code) { return code == 0x2028 || code == 0x2029; }

// At least four hex digits are written: 7 gives U+0007, 0x1F600 gives U+1F600. Even eight digits
// and the NUL fit in the buffer.
std::string Named(const char* what, char32_t code) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
  return std::string("the name holds ") + what + " (" + number + ")";
}

}  // namespace

std::string NameProblem(const std::string& name) {
  // npos comes back for an empty name as well as for one of spaces alone.
  if (name.find_first_not_of(' ') == std::string::npos) return "the entry needs a name";
  if (name.size() > static_cast<size_t>(NameLimit)) {
    return "the name is " + std::to_string(name.size()) + " bytes long; at most " + std::to_string(NameLimit) +
           " are entered";
  }
  for (size_t at = 0; at < name.size();) {
    char32_t code = 0;
    const size_t length = Utf8SequenceAt(name, at, &code);
    // A zero length has to leave the loop here, since adding it to at would never advance.
    if (length == 0) return "the name is not valid UTF-8 text";
    if (IsControl(code)) return Named("a control character", code);
    if (IsBidirectionalControl(code)) return Named("a bidirectional control", code);
    if (IsSeparator(code)) return Named("a line or paragraph separator", code);
    if (!IsAssignedCodePoint(code)) return Named("a code point Unicode leaves unassigned", code);
    at += length;
  }
  return "";
}
