#ifndef QK_SERVER_SERVER_OPTIONS_H
#define QK_SERVER_SERVER_OPTIONS_H

#include <string>

struct ServerOptions {
  std::string bind = "127.0.0.1";
  int port = 8018;
  std::string database;  // empty: the default SQLite file
  std::string site;      // empty: the API alone
  int ratePerMinute = 30;
  int workers = 0;           // replays at once; 0: one per core
  int queue = 0;             // submissions waiting for a worker; 0: four per worker
  int ioThreads = 0;         // threads reading and writing connections; 0: a few, by cores
  int perAddress = 256;      // connections open from one client address
  int requestSeconds = 10;   // a whole request, headers and body
  int idleSeconds = 5;       // a kept-alive connection between requests
};

// The options from the command line; false, with error saying why, for a bad one.
bool ParseServerOptions(int argc, char** argv, ServerOptions* options, std::string* error);

// sqlite:${XDG_DATA_HOME:-~/.local/share}/quorlenix-kavo/best-games.sqlite, its folder made
// when missing; empty, with error, when it cannot be.
std::string DefaultDatabase(std::string* error);

#endif
