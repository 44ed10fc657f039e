// The page's links: a session's last finished game cut out, a recording made a link, a link
// read back to its recording. Each call leaves its text for qk_link_text.
#include <emscripten.h>

#include <string>

#include "recording/session_link.h"
#include "session/game_cut.h"
#include "web/page.h"

extern "C" {

// The recording text[0, length) as a link (the browser's deflate: call it async).
EMSCRIPTEN_KEEPALIVE int qk_make_link(const char* text, int length) {
  std::string& linkText = ThePage().linkText;
  linkText = MakeLink(std::string(text, static_cast<size_t>(length)));
  return static_cast<int>(linkText.size());
}

// 0: the link (or address) gave its recording; 1: the text says what is wrong (async).
EMSCRIPTEN_KEEPALIVE int qk_read_link(const char* text, int length) {
  std::string recording, error;
  const bool good = ReadLink(std::string(text, static_cast<size_t>(length)), &recording, &error);
  ThePage().linkText = good ? recording : error;
  return good ? 0 : 1;
}

// 0: the session's last finished game, as a recording of its own; 1: it has none.
EMSCRIPTEN_KEEPALIVE int qk_last_game(const char* text, int length) {
  std::string& linkText = ThePage().linkText;
  linkText.clear();
  return CutLastGame(std::string(text, static_cast<size_t>(length)), &linkText) ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const char* qk_link_text() { return ThePage().linkText.data(); }

EMSCRIPTEN_KEEPALIVE int qk_link_text_length() { return static_cast<int>(ThePage().linkText.size()); }

}  // extern "C"
