#ifndef QK_SERVER_HTTP_SERVER_H
#define QK_SERVER_HTTP_SERVER_H

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <string>

#include "server/http_connection_count.h"
#include "server/http_limits.h"
#include "server/http_routes.h"

// The listening socket: each connection accepted within the caps becomes an HttpSession on
// a strand of its own, with its answers sent as soon as they are written (no Nagle delay).
class HttpServer {
 public:
  // count outlives context: the sessions that context still holds when it ends give their places back.
  HttpServer(boost::asio::io_context& context, const HttpLimits& limits, Routes& routes, ConnectionCount& count);
  // false, with error, when address:port cannot be listened on; port 0 takes a free one.
  bool Listen(const std::string& address, int port, std::string* error);
  int Port() const;
  // Stops taking connections; those open go on until they end.
  void StopAccepting();

 private:
  void Accept();

  boost::asio::io_context& context;
  const HttpLimits& limits;
  Routes& routes;
  ConnectionCount& count;
  boost::asio::ip::tcp::acceptor acceptor;
  boost::asio::steady_timer pause;
};

#endif
