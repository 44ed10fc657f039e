/*
 * Listens on one TCP socket and turns accepted connections into HttpSessions. Listen opens the
 * acceptor and starts Accept, which takes one connection and then calls itself again, so one
 * accept is pending at a time. The acceptor and its timer run on the first context, while the
 * sockets are spread over all of them. The handlers hold a bare this, so the server must exist as
 * long as they can run.
 */
#include "server/http_server.h"

#include <boost/asio/post.hpp>

#include <memory>

#include "server/http_session.h"

namespace net = boost::asio;
using tcp = net::ip::tcp;

// contexts must not be empty: the acceptor takes the first one, and Accept counts modulo their
// number.
HttpServer::HttpServer(std::vector<std::unique_ptr<net::io_context>>& contexts, const HttpLimits& limits,
                       Routes& routes, ConnectionCount& count)
    : contexts(contexts),
      limits(limits),
      routes(routes),
      count(count),
      acceptor(*contexts.front()),
      pause(acceptor.get_executor()) {}

bool HttpServer::Listen(const std::string& address, int port, std::string* error) {
  boost::system::error_code failure;
  const net::ip::address ip = net::ip::make_address(address, failure);
  if (failure) {
    *error = "cannot listen on " + address + ": not an IP address";
    return false;
  }
  const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
  acceptor.open(endpoint.protocol(), failure);
  // Must come before bind to have effect. Each step runs only if the last succeeded, so failure
  // keeps the first error.
  if (!failure) acceptor.set_option(net::socket_base::reuse_address(true), failure);
  if (!failure) acceptor.bind(endpoint, failure);
  if (!failure) acceptor.listen(net::socket_base::max_listen_connections, failure);
  if (failure) {
    *error = "cannot listen on " + address + " port " + std::to_string(port) + ": " + failure.message();
    return false;
  }
  Accept();
  return true;
}

int HttpServer::Port() const {
  return acceptor.local_endpoint().port();
}

void HttpServer::StopAccepting() {
  // Posted, because the acceptor must not be closed from one thread while its own context's thread
  // is using it.
  net::post(acceptor.get_executor(), [this] {
    boost::system::error_code ignored;
    acceptor.close(ignored);
    pause.cancel();
  });
}

void HttpServer::Accept() {
  // With three contexts the sockets go to 0, 1, 2, then 0 again.
  net::io_context& home = *contexts[next];
  next = (next + 1) % contexts.size();
  acceptor.async_accept(home, [this](boost::system::error_code failure, tcp::socket socket) {
    // Closing the acceptor completes the pending accept with an error; returning here ends the
    // loop instead of starting the retry timer.
    if (!acceptor.is_open()) return;
    if (failure) {
      // Out of descriptors or memory for a moment: try again shortly rather than spin.
      pause.expires_after(std::chrono::milliseconds(50));
      pause.async_wait([this](boost::system::error_code) {
        if (acceptor.is_open()) Accept();
      });
      return;
    }
    boost::system::error_code ignored;
    const tcp::endpoint peer = socket.remote_endpoint(ignored);
    const std::string address = peer.address().to_string(ignored);
    // The place moves into the session, so it is given back when the session's last handler lets
    // go of it.
    std::unique_ptr<ConnectionCount::Place> place = count.Enter(address);
    if (place) {
      socket.set_option(tcp::no_delay(true), ignored);
      std::make_shared<HttpSession>(std::move(socket), std::move(place), limits, routes, address)->Start();
    } else {
      // Past a cap the connection is closed without an HTTP answer.
      socket.close(ignored);
    }
    Accept();
  });
}
