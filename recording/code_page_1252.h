#ifndef QK_RECORDING_CODE_PAGE_1252_H
#define QK_RECORDING_CODE_PAGE_1252_H

#include <string>

// The name dialog hands over its name in the ANSI code page, 1252, on the program and the page
// alike; names everywhere else are UTF-8.

// bytes as UTF-8, cut to NameLimit bytes at a character's end; a byte 1252 leaves undefined
// becomes U+FFFD.
std::string AnsiToUtf8(const std::string& bytes);

// text (UTF-8) as the dialog's bytes: a character 1252 cannot write becomes '?', as the
// system's own conversion makes it; cut to NameLimit bytes. Bytes that are not UTF-8 become '?'.
std::string Utf8ToAnsi(const std::string& text);

// The byte 1252 writes code as, or -1 when it has none (the five bytes it leaves undefined
// stand for nothing).
int CodePage1252Byte(char32_t code);

#endif
