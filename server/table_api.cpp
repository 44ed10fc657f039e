#include "server/table_api.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "recording/session_link.h"
#include "server/game_verifier.h"
#include "server/text_checks.h"

namespace {

using nlohmann::json;

ApiAnswer Refuse(int status, const std::string& why, int retryAfter = 0) {
  return ApiAnswer{status, json{{"error", why}}.dump(), retryAfter};
}

json EntryJson(const Entry& entry) {
  json value = {{"id", entry.id},
                {"rank", entry.rank},
                {"name", entry.name},
                {"score", entry.score},
                {"level", entry.level},
                {"chain", entry.chain},
                {"frames", entry.endFrame - entry.startFrame + 1},
                {"start_frame", entry.startFrame},
                {"end_frame", entry.endFrame},
                {"entered", entry.enteredAt},
                {"identity", entry.identity}};
  if (!entry.recording.empty()) value["recording"] = entry.recording;
  return value;
}

// A whole decimal number within [lowest, highest]; false for anything else.
bool ParseNumber(const std::string& text, long long lowest, long long highest, long long* value) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *value = std::stoll(text);
  return *value >= lowest && *value <= highest;
}

class SlotHold {
 public:
  explicit SlotHold(ReplaySlots& slots) : slots(slots) {}
  ~SlotHold() { slots.Give(); }

 private:
  ReplaySlots& slots;
};

}  // namespace

ApiAnswer TableApi::Submit(const std::string& address, const std::string& body, bool hasName,
                           const std::string& name, const std::atomic<bool>* stop) {
  if (!rate.Allow(address)) return Refuse(429, "too many submissions from this address; try again in a minute", 60);
  if (body.size() > BodyCap) {
    return Refuse(413, "the body is over " + std::to_string(BodyCap) + " bytes");
  }
  if (!IsText(body)) return Refuse(422, "the body is not text: a recording is UTF-8 text without control characters");
  std::string recordingText;
  if (LooksLikeLink(body)) {
    std::string why;
    if (!ReadLink(body, &recordingText, &why)) return Refuse(422, "the link will not do: " + why);
    if (recordingText.size() > BodyCap) {
      return Refuse(413, "the link's recording is over " + std::to_string(BodyCap) + " bytes");
    }
    if (!IsText(recordingText)) return Refuse(422, "the link's recording is not text");
  } else {
    recordingText = body;
  }
  if (hasName) {
    const std::string problem = NameProblem(name);
    if (!problem.empty()) return Refuse(422, problem);
  }
  if (!slots.Take(std::chrono::seconds(30))) return Refuse(503, "the server is busy replaying; try again soon", 5);
  Verification verification;
  const VerifiedGame* best = nullptr;
  std::string entryName = name;
  EntryRecording recording;
  {
    SlotHold hold(slots);
    if (stop != nullptr && *stop) return Refuse(503, "the server is stopping; try again soon", 5);
    verification = VerifyRecording(recordingText, FrameCap, [stop] { return stop == nullptr || !*stop; });
    if (verification.stopped) return Refuse(503, "the server is stopping; try again soon", 5);
    if (!verification.error.empty()) return Refuse(422, "the recording does not replay: " + verification.error);
    best = BestGame(verification);
    if (best == nullptr) return Refuse(422, "the recording finishes no game");
    // A game whose dialog took no name is still a game the server verified: it enters unnamed.
    if (!hasName && best->named) {
      entryName = AnsiToUtf8(best->dialogName);
      const std::string problem = NameProblem(entryName);
      if (!problem.empty()) return Refuse(422, "the name typed in the game's dialog will not do: " + problem);
    }
    // The entry's own recording answers its dialog with the bytes the game's dialog took.
    recording = MakeEntryRecording(recordingText, *best, hasName ? entryName : best->dialogName, FrameCap);
  }
  if (recording.text.empty()) return Refuse(500, "the game's recording could not be made");

  Entry entry;
  entry.identity = best->identity;
  entry.name = entryName;
  entry.score = best->score;
  entry.level = best->level;
  entry.chain = best->longestChain;
  entry.startFrame = recording.startFrame;
  entry.endFrame = recording.endFrame;
  entry.recording = recording.text;
  try {
    bool created = false;
    const Entry entered = store.Enter(entry, &created);
    return ApiAnswer{created ? 201 : 200, EntryJson(entered).dump()};
  } catch (const std::exception& failure) {
    return Refuse(500, std::string("the table's database failed: ") + failure.what());
  }
}

ApiAnswer TableApi::List(const std::string& limitText) {
  long long limit = 10;
  if (!limitText.empty() && !ParseNumber(limitText, 1, MostListed, &limit)) {
    return Refuse(400, "limit is a number from 1 to " + std::to_string(MostListed));
  }
  try {
    json entries = json::array();
    for (const Entry& entry : store.Best(static_cast<int>(limit))) entries.push_back(EntryJson(entry));
    return ApiAnswer{200, json{{"entries", entries}}.dump()};
  } catch (const std::exception& failure) {
    return Refuse(500, std::string("the table's database failed: ") + failure.what());
  }
}

ApiAnswer TableApi::One(const std::string& idText) {
  long long id = 0;
  if (!ParseNumber(idText, 1, 999999999999999999LL, &id)) return Refuse(404, "no such entry");
  try {
    Entry entry;
    if (!store.Find(id, &entry)) return Refuse(404, "no such entry");
    return ApiAnswer{200, EntryJson(entry).dump()};
  } catch (const std::exception& failure) {
    return Refuse(500, std::string("the table's database failed: ") + failure.what());
  }
}
