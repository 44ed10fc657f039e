/*
 * Walks the bytes one UTF-8 sequence at a time and stops at the first that will not do.
 */
#include "server/text_checks.h"

#include "recording/utf8_text.h"

namespace {

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

bool IsText(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    // Testing a sequence's first byte is enough, as later ones are 0x80 or above.
    if (IsControl(byte) && byte != '\t' && byte != '\r' && byte != '\n') return false;
    char32_t code = 0;
    const size_t length = Utf8SequenceAt(bytes, i, &code);
    if (length == 0) return false;
    i += length;
  }
  return true;
}
