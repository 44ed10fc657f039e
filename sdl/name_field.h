#ifndef QK_SDL_NAME_FIELD_H
#define QK_SDL_NAME_FIELD_H

#include <string>

#include "platform/platform_types.h"

// The name dialog's field: the bytes of the name in code page 1252, as the record keeps it.
// It takes typed text in UTF-8; a character that code page has no byte for is not taken,
// nor is one past NameLimit bytes.
class NameField {
 public:
  // Takes what it can of text; how many characters it refused.
  int Type(const char* utf8);
  void Backspace();
  const std::string& bytes() const { return name; }

 private:
  std::string name;
};

// The code page 1252 byte of a Unicode code point; 0 when it has none (or for NUL and the
// other control characters, which a name does not hold).
unsigned char Cp1252Byte(char32_t codePoint);

#endif
