#ifndef QK_SERVER_HTTP_SERVER_H
#define QK_SERVER_HTTP_SERVER_H

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <memory>
#include <string>
#include <vector>

#include "server/http_connection_count.h"
#include "server/http_limits.h"
#include "server/http_routes.h"

// The listening socket: each connection accepted within the caps becomes an HttpSession, on
// the I/O contexts in turn (one thread each, so that no lock is shared between them), with
// its answers sent as soon as they are written (no Nagle delay).
class HttpServer {
 public:
  // count outlives contexts: the sessions that they still hold when they end give their places back.
  HttpServer(std::vector<std::unique_ptr<boost::asio::io_context>>& contexts, const HttpLimits& limits, Routes& routes,
             ConnectionCount& count);
  // false, with error, when address:port cannot be listened on; port 0 takes a free one.
  bool Listen(const std::string& address, int port, std::string* error);
  int Port() const;
  // Stops taking connections; those open go on until they end.
  void StopAccepting();

 private:
  void Accept();

  std::vector<std::unique_ptr<boost::asio::io_context>>& contexts;
  size_t next = 0;
  const HttpLimits& limits;
  Routes& routes;
  ConnectionCount& count;
  boost::asio::ip::tcp::acceptor acceptor;
  boost::asio::steady_timer pause;
};

#endif
