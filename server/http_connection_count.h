#ifndef QK_SERVER_HTTP_CONNECTION_COUNT_H
#define QK_SERVER_HTTP_CONNECTION_COUNT_H

#include <map>
#include <memory>
#include <mutex>
#include <string>

// The open connections, in all and by client address, under their caps.
class ConnectionCount {
 public:
  ConnectionCount(int inAll, int perAddress) : inAll(inAll), perAddress(perAddress) {}

  // Held while the connection is open; gives its place back when destroyed.
  class Place {
   public:
    Place(ConnectionCount& count, std::string address) : count(count), address(std::move(address)) {}
    ~Place() { count.Leave(address); }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

   private:
    ConnectionCount& count;
    std::string address;
  };

  // A place for a new connection from address, or null past either cap.
  std::unique_ptr<Place> Enter(const std::string& address);

 private:
  void Leave(const std::string& address);

  const int inAll;
  const int perAddress;
  std::mutex lock;
  int open = 0;
  std::map<std::string, int> byAddress;
};

#endif
