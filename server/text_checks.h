#ifndef QK_SERVER_TEXT_CHECKS_H
#define QK_SERVER_TEXT_CHECKS_H

#include <string>

// Whether bytes are UTF-8 text with no control character but tab, carriage return and line feed.
bool IsText(const std::string& bytes);

// The longest name of an entry, in bytes: what the game's name dialog takes.
constexpr size_t EntryNameLimit = 20;

// Why name cannot be an entry's name (UTF-8, 1 to 20 bytes, no control character, not only
// spaces); empty when it can.
std::string NameProblem(const std::string& name);

// The name dialog's bytes (the ANSI code page, 1252, on the program and the page alike) as
// UTF-8, cut to EntryNameLimit bytes at a character's end; a byte 1252 leaves undefined
// becomes U+FFFD.
std::string AnsiToUtf8(const std::string& bytes);

#endif
