/*
 * Converts between single code points and their UTF-8 bytes. Decoding checks the lead byte, the
 * length, the continuation bytes and the resulting value, and writes the code only on success;
 * encoding does no checks of its own.
 */
#include "recording/utf8_text.h"

size_t Utf8SequenceAt(const std::string& bytes, size_t at, char32_t* code) {
  // at must lie below bytes.size(): at the size itself, the string's closing NUL would count as a
  // sequence of length 1.
  const unsigned char lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) {
    *code = lead;
    return 1;
  }
  size_t length;
  char32_t lowest;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, lowest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  // Keeps the lead's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. E2 82 AC starts at 0x2,
  // becomes 0x82, then 0x20AC.
  char32_t value = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(bytes[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // E0 80 80 gives 0, below 0x800, so it is refused as an overlong form.
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *code = value;
  return length;
}

std::string Utf8Of(char32_t code) {
  std::string text;
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
  return text;
}
