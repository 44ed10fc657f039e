/*
 * Turns the command line into a ServerOptions and works out where the default database lies.
 * ParseServerOptions walks the arguments in pairs, an option and its value, handles the text
 * options and those with their own messages itself, and hands the rest to a table of counts. A
 * refusal is a false or empty result with the reason in error, and options read before it keep
 * their new values.
 */
#include "server/server_options.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool ParseInteger(const std::string& text, int lowest, int highest, int* value) {
  // Nine digits at most, so atoi cannot overflow an int: 999999999 fits, ten digits might not.
  // Signs, spaces and empty text are refused here too.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *value = std::atoi(text.c_str());
  // An out of range number is already in value by now, so a caller must not use it after false.
  return *value >= lowest && *value <= highest;
}

bool MakeFolder(const std::string& path, std::string* error) {
  // Starts past a leading slash and makes each parent first: /srv/data/app makes /srv, /srv/data
  // and then, with slash at npos, the whole path.
  for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = "cannot make " + part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

struct CountOption {
  const char* name;
  int ServerOptions::*field;
  int lowest;
  int highest;
};

// With 1 as the lowest, the 0 by which workers, queue and ioThreads ask for a default comes only
// from leaving the option out: --workers 0 is refused.
constexpr CountOption CountOptions[] = {
    {"--workers", &ServerOptions::workers, 1, 1024},
    {"--queue", &ServerOptions::queue, 1, 100000},
    {"--io-threads", &ServerOptions::ioThreads, 1, 256},
    {"--per-address", &ServerOptions::perAddress, 1, 1000000},
    {"--request-seconds", &ServerOptions::requestSeconds, 1, 3600},
    {"--idle-seconds", &ServerOptions::idleSeconds, 1, 3600},
};

// One of CountOptions; an unknown option is an error too.
bool ParseCount(const std::string& option, const std::string& value, ServerOptions* options, std::string* error) {
  for (const CountOption& count : CountOptions) {
    if (option != count.name) continue;
    if (ParseInteger(value, count.lowest, count.highest, &(options->*count.field))) return true;
    *error = option + " takes " + std::to_string(count.lowest) + " to " + std::to_string(count.highest);
    return false;
  }
  *error = "unknown option: " + option;
  return false;
}

}  // namespace

bool ParseServerOptions(int argc, char** argv, ServerOptions* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) {
      *error = "unknown option or missing value: " + option;
      return false;
    }
    const std::string value = argv[++i];
    if (option == "--bind") {
      options->bind = value;
    } else if (option == "--port") {
      if (!ParseInteger(value, 0, 65535, &options->port)) {
        *error = "--port takes 0 to 65535";
        return false;
      }
    } else if (option == "--database") {
      options->database = value;
    } else if (option == "--site") {
      options->site = value;
    } else if (option == "--rate") {
      if (!ParseInteger(value, 0, 1000000, &options->ratePerMinute)) {
        *error = "--rate takes a number of submissions a minute (0: no limit)";
        return false;
      }
    } else if (!ParseCount(option, value, options, error)) {
      return false;
    }
  }
  return true;
}

std::string DefaultDatabase(std::string* error) {
  std::string data;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // A relative path is passed over as if the variable were unset.
  if (xdg != nullptr && xdg[0] == '/') {
    data = xdg;
  } else if (home != nullptr && home[0] == '/') {
    data = std::string(home) + "/.local/share";
  } else {
    *error = "neither XDG_DATA_HOME nor HOME names a folder: give --database";
    return "";
  }
  const std::string folder = data + "/quorlenix-kavo";
  if (!MakeFolder(folder, error)) return "";
  return "sqlite:" + folder + "/best-games.sqlite";
}
