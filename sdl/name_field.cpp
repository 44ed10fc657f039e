#include "sdl/name_field.h"

namespace {

// The code page's bytes 0x80 to 0x9F, by the code point each stands for (0: unused).
constexpr char32_t highControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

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
  if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<unsigned char>(codePoint);
  if (codePoint >= 0xA0 && codePoint <= 0xFF) return static_cast<unsigned char>(codePoint);
  for (int i = 0; i < 32; ++i) {
    if (highControls[i] != 0 && highControls[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  }
  return 0;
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
