#include "sdl/name_field.h"

#include "recording/code_page_1252.h"

namespace {

// One code point from the front of text, which it moves past; U+FFFD for bytes that are
// not well-formed UTF-8 (each such byte alone).
char32_t NextCodePoint(const unsigned char*& text) {
  const unsigned char lead = *text++;
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t point = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    point = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int i = 0; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) return 0xFFFD;
  }
  for (int i = 0; i < length; ++i) point = (point << 6) | (*text++ & 0x3F);
  return point;
}

}  // namespace

unsigned char Cp1252Byte(char32_t codePoint) {
  // The field takes no control, C0, DEL or C1.
  if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) return 0;
  const int byte = CodePage1252Byte(codePoint);
  return byte < 0 ? 0 : static_cast<unsigned char>(byte);
}

int NameField::Type(const char* utf8) {
  int refused = 0;
  const unsigned char* text = reinterpret_cast<const unsigned char*>(utf8);
  while (*text != 0) {
    const unsigned char byte = Cp1252Byte(NextCodePoint(text));
    if (byte == 0 || name.size() >= static_cast<size_t>(NameLimit)) {
      ++refused;
      continue;
    }
    name += static_cast<char>(byte);
  }
  return refused;
}

void NameField::Backspace() {
  if (!name.empty()) name.pop_back();
}
