#include "server/text_checks.h"

namespace {

// The length of the UTF-8 sequence at i (shortest forms, no surrogates, at most U+10FFFF);
// 0 when there is none.
size_t SequenceLength(const std::string& bytes, size_t i) {
  const unsigned char lead = static_cast<unsigned char>(bytes[i]);
  if (lead < 0x80) return 1;
  size_t length;
  unsigned int lowest;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, lowest = 0x10000;
  } else {
    return 0;
  }
  if (i + length > bytes.size()) return 0;
  unsigned int code = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

bool IsText(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (IsControl(byte) && byte != '\t' && byte != '\r' && byte != '\n') return false;
    const size_t length = SequenceLength(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string AnsiToUtf8(const std::string& bytes) {
  // 0x80 to 0x9F in code page 1252; 0 where it defines nothing.
  static const char16_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
  std::string text;
  for (unsigned char byte : bytes) {
    unsigned int code = byte;
    if (byte >= 0x80 && byte < 0xA0) code = high[byte - 0x80] != 0 ? high[byte - 0x80] : 0xFFFD;
    std::string character;
    if (code < 0x80) {
      character = static_cast<char>(code);
    } else if (code < 0x800) {
      character = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
    } else {
      character = {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                   static_cast<char>(0x80 | (code & 0x3F))};
    }
    if (text.size() + character.size() > EntryNameLimit) break;
    text += character;
  }
  return text;
}

std::string NameProblem(const std::string& name) {
  if (name.size() > EntryNameLimit) {
    return "the name is " + std::to_string(name.size()) + " bytes long; at most " +
           std::to_string(EntryNameLimit) + " are entered";
  }
  for (unsigned char byte : name) {
    if (IsControl(byte)) return "the name holds a control character";
  }
  if (!IsText(name)) return "the name is not valid UTF-8 text";
  if (name.find_first_not_of(' ') == std::string::npos) return "the entry needs a name";
  return "";
}
