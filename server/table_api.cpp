/*
 * Answers the table's requests with a status and a JSON body, refusals included. A submission
 * passes Screen first, then Enter, which unpacks a link if need be, replays the recording, picks
 * its best game and a name, makes that game's own recording and stores the entry. Enter counts on
 * Screen having checked the body and the query's name. List and One only read the store.
 * Exceptions from the database end here as a 500.
 */
#include "server/table_api.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "recording/code_page_1252.h"
#include "recording/name_rule.h"
#include "recording/player_name.h"
#include "recording/session_link.h"
#include "server/game_verifier.h"
#include "server/text_checks.h"

namespace {

using nlohmann::json;

ApiAnswer Refuse(int status, const std::string& why, int retryAfter = 0) {
  return ApiAnswer{status, json{{"error", why}}.dump(), retryAfter};
}

// Both end frames count, so a game from frame 100 to 349 has 250. An entry whose recording was not
// loaded, as in a list, has no recording key at all.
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
  // Eighteen digits at most keep stoll from throwing: the largest long long has nineteen.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *value = std::stoll(text);
  return *value >= lowest && *value <= highest;
}

// The name a game enters under, and the bytes its entry's recording answers the dialog with.
struct NameChoice {
  std::string name;
  std::string dialogBytes;
  std::string problem;  // empty when the name will do
};

// The name the recording carries, else the game's own dialog's, else the query's: a
// recording passed on keeps the name of the one who played it, whoever submits it. The name
// carried comes first because it is the name as typed, where the dialog's bytes are its code
// page's, which cannot write every name. A game with none of them enters unnamed; a dialog
// that took only spaces took no name.
NameChoice ChooseName(const VerifiedGame& game, const std::string& carried, bool hasName, const std::string& queried) {
  if (!carried.empty()) {
    const std::string problem = NameProblem(carried);
    return {carried, Utf8ToAnsi(carried), problem.empty() ? "" : "the name the recording carries will not do: " + problem};
  }
  if (game.named) {
    const std::string typed = AnsiToUtf8(game.dialogName);
    if (typed.find_first_not_of(' ') != std::string::npos) {
      const std::string problem = NameProblem(typed);
      // The dialog's bytes go on just as the game took them, not by way of UTF-8 and back.
      return {typed, game.dialogName, problem.empty() ? "" : "the name typed in the game's dialog will not do: " + problem};
    }
  }
  // Screen has already refused a queried name with a problem, so none is looked for here.
  if (hasName) return {queried, Utf8ToAnsi(queried), ""};
  return {"", game.dialogName, ""};
}

}  // namespace

ApiAnswer TableApi::Screen(const std::string& address, const std::string& body, bool hasName,
                           const std::string& name) {
  // Asked first, so a submission that a later check refuses still uses up one of the address's
  // minute.
  if (!rate.Allow(address)) return Refuse(429, "too many submissions from this address; try again in a minute", 60);
  // Size comes before text, so that the scan in IsText never runs over more than BodyCap bytes.
  if (body.size() > BodyCap) {
    return Refuse(413, "the body is over " + std::to_string(BodyCap) + " bytes");
  }
  if (!IsText(body)) return Refuse(422, "the body is not text: a recording is UTF-8 text without control characters");
  if (hasName) {
    const std::string problem = NameProblem(name);
    if (!problem.empty()) return Refuse(422, problem);
  }
  return ApiAnswer{0, ""};
}

ApiAnswer TableApi::Enter(const std::string& body, bool hasName, const std::string& name,
                          const std::atomic<bool>* stop) {
  std::string recordingText;
  if (LooksLikeLink(body)) {
    std::string why;
    if (!ReadLink(body, &recordingText, &why)) return Refuse(422, "the link will not do: " + why);
    // Screen saw only the link itself. The recording unpacked from it can be larger and hold other
    // bytes, so both checks run again.
    if (recordingText.size() > BodyCap) {
      return Refuse(413, "the link's recording is over " + std::to_string(BodyCap) + " bytes");
    }
    if (!IsText(recordingText)) return Refuse(422, "the link's recording is not text");
  } else {
    recordingText = body;
  }
  Verification verification;
  const VerifiedGame* best = nullptr;
  NameChoice entryName;
  EntryRecording recording;
  {
    if (stop != nullptr && *stop) return Refuse(503, "the server is stopping; try again soon", 5);
    // The callback answers true while the replay may go on; without a stop flag it always does.
    verification = VerifyRecording(recordingText, FrameCap, [stop] { return stop == nullptr || !*stop; });
    // Looked at before error, so that a stop is answered with a 503 to try again and not blamed on
    // the recording.
    if (verification.stopped) return Refuse(503, "the server is stopping; try again soon", 5);
    if (!verification.error.empty()) return Refuse(422, "the recording does not replay: " + verification.error);
    best = BestGame(verification);
    if (best == nullptr) return Refuse(422, "the recording finishes no game");
    entryName = ChooseName(*best, CarriedPlayerName(recordingText), hasName, name);
    if (!entryName.problem.empty()) return Refuse(422, entryName.problem);
    // The entry's own recording answers its dialog with the entry's name, and carries it.
    recording = MakeEntryRecording(recordingText, *best, entryName.dialogBytes, FrameCap);
    // An empty text means the recording could not be made, and it stays empty for the check that
    // answers 500. An unnamed entry is given no name to carry.
    if (!recording.text.empty() && !entryName.name.empty()) {
      recording.text = WithPlayerName(recording.text, entryName.name);
    }
  }
  if (recording.text.empty()) return Refuse(500, "the game's recording could not be made");

  Entry entry;
  entry.identity = best->identity;
  entry.name = entryName.name;
  entry.score = best->score;
  entry.level = best->level;
  entry.chain = best->longestChain;
  entry.startFrame = recording.startFrame;
  entry.endFrame = recording.endFrame;
  entry.recording = recording.text;
  try {
    bool created = false;
    const Entry entered = store.Enter(entry, &created);
    // The store knows a game by its identity: 201 marks a new entry, while a second submission of
    // the same game gets the first entry back with 200.
    return ApiAnswer{created ? 201 : 200, EntryJson(entered).dump()};
  } catch (const std::exception& failure) {
    return Refuse(500, std::string("the table's database failed: ") + failure.what());
  }
}

ApiAnswer TableApi::List(const std::string& limitText) {
  long long limit = 10;
  // An absent limit skips the check and stays 10. The upper bound also means the cast to int below
  // loses nothing.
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
  // Text that is no valid id gets the same 404 as an id not found: 0, -5 and abc all end here.
  if (!ParseNumber(idText, 1, 999999999999999999LL, &id)) return Refuse(404, "no such entry");
  try {
    Entry entry;
    if (!store.Find(id, &entry)) return Refuse(404, "no such entry");
    return ApiAnswer{200, EntryJson(entry).dump()};
  } catch (const std::exception& failure) {
    return Refuse(500, std::string("the table's database failed: ") + failure.what());
  }
}
