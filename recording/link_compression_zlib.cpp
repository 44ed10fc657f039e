/*
 * Compresses and expands raw deflate streams with zlib, both ways through a fixed buffer that is
 * emptied into the result string after each call. The two compressing functions share one loop and
 * differ in the strategy they pass. Expanding ends at the stream's end, at the cap or when the
 * data fails, and hands back bytes for a whole stream alone.
 */
#include <zlib.h>

#include "recording/link_compression.h"

namespace {

// Negative window bits tell zlib to write and expect neither header nor checksum, so both
// directions must use this value's form.
constexpr int rawDeflate = -15;
constexpr size_t chunk = 16384;

std::string Deflate(const std::vector<std::string>& parts, int strategy) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, rawDeflate, 9, strategy);
  std::string out;
  char buffer[chunk];
  for (size_t i = 0; i < parts.size(); ++i) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(parts[i].data()));
    stream.avail_in = static_cast<uInt>(parts[i].size());
    // A full flush ends the block and forgets earlier strings, so no part refers back to one
    // before it; the last part ends the stream.
    const int flush = i + 1 < parts.size() ? Z_FULL_FLUSH : Z_FINISH;
    // A full buffer may mean that more output waits, so the call repeats with the same flush until
    // space is left over.
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      deflate(&stream, flush);
      out.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return out;
}

}  // namespace

// The packed form's bytes repeat as symbols more than as strings: short matches only.
std::string DeflateParts(const std::vector<std::string>& parts) { return Deflate(parts, Z_FILTERED); }

std::string DeflateText(const std::string& bytes) { return Deflate({bytes}, Z_DEFAULT_STRATEGY); }

Inflated InflateBytes(const std::string& deflated, size_t cap, std::string* bytes) {
  bytes->clear();
  z_stream stream{};
  if (inflateInit2(&stream, rawDeflate) != Z_OK) return Inflated::damaged;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  stream.avail_in = static_cast<uInt>(deflated.size());
  Inflated outcome = Inflated::damaged;
  char buffer[chunk];
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    const int status = inflate(&stream, Z_NO_FLUSH);
    const size_t produced = sizeof buffer - stream.avail_out;
    // bytes never holds more than cap, so the subtraction cannot wrap.
    if (produced > cap - bytes->size()) {
      outcome = Inflated::tooLong;
      break;
    }
    bytes->append(buffer, produced);
    if (status == Z_STREAM_END) {
      outcome = stream.avail_in == 0 ? Inflated::whole : Inflated::trailingBytes;
      break;
    }
    // Input used up, or nothing moved: the stream stops before its end.
    if (status != Z_OK || (produced == 0 && stream.avail_in == 0)) break;
  }
  inflateEnd(&stream);
  if (outcome != Inflated::whole) bytes->clear();
  return outcome;
}
