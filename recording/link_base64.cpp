/*
 * Turns bytes into unpadded base64url text and back by shifting bits in at the low end of an
 * integer and taking finished groups off above the held remainder.
 */
#include "recording/link_base64.h"

namespace {

constexpr const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

}  // namespace

std::string EncodeBase64Url(const std::string& bytes) {
  std::string text;
  unsigned bits = 0;
  int held = 0;
  for (char c : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(c);
    held += 8;
    while (held >= 6) {
      held -= 6;
      text += alphabet[(bits >> held) & 63];
    }
  }
  // The bits left over are filled up with zeros below: the byte 0x41 gives 010000 and, from its
  // last two bits 01, 010000 again, so "QQ".
  if (held > 0) text += alphabet[(bits << (6 - held)) & 63];
  return text;
}

bool DecodeBase64Url(const std::string& text, std::string* bytes, std::string* why) {
  bytes->clear();
  // A lone last character would carry six bits, too few for a byte.
  if (text.size() % 4 == 1) {
    *why = "its length (" + std::to_string(text.size()) + " characters) is not one base64url can have";
    return false;
  }
  unsigned bits = 0;
  int held = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const int sextet = SextetOf(text[i]);
    if (sextet < 0) {
      *why = "character " + std::to_string(i + 1) + " is not one of base64url's (A-Z a-z 0-9 - _)";
      return false;
    }
    bits = (bits << 6) | static_cast<unsigned>(sextet);
    held += 6;
    if (held >= 8) {
      held -= 8;
      *bytes += static_cast<char>((bits >> held) & 0xFF);
    }
  }
  // The filling must be zero, so that no second text decodes to the same bytes: "QR" leaves 0001
  // and is refused, where "QQ" gives 0x41.
  if ((bits & ((1u << held) - 1)) != 0) {
    *why = "its last character carries bits that no encoding sets";
    return false;
  }
  return true;
}
