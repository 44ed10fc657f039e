#ifndef QK_RECORDING_LINK_COMPRESSION_H
#define QK_RECORDING_LINK_COMPRESSION_H

#include <cstddef>
#include <string>
#include <vector>

// The links' compression: raw deflate (RFC 1951, no header, no checksum). Each build fills it
// from what it has: zlib for the program and its tools (link_compression_zlib.cpp), the
// browser's own streams for the page.
enum class Inflated { whole, damaged, tooLong, trailingBytes };

// The parts deflated one after the other into one stream, each in blocks of its own where
// the compressor allows, so that each gets codes fitted to its own bytes.
std::string DeflateParts(const std::vector<std::string>& parts);
// bytes deflated as one part with the compressor's usual settings: the form for plain text.
std::string DeflateText(const std::string& bytes);
// Stops as soon as the output would pass cap, so that no input makes it hold more.
Inflated InflateBytes(const std::string& deflated, size_t cap, std::string* bytes);

#endif
