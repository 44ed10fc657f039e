#ifndef QK_WEB_PAGE_H
#define QK_WEB_PAGE_H

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "session/session.h"
#include "web/page_keys.h"
#include "web/page_picture.h"
#include "web/page_platform.h"

// The page's program: its keys, its system, the canvas's output, the one session, played or
// watched, that the page's script steps, and the texts the exports hand over. The module
// holds one (ThePage), which its exports and links use.
class Page {
 public:
  Page() : system(keys), output(keys, system) {}
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // A played session from the record the page kept (length -1: none kept yet).
  void BeginPlay(const uint8_t* record, int length, bool fastSteps);
  // A watched session: false, with the message, when text is not a recording that can be
  // watched to its end.
  bool BeginWatch(const std::string& text, const char* name, bool fastSteps);
  // What the frames that ran leave for the page to do, as PageStepFlags.
  int SessionFlags(int flags);
  bool Running() const { return session != nullptr && !system.closeRequested; }
  // The session so far in the recording format, kept until the next call.
  const std::string& Recording();
  const std::string& lastRecording() const { return recordingText; }
  void SetTracing(bool on);
  // The trace lines of the frames run since the last take.
  const std::string& TakeTrace();

  PageKeys keys;
  PageSystem system;
  PageOutput output;
  std::unique_ptr<Session> session;
  std::string message;
  // What the link exports leave for the page.
  std::string linkText;
  // The constants the script takes from the module, as JSON, made at the first ask.
  std::string constantsText;

 private:
  void MakeSession();
  void BeginFrames();

  bool tracing = false;
  std::string traceText;
  std::string takenTrace;
  std::string recordingText;
  // Live play is written down here as it goes, so that it can be saved.
  std::ostringstream playText;
};

// The module's one page: the exports are plain C functions, with no word of their own to
// carry it.
Page& ThePage();

#endif
