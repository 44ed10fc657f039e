// The recording format: what the writer writes is what the reader reads back, frame by
// frame, and a malformed file is refused at the line that is wrong.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "recording/recording_reader.h"
#include "recording/recording_writer.h"

namespace {

// One thing that happens in a session, in the order the writer is told about it.
struct Event {
  enum Kind { Keys, Unread, Start, Dialog } kind;
  std::vector<int> keys;
  DialogAnswer answer;
};

// The listed order does not reach the file: Write sets one snapshot byte per key, and Read lists
// the keys it finds in ascending order.
Event Keys(std::initializer_list<int> keys) { return Event{Event::Keys, keys, {}}; }
Event Unread() { return Event{Event::Unread, {}, {}}; }
Event Start() { return Event{Event::Start, {}, {}}; }
Event Dialog(int result, const std::string& name = "") { return Event{Event::Dialog, {}, {result, name}}; }

HighScoreRecord SomeBest() {
  // Zeroed first, so that the name bytes that neither line below sets, 15 to 22, are 0 and the
  // whole record can be compared byte for byte.
  HighScoreRecord best{};
  // Bytes after the NUL belong to the record as well.
  std::memcpy(best.name, "Kavo\0left\xff over", 15);
  best.name[23] = '\x80';
  best.level = 3;
  best.score = -7;
  best.maxChain = 2147483647;
  return best;
}

std::string Write(const HighScoreRecord& best, const std::vector<Event>& events) {
  std::ostringstream out;
  RecordingWriter writer(out);
  writer.WriteHeader(best);
  for (const Event& event : events) {
    switch (event.kind) {
      case Event::Keys: {
        uint8_t snapshot[256] = {};
        // Only bit 7 counts, as for the keyboard.
        for (int key = 0; key < 256; ++key) snapshot[key] = 0x7F;
        // Key 57 gets 0x81 and key 0 gets 0x80: held keys differ in their low bit, which must not
        // reach the recording or cut a run.
        for (int key : event.keys) snapshot[key] = 0x80 | static_cast<uint8_t>(key & 1);
        writer.AddFrame(snapshot);
        break;
      }
      case Event::Unread:
        writer.AddUnreadFrame();
        break;
      case Event::Start:
        writer.AddStartCommand();
        break;
      case Event::Dialog:
        writer.AddDialogAnswer(event.answer);
        break;
    }
  }
  // A run's count stands before its keys, so the last run can be written only once it is known to
  // be over; the text is taken after the flush.
  EXPECT_TRUE(writer.Flush());
  return out.str();
}

// The events as the reader gives them back: each frame, with its start command before it
// and its dialog answer after it.
std::vector<Event> Read(const std::string& text, HighScoreRecord* best, std::string* error) {
  std::istringstream in(text);
  RecordingReader reader(in);
  std::vector<Event> events;
  // When the header is refused, best stays as the caller set it and the list stays empty; the
  // error is copied out either way.
  if (reader.ReadHeader()) {
    *best = reader.best();
    RecordedFrame frame;
    while (reader.NextFrame(&frame)) {
      if (frame.startCommand) events.push_back(Start());
      if (frame.keysRead) {
        Event keys = Keys({});
        for (int key = 0; key < 256; ++key) {
          // Scanning upwards gives ascending keys, so a session that is compared with what was
          // read must list its keys that way: {57, 203}, not {203, 57}.
          if (frame.snapshot[key] != 0) keys.keys.push_back(key);
        }
        events.push_back(keys);
      } else {
        // A failed keyboard read stays apart from a read that found no key down, which gives a
        // Keys event with an empty list.
        events.push_back(Unread());
      }
      if (frame.answersDialog) events.push_back(Dialog(frame.dialog.result, frame.dialog.name));
    }
  }
  *error = reader.error();
  // After an error the frames read before it are still returned, which lets a test count them.
  return events;
}

// Turns the events into text, one per line, so that two lists compare with == and a failure shows
// the line that differs: Keys({57, 203}) becomes "keys 57 203". The brackets around a name make
// spaces at its ends visible.
std::string Describe(const std::vector<Event>& events) {
  std::string out;
  for (const Event& event : events) {
    switch (event.kind) {
      case Event::Keys:
        out += "keys";
        for (int key : event.keys) out += ' ' + std::to_string(key);
        break;
      case Event::Unread:
        out += "unread";
        break;
      case Event::Start:
        out += "start";
        break;
      case Event::Dialog:
        out += "dialog " + std::to_string(event.answer.result) + " [" + event.answer.name + "]";
        break;
    }
    out += '\n';
  }
  return out;
}

TEST(RecordingFormatTest, WhatIsWrittenReadsBackFrameByFrame) {
  const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
  const std::vector<Event> session = {
      Keys({}), Keys({}), Keys({}),                   // a folded run of empty frames
      Start(),                                        // the menu's start before a frame
      Keys({203}), Keys({203}), Keys({57, 203}),      // a run cut by a change
      Unread(), Unread(),                             // keyboard reads that failed
      Keys({0, 255}), Dialog(1, ""),                  // SAVE with an empty name
      Keys({1}), Dialog(1, twenty),                   // SAVE with the longest name
      Keys({}), Keys({}), Dialog(0),                  // NOT SAVE in the last frame of a run
      Keys({}), Dialog(-1),                           // a dialog that could not be shown
      Keys({}), Dialog(1, " a\\b \x01\xe9 "),         // spaces, a backslash, control and ANSI bytes
      Keys({59}), Start(),                            // a start command after the last frame
  };
  const std::string text = Write(SomeBest(), session);

  HighScoreRecord best{};
  std::string error;
  std::vector<Event> expected(session.begin(), session.end() - 1);  // nothing follows the last start
  EXPECT_EQ(Describe(Read(text, &best, &error)), Describe(expected)) << text;
  EXPECT_EQ(error, "");
  // Compared as raw bytes: as a C string the name would end after "Kavo", and the 19 bytes from
  // its NUL's far side to the end would go unchecked.
  const HighScoreRecord written = SomeBest();
  EXPECT_EQ(std::memcmp(&best, &written, sizeof best), 0) << "all 36 bytes of the best record";
}

TEST(RecordingFormatTest, FramesFoldIntoRunsThatEndWhereADialogOrAStartComesBetween) {
  // Frames with the same keys fold, whatever order the keys are named in: {205, 57} and two of
  // {57, 205} make "*3 57 205". The dialog ends that run, since an answer belongs to the frame
  // just before it, and the start command keeps the next two equal frames apart. A single frame
  // gets no count, and empty frames leave only the count.
  const std::string text =
      Write(HighScoreRecord{}, {Keys({}), Keys({}), Keys({205, 57}), Keys({57, 205}), Keys({57, 205}), Dialog(0),
                                Keys({57, 205}), Start(), Keys({57, 205}), Unread(), Unread(), Unread(), Keys({1})});
  EXPECT_EQ(text,
            "# quorlenix-kavo recording 1\n"
            "# best level=0 score=0 chain=0 name=000000000000000000000000000000000000000000000000\n"
            "*2\n"
            "*3 57 205\n"
            "# dialog cancel\n"
            "57 205\n"
            "# start\n"
            "57 205\n"
            "*3 -\n"
            "1\n");
}

TEST(RecordingFormatTest, KeyInputWithoutTheHeaderReadsAsBefore) {
  HighScoreRecord best{};
  std::string error;
  // Without the header, "# start" and "# dialog cancel" are plain comments, "*0 57" stands for no
  // frame at all, and a line with only its carriage return is one frame with no keys. In a
  // recording "*0" is an error instead.
  const std::vector<Event> events =
      Read("# a comment\n59\n*2 205\n*0 57\n# start\n# dialog cancel\n\r\n", &best, &error);
  EXPECT_EQ(Describe(events), Describe({Keys({59}), Keys({205}), Keys({205}), Keys({})}));
  EXPECT_EQ(error, "");

  Read("1\n-\n", &best, &error);
  EXPECT_EQ(error, "line 2: bad scan code \"-\"") << "\"-\" belongs to recordings only";
}

TEST(RecordingFormatTest, AMalformedFileIsRefusedAtItsLine) {
  const std::string header =
      "# quorlenix-kavo recording 1\r\n"
      "# best level=1 score=600 chain=2 name=4b61766f0000000000000000000000000000000000000000\r\n";
  struct Case {
    std::string text;
    int framesBefore;  // frames read before the error
    const char* error;
  };
  using namespace std::string_literals;
  // The s suffix keeps a string's length past a NUL, and "5\0" "7" is split because \07 would be
  // read as one octal escape. In the second case "# dialog save:a" is 15 characters long, so the
  // NUL stands at column 16.
  const Case cases[] = {
      {"57\n5\0" "7\n"s, 1, "line 4: a NUL byte at column 2 (a recording is text)"},
      {"57\n# dialog save:a\0b\n"s, 1, "line 4: a NUL byte at column 16 (a recording is text)"},
      {"57\n300\n", 1, "line 4: bad scan code \"300\""},
      {"57 x\n", 0, "line 3: bad scan code \"x\""},
      {"*0 57\n", 0, "line 3: bad repeat count \"*0\""},
      {"1\n*-4\n", 1, "line 4: bad repeat count \"*-4\""},
      {"*100000001\n", 0, "line 3: bad repeat count \"*100000001\""},
      {"57 *2\n", 0, "line 3: bad scan code \"*2\""},
      {"- 57\n", 0, "line 3: \"-\" stands alone: a frame without a keyboard read has no keys"},
      {"# dialog cancel\n57\n", 0, "line 3: a dialog answer before the first frame"},
      {"# start\n# dialog cancel\n57\n", 0, "line 4: a dialog answer before the first frame"},
      {"57\n# dialog cancel\n# dialog save:X\n", 1, "line 5: a second dialog answer for the frame of line 3"},
      {"57\n# dialog maybe\n", 1, "line 4: bad dialog answer \"maybe\" (save:NAME, cancel or failed)"},
      {"57\n# dialog\n", 1, "line 4: bad dialog answer \"\" (save:NAME, cancel or failed)"},
      {"57\n# dialog save:a\\q\n", 1, "line 4: bad dialog answer \"save:a\\q\" (save:NAME, cancel or failed)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HighScoreRecord best{};
    std::string error;
    int frames = 0;
    // The comparison adds 1 for a Keys event and 0 for a dialog answer or a start command.
    for (const Event& event : Read(header + c.text, &best, &error)) frames += event.kind == Event::Keys;
    EXPECT_EQ(frames, c.framesBefore);
    EXPECT_EQ(error, c.error);
  }
}

TEST(RecordingFormatTest, AHeaderThatIsNotTheFormatsIsRefused) {
  // A valid name of 24 zero bytes, so that in the cases that use it only the number beside it can
  // be refused.
  const std::string name = "name=000000000000000000000000000000000000000000000000";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"# quorlenix-kavo recording 2\n57\n",
       "line 1: this program reads \"# quorlenix-kavo recording 1\", not \"# quorlenix-kavo recording 2\""},
      {"# quorlenix-kavo recording 1\n", "line 1: the recording ends before its best record"},
      {"# quorlenix-kavo recording 1\n57\n",
       "line 2: expected \"# best level=L score=S chain=C name=<48 hex digits>\", not \"57\""},
      {"# quorlenix-kavo recording 1\n# best level=1 score=2 chain=x " + name + "\n",
       "line 2: expected \"# best level=L score=S chain=C name=<48 hex digits>\", not \"# best level=1 score=2 "
       "chain=x " + name + "\""},
      {"# quorlenix-kavo recording 1\n# best level=1 score=4294967296 chain=0 " + name + "\n",
       "line 2: expected \"# best level=L score=S chain=C name=<48 hex digits>\", not \"# best level=1 "
       "score=4294967296 chain=0 " + name + "\""},
      {"# quorlenix-kavo recording 1\n# best level=1 score=2 chain=0 name=00\n",
       "line 2: expected \"# best level=L score=S chain=C name=<48 hex digits>\", not \"# best level=1 score=2 "
       "chain=0 name=00\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HighScoreRecord best{};
    std::string error;
    EXPECT_TRUE(Read(c.text, &best, &error).empty());
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
