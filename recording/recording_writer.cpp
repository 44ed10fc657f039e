/*
 * Turns a session's events into lines of text, folding consecutive frames with equal text into
 * one. Both kinds of frame pass through AddFrameText, and the run in progress waits in runText and
 * runFrames until EndRun prints it. Start commands, dialog answers and player names call EndRun
 * first, so their lines follow the frames that came before them. WriteHeader does not, so it has
 * to come before the first frame.
 */
#include "recording/recording_writer.h"

#include <cstdio>

#include "recording/name_rule.h"
#include "recording/player_name.h"

namespace {

std::string Escape(const std::string& bytes) {
  std::string text;
  for (char c : bytes) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      text += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      // Room for the backslash, the x, two digits and the NUL. A line break becomes \x0a, so an
      // answer stays on one line.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      text += escaped;
    }
  }
  return text;
}

}  // namespace

RecordingWriter::RecordingWriter(std::ostream& out) : out(out), runFrames(0) {}

void RecordingWriter::WriteHeader(const HighScoreRecord& best) {
  std::string name;
  for (char c : best.name) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
    name += hex;
  }
  out << RecordingFormatLine << '\n'
      << "# best level=" << best.level << " score=" << best.score << " chain=" << best.maxChain
      << " name=" << name << '\n';
}

void RecordingWriter::AddFrame(const uint8_t snapshot[256]) {
  std::string text;
  for (int key = 0; key < 256; ++key) {
    // Keys 30 and 57 down give "30 57"; no key down gives an empty text, which still counts as a
    // frame.
    if ((snapshot[key] & 0x80) == 0) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(key);
  }
  AddFrameText(text);
}

void RecordingWriter::AddUnreadFrame() { AddFrameText("-"); }

void RecordingWriter::AddFrameText(const std::string& text) {
  if (runFrames > 0 && (text != runText || runFrames == LongestRun)) EndRun();
  runText = text;
  ++runFrames;
}

void RecordingWriter::EndRun() {
  if (runFrames == 0) return;
  // Three frames of "30 57" leave as "*3 30 57", three without keys as "*3", and a single one
  // without keys as an empty line.
  if (runFrames > 1) {
    out << '*' << runFrames;
    if (!runText.empty()) out << ' ';
  }
  out << runText << '\n';
  runFrames = 0;
}

void RecordingWriter::AddStartCommand() {
  EndRun();
  out << "# start\n";
}

void RecordingWriter::AddDialogAnswer(const DialogAnswer& answer) {
  EndRun();
  if (answer.result == 0) {
    out << "# dialog cancel\n";
  } else if (answer.result == -1) {
    out << "# dialog failed\n";
  } else {
    out << "# dialog save:" << Escape(answer.name) << '\n';
  }
}

bool RecordingWriter::AddPlayerName(const std::string& name) {
  // Checked before EndRun, so a refused name does not split the run in progress.
  if (!NameProblem(name).empty()) return false;
  EndRun();
  out << PlayerLinePrefix << name << '\n';
  return true;
}

bool RecordingWriter::Flush() {
  EndRun();
  out.flush();
  return static_cast<bool>(out);
}
