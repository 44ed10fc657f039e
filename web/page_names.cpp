// The name rule for the page's script, which keeps no copy of its own: the one in recording/.
#include <emscripten.h>

#include <cstring>
#include <string>

#include "recording/name_rule.h"

extern "C" {

// Why the name name[0, length) (UTF-8) will not do, into out (at most capacity bytes); its
// length, 0 when the name will do.
EMSCRIPTEN_KEEPALIVE int qk_name_problem(const char* name, int length, char* out, int capacity) {
  const std::string problem = NameProblem(std::string(name, static_cast<size_t>(length)));
  const size_t size = problem.size() < static_cast<size_t>(capacity) ? problem.size() : static_cast<size_t>(capacity);
  std::memcpy(out, problem.data(), size);
  return static_cast<int>(size);
}

}  // extern "C"
