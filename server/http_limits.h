#ifndef QK_SERVER_HTTP_LIMITS_H
#define QK_SERVER_HTTP_LIMITS_H

#include <chrono>
#include <cstddef>

// What one client may make the server hold. Every cap is counted on the bytes as they
// arrive, so that no request is held in memory past it.
struct HttpLimits {
  // From a request's first byte to its last, headers and body together: a client that
  // trickles bytes is dropped at this point however steadily it sends.
  std::chrono::milliseconds request{10000};
  // A kept-alive connection waiting for its next request's first byte.
  std::chrono::milliseconds idle{5000};
  // Writing one answer to a client that reads slowly.
  std::chrono::milliseconds write{10000};
  size_t targetBytes = 4096;   // the request line's target (path and query)
  size_t fieldBytes = 4096;    // one header, name and value
  size_t fields = 64;          // headers in a request
  size_t headerBytes = 16384;  // the request line and every header
  size_t bodyBytes = 0;        // set from the API's body cap
  int connections = 0;         // in all; set from the open-file limit
  int connectionsPerAddress = 256;
};

#endif
