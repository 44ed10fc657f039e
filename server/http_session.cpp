#include "server/http_session.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>

#include <array>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

const std::string Continue = "HTTP/1.1 100 Continue\r\n\r\n";

}  // namespace

HttpSession::HttpSession(net::ip::tcp::socket socket, std::unique_ptr<ConnectionCount::Place> place,
                         const HttpLimits& limits, Routes& routes, std::string address)
    : stream(std::move(socket)),
      place(std::move(place)),
      limits(limits),
      routes(routes),
      address(std::move(address)),
      // Room for a whole header and a read of the body; a header past it is refused.
      buffer(limits.headerBytes + 65536) {}

void HttpSession::Start() {
  net::dispatch(stream.get_executor(), [self = shared_from_this()] { self->AwaitRequest(); });
}

void HttpSession::AwaitRequest() {
  if (buffer.size() > 0) return ReadHeader();
  // Waiting for the first byte of a request has the shorter, idle deadline.
  stream.expires_after(limits.idle);
  stream.async_read_some(buffer.prepare(4096), [self = shared_from_this()](error_code failure, size_t bytes) {
    if (failure) return;
    self->buffer.commit(bytes);
    self->ReadHeader();
  });
}

void HttpSession::ReadHeader() {
  // One deadline from here to the request's last byte, however the bytes trickle in.
  stream.expires_after(limits.request);
  parser.emplace(limits);
  http::async_read_header(stream, buffer, *parser,
                          [self = shared_from_this()](error_code failure, size_t) { self->OnHeader(failure); });
}

void HttpSession::OnHeader(error_code failure) {
  if (failure) return Refuse(failure);
  if (parser->is_done()) return OnBody({});
  auto readBody = [self = shared_from_this()] {
    http::async_read(self->stream, self->buffer, *self->parser,
                     [self](error_code failure, size_t) { self->OnBody(failure); });
  };
  if (!parser->expectContinue) return readBody();
  net::async_write(stream, net::buffer(Continue), [self = shared_from_this(), readBody](error_code failure, size_t) {
    if (!failure) readBody();
  });
}

void HttpSession::OnBody(error_code failure) {
  if (failure) return Refuse(failure);
  stream.expires_never();
  keepAlive = parser->keep_alive();
  routes.Answer(*parser, address, [self = shared_from_this()](HttpAnswer made) {
    net::post(self->stream.get_executor(),
              [self, made = std::move(made)]() mutable { self->Send(std::move(made)); });
  });
}

void HttpSession::Refuse(error_code failure) {
  int status = parser ? parser->refusal : 0;
  std::string why = parser ? parser->refusalWhy : "";
  if (status == 0) {
    if (failure == http::error::header_limit || failure == http::error::buffer_overflow) {
      status = 431;
      why = "the request's header is too long";
    } else if (failure == http::error::body_limit) {
      status = 413;
      why = "the body is over the cap";
    } else if (failure.category() == http::make_error_code(http::error::bad_method).category() &&
               failure != http::error::end_of_stream && failure != http::error::partial_message) {
      status = 400;
      why = "the request is malformed";
    } else {
      // Closed, cut or out of time: nobody is left to answer.
      return;
    }
  }
  keepAlive = false;
  HttpAnswer refusal = ErrorAnswer(status, why);
  refusal.close = true;
  Send(std::move(refusal));
}

void HttpSession::Send(HttpAnswer made) {
  answer = std::move(made);
  head = AnswerHead(answer, keepAlive);
  std::array<net::const_buffer, 2> parts{net::buffer(head), net::const_buffer()};
  if (answer.sendBody && answer.body) parts[1] = net::buffer(answer.body->data() + answer.bodyOffset, answer.bodyLength);
  stream.expires_after(limits.write);
  net::async_write(stream, parts, [self = shared_from_this()](error_code failure, size_t) { self->OnSent(failure); });
}

void HttpSession::OnSent(error_code failure) {
  if (failure) return;
  if (!keepAlive || answer.close) {
    error_code ignored;
    stream.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
    if (answer.close) {
      // One second in all, however the client trickles, so that a refused connection
      // cannot be held past it.
      stream.expires_after(std::chrono::seconds(1));
      Linger();
    }
    return;
  }
  answer = HttpAnswer();
  parser.reset();
  AwaitRequest();
}

void HttpSession::Linger() {
  // A refusal can leave the client sending: reading on for a moment lets it see the answer
  // instead of a reset.
  buffer.clear();
  stream.async_read_some(buffer.prepare(16384), [self = shared_from_this()](error_code failure, size_t) {
    if (!failure) self->Linger();
  });
}
