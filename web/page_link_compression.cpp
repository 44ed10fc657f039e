// The links' compression on the page: the browser's own raw deflate streams, awaited through
// Asyncify, so that the link's format stays in the C++ that the program shares.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "recording/link_compression.h"

namespace {

// The bytes deflated into a buffer the page allocates in the module's memory (*out); their
// length.
EM_ASYNC_JS(int, PageDeflate, (const uint8_t* bytes, int length, uint8_t** out), {
  const input = new Blob([HEAPU8.slice(bytes, bytes + length)]).stream();
  const deflated = new Uint8Array(await new Response(input.pipeThrough(new CompressionStream('deflate-raw'))).arrayBuffer());
  const at = _malloc(Math.max(deflated.length, 1));
  HEAPU8.set(deflated, at);
  HEAPU32[out >> 2] = at;
  return deflated.length;
});

// 0: whole, into *out and *outLength; 1: damaged; 2: past cap, read no further; 3: bytes
// after the stream's end.
EM_ASYNC_JS(int, PageInflate, (const uint8_t* bytes, int length, int cap, uint8_t** out, int* outLength), {
  const input = new Blob([HEAPU8.slice(bytes, bytes + length)]).stream();
  const reader = input.pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const chunks = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > cap) {
        reader.cancel().catch(() => {});
        return 2;
      }
      chunks.push(value);
    }
  } catch (error) {
    return /junk|trailing|extra/i.test(String(error && error.message)) ? 3 : 1;
  }
  const at = _malloc(Math.max(total, 1));
  let offset = at;
  for (const chunk of chunks) {
    HEAPU8.set(chunk, offset);
    offset += chunk.length;
  }
  HEAPU32[out >> 2] = at;
  HEAP32[outLength >> 2] = total;
  return 0;
});

}  // namespace

std::string DeflateText(const std::string& bytes) {
  uint8_t* out = nullptr;
  const int length = PageDeflate(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), &out);
  std::string deflated(reinterpret_cast<const char*>(out), static_cast<size_t>(length));
  std::free(out);
  return deflated;
}

// The browser's stream cannot end a block between the parts: they go as one run.
std::string DeflateParts(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += part;
  return DeflateText(joined);
}

Inflated InflateBytes(const std::string& deflated, size_t cap, std::string* bytes) {
  bytes->clear();
  uint8_t* out = nullptr;
  int length = 0;
  const int outcome = PageInflate(reinterpret_cast<const uint8_t*>(deflated.data()), static_cast<int>(deflated.size()),
                                  static_cast<int>(cap), &out, &length);
  if (outcome != 0) return outcome == 2 ? Inflated::tooLong : outcome == 3 ? Inflated::trailingBytes : Inflated::damaged;
  bytes->assign(reinterpret_cast<const char*>(out), static_cast<size_t>(length));
  std::free(out);
  return Inflated::whole;
}
