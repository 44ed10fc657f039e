#ifndef QK_RECORDING_UTF8_TEXT_H
#define QK_RECORDING_UTF8_TEXT_H

#include <cstddef>
#include <string>

// The length of the UTF-8 sequence that starts at bytes[at], its code point in *code: shortest
// forms only, no surrogates, at most U+10FFFF. 0 when no valid sequence starts there.
size_t Utf8SequenceAt(const std::string& bytes, size_t at, char32_t* code);

// code (at most U+10FFFF, no surrogate) in UTF-8.
std::string Utf8Of(char32_t code);

#endif
