#ifndef QK_SERVER_HTTP_SESSION_H
#define QK_SERVER_HTTP_SESSION_H

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include <memory>
#include <optional>
#include <string>

#include "server/http_answer.h"
#include "server/http_connection_count.h"
#include "server/http_limits.h"
#include "server/http_request_parser.h"
#include "server/http_routes.h"

// One client connection. It holds no thread: each step waits on the connection's strand for
// bytes, a deadline or a replay's answer, and the connection ends at the first deadline
// passed or cap exceeded.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(boost::asio::ip::tcp::socket socket, std::unique_ptr<ConnectionCount::Place> place,
              const HttpLimits& limits, Routes& routes, std::string address);
  void Start();

 private:
  using error_code = boost::beast::error_code;

  void AwaitRequest();
  void ReadHeader();
  void OnHeader(error_code failure);
  void OnBody(error_code failure);
  void Refuse(error_code failure);
  void Send(HttpAnswer answer);
  void OnSent(error_code failure);
  void Linger();

  boost::beast::tcp_stream stream;
  std::unique_ptr<ConnectionCount::Place> place;
  const HttpLimits& limits;
  Routes& routes;
  const std::string address;
  boost::beast::flat_buffer buffer;
  std::optional<RequestParser> parser;
  HttpAnswer answer;  // the one being written, kept alive until it is sent
  std::string head;
  bool keepAlive = false;
};

#endif
