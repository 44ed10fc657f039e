#include "recording/code_page_1252.h"

#include "platform/platform_types.h"
#include "recording/utf8_text.h"

namespace {

// 0x80 to 0x9F in code page 1252; 0 where it defines nothing. Every other byte is the code
// point of its own value.
constexpr char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char AnsiByteOf(char32_t code) {
  const int byte = CodePage1252Byte(code);
  if (byte >= 0) return static_cast<char>(byte);
  // The five bytes 1252 leaves undefined go back to themselves, as the system's table has them.
  if (code >= 0x80 && code < 0xA0 && high[code - 0x80] == 0) return static_cast<char>(code);
  return '?';
}

}  // namespace

int CodePage1252Byte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  for (int i = 0; i < 32; ++i) {
    if (high[i] != 0 && high[i] == code) return 0x80 + i;
  }
  return -1;
}

std::string AnsiToUtf8(const std::string& bytes) {
  std::string text;
  for (unsigned char byte : bytes) {
    char32_t code = byte;
    if (byte >= 0x80 && byte < 0xA0) code = high[byte - 0x80] != 0 ? high[byte - 0x80] : 0xFFFD;
    const std::string character = Utf8Of(code);
    if (text.size() + character.size() > static_cast<size_t>(NameLimit)) break;
    text += character;
  }
  return text;
}

std::string Utf8ToAnsi(const std::string& text) {
  std::string bytes;
  for (size_t at = 0; at < text.size() && bytes.size() < static_cast<size_t>(NameLimit);) {
    char32_t code = 0;
    const size_t length = Utf8SequenceAt(text, at, &code);
    bytes += length == 0 ? '?' : AnsiByteOf(code);
    at += length == 0 ? 1 : length;
  }
  return bytes;
}
