/*
 * Answers, inside the process, the requests the game sends to its services: accounts, gifts,
 * version checks, promotion pages, the page for parents and a save server. Install picks the
 * files, reads them afresh and registers a route per address; Route cuts a request down to its
 * path and hands it to Answer, which counts it, applies a set fault and passes it to the service's
 * own method. Accounts, gifts, faults, counts and saves share one mutex that is not recursive, so
 * a method that locks it must not be called while it is held. What is kept on disk has a checksum
 * beside it.
 */
#include "host/services/local_services.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <type_traits>

#include "engine/base/digest.h"
#include "engine/base/json_fields.h"
#include "engine/base/json_text.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/application.h"
#include "engine/storage/checksum.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "engine/web/local_routes.h"
#include "host/desktop_host.h"
#include "host/services/account_request.h"
#include "host/services/game_server_bodies.h"
#include "host/services/promoted_app.h"
#include "host/services/promotion_button_settings.h"
#include "host/services/save_list_entry.h"

namespace kivo {

namespace {

// kivo-server answers on several threads at once.
std::mutex mutex;
// Keyed by a service name or the beginning of one; TakeFault compares by prefix.
std::map<std::string, LocalServices::Fault> faults;
// Keyed by service and path without the query, so a request to "game" for "/gifts?x=1" counts
// under "game/gifts".
std::map<std::string, int> counts;
// The addresses that Route has registered, so that Uninstall can take exactly these away again.
List<std::string> installed;

// The game's server: what it offers and what each account (by token) has reported as unlocked, in order.
std::optional<List<LocalServices::ScheduledGift>> heldSchedule;
// The flags that "/version" answers with; ForgetGifts puts them back to their defaults.
LocalServices::VersionScenario versionScenario;

constexpr const char* kAccountsFile = "local_accounts";
constexpr const char* kGiftsFile = "local_gifts";
constexpr const char* kSavesFolder = "local_saves";
constexpr int kSaveIdBytes = 8;
constexpr int kTokenBytes = 32;

/// Device id to token, as read from `AccountsFile`, under `mutex`.
struct Accounts {
  // One token per device; IsKnownToken searches it the other way round, by token.
  std::map<std::string, std::string> tokens;
  std::optional<Path> file;
};
Accounts accounts;

// The accounts as they belong to the present `AccountsFile`; the caller holds `mutex`. The file is
// read on the first call and again when the path has changed.
Accounts& CurrentAccounts() {
  // An unset `file` means that nothing was read yet and differs from every path, the empty one
  // included. So even with an empty `AccountsFile` the first call goes past this line, and later
  // ones return here.
  if (accounts.file == LocalServices::AccountsFile) return accounts;
  // The path is noted before reading, so a file that is absent or damaged is tried once and not at
  // each request.
  accounts = {{}, LocalServices::AccountsFile};
  const std::optional<std::string> text = accounts.file->empty() ? std::nullopt : Files::Read(*accounts.file);
  if (!text) return accounts;
  const std::string name = accounts.file->filename().string();
  // With exceptions turned off, a text that is no JSON gives a discarded value, which the
  // is_object test below turns away as well.
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  const Checksum::Verdict verdict = Checksum::CheckBeside(*accounts.file, *text);
  // A checksum that differs condemns the content even when it parses. The accounts stay empty
  // then, and the next new device writes the file anew.
  if (!json.is_object() || verdict == Checksum::Verdict::Differs) {
    Log::Warning("The local accounts in {} are damaged; devices get new ones", name);
    return accounts;
  }
  // Here the checksum itself cannot be used, which says nothing against the accounts, so they are
  // still taken.
  if (verdict == Checksum::Verdict::Damaged)
    Log::Warning("The checksum beside {} is damaged; it is read without it", name);
  for (const auto& [device, token] : json.items()) {
    // An entry whose token is no text is passed over; the others still count.
    if (token.is_string()) accounts.tokens[device] = token.get<std::string>();
  }
  return accounts;
}

/// Reads a JSON file that the local services keep, with its checksum; none, with a warning, when it is damaged.
std::optional<nlohmann::json> ReadKept(const Path& file, const char* what) {
  // An empty path stands for keeping nothing on disk and, like a file that cannot be read, gives
  // none without a warning.
  const std::optional<std::string> text = file.empty() ? std::nullopt : Files::Read(file);
  if (!text) return std::nullopt;
  auto json = nlohmann::json::parse(*text, nullptr, false);
  const Checksum::Verdict verdict = Checksum::CheckBeside(file, *text);
  // Each kept file is one JSON object; an array or a bare value counts as damaged, just as a
  // differing checksum does.
  if (!json.is_object() || verdict == Checksum::Verdict::Differs) {
    Log::Warning("{} in {} are damaged; they start afresh", what, file.filename().string());
    return std::nullopt;
  }
  if (verdict == Checksum::Verdict::Damaged)
    Log::Warning("The checksum beside {} is damaged; it is read without it", file.filename().string());
  return json;
}

/// Writes such a file, readable by the user alone, with its checksum beside it.
bool WriteKept(const Path& file, const std::string& text) {
  // The text goes first and its checksum after it, and the checksum is written only when the text
  // was stored. A failure of either step makes the whole call false.
  FileResult stored = Files::Privately(file, [&] { return Files::WriteAtomically(file, text); });
  if (stored) stored = Checksum::WriteBeside(file, text);
  return static_cast<bool>(stored);
}

/// Token to the gift ids that the account reported, in order, as read from `GiftsFile`, under `mutex`.
struct UnlockedGifts {
  // The order of the ids is the order in which they were reported, and the answer of "/gifts"
  // lists them in it.
  std::map<std::string, List<std::string>> ids;
  std::optional<Path> file;
};
UnlockedGifts unlocked;

// Works as CurrentAccounts does: it reads on the first call or after a change of `GiftsFile`, and
// the caller holds `mutex`. The reference stays good for the static object, but a later reload
// replaces the lists inside it.
UnlockedGifts& CurrentUnlocked() {
  if (unlocked.file == LocalServices::GiftsFile) return unlocked;
  unlocked = {{}, LocalServices::GiftsFile};
  const std::optional<nlohmann::json> json = ReadKept(*unlocked.file, "The gifts of the local accounts");
  if (!json) return unlocked;
  for (const auto& [token, ids] : json->items()) {
    // A token whose value is no array is skipped, so one bad entry does not cost the other
    // accounts their gifts.
    if (!ids.is_array()) continue;
    for (const auto& id : ids) {
      // Keeps each id once per account, as Gifts does when it adds; a list ["a", "a", 3] in the
      // file becomes just "a".
      if (id.is_string() && !unlocked.ids[token].Contains(id.get<std::string>()))
        unlocked.ids[token].Add(id.get<std::string>());
    }
  }
  return unlocked;
}

// Writes the gifts of all accounts at once, with `mutex` held. CurrentUnlocked must have run
// before, because it sets the `file` that is dereferenced here. With an empty path the gifts live
// in memory alone.
void StoreUnlocked() {
  if (unlocked.file->empty()) return;
  if (!WriteKept(*unlocked.file, JsonText(nlohmann::json(unlocked.ids))))
    Log::Warning("The gifts of the local accounts could not be stored; they last for this run only");
}

// Builds each answer that carries a body; Json and, through it, Refusal end here too.
HttpResponse Text(int status, std::string body, std::string type = "text/plain; charset=utf-8") {
  HttpResponse response;
  response.Status = status;
  response.Body = std::move(body);
  response.Headers = {{"Content-Type", std::move(type)}};
  return response;
}

// Takes ordered JSON, so the keys leave in the order in which they were put in.
HttpResponse Json(int status, const nlohmann::ordered_json& body) {
  return Text(status, JsonText(body), "application/json");
}

/// A refusal: its body is the server's error, whose code is left out where it has none.
HttpResponse Refusal(int status, const ServerError& error) {
  return Json(status,
              FieldsToJson<nlohmann::ordered_json>(
                  error, ServerError::kKeys, [](nlohmann::ordered_json& json, const char* key, const auto& value) {
                    // The type of the field decides at compile time: the optional code is written
                    // only when it holds a value, any other field as it is. {.message =
                    // "Unauthorized"} becomes {"message": "Unauthorized"}, while a code of 500
                    // comes out as "code": 500 before the message.
                    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<int64_t>>) {
                      if (value) json[key] = *value;
                    } else {
                      json[key] = value;
                    }
                  }));
}

/// Now as an ISO 8601 text in UTC, which orders as the time does.
std::string NowIso() {
  // Cut to whole seconds, since the format would otherwise print fractions, and texts of unequal
  // shape no longer compare as their times do.
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", now);
}

// Drops the query: "/gifts?x=1" gives "/gifts". Without a '?' find returns npos, and the whole
// path is kept.
std::string PathOnly(const std::string& path) { return path.substr(0, path.find('?')); }

/// The page for parents, block by block: its tag, the key of its text and the text where the game gives none.
struct PageBlock {
  const char* tag;
  const char* key;
  const char* english;
};
// The order is the order on the page. The first entry also serves as the page's title, so the main
// heading must stay there, and neighbouring "li" entries share one list. The tags are written out
// as they stand, the texts are escaped.
constexpr PageBlock kForParentsPage[] = {
    {"h1", "FOR_PARENTS", "For parents"},
    {"p", "PARENTS_PAGE_INTRO",
     "Kivo Dollhouse is a place to play, with no goals, no scores, no shop and no advertising."},
    {"h2", "PARENTS_PAGE_KEEPS", "What the game keeps"},
    {"li", "PARENTS_PAGE_WORLD",
     "The world your child made: every place, character and thing, in the game's data folder (~/.local/share/kivo, "
     "or as XDG_DATA_HOME says)."},
    {"li", "PARENTS_PAGE_GIFTS", "Gifts and designed characters, in the same folder."},
    {"li", "PARENTS_PAGE_SETTINGS",
     "Settings such as music on or off, and a few counters (how often the game was started and which places were "
     "visited), in ~/.config/kivo."},
    {"li", "PARENTS_PAGE_ID",
     "A random device id, made once, and the account token of the game's server, in the data folder, readable only "
     "by you."},
    {"li", "PARENTS_PAGE_CACHE", "Answers of the game's server that may be used again, in ~/.cache/kivo."},
    {"li", "PARENTS_PAGE_ANALYTICS",
     "Analytics events, written to a file of limited size in the data folder, readable only by you. They stay on "
     "this computer."},
    {"h2", "PARENTS_PAGE_LEAVES", "What leaves this computer"},
    {"p", "PARENTS_PAGE_NOTHING",
     "Nothing, unless you change services.conf in ~/.config/kivo: by default every service that the game talks to "
     "is answered inside the game itself, and no network port is opened."},
    {"p", "PARENTS_PAGE_FORGET",
     "Removing those folders forgets everything. The reset in the settings clears the world, after you confirm it."},
};

// One pass over the characters, so the '&' of an "&lt;" just written is not escaped again. Quotes
// stay as they are, which suits text between tags but not the value of an attribute.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

/// A scheduled gift's fields under their keys, in the order of the answer.
constexpr std::tuple kGiftFields{std::pair{"giftId", &LocalServices::ScheduledGift::GiftId},
                                 std::pair{"startDate", &LocalServices::ScheduledGift::StartDate},
                                 std::pair{"endDate", &LocalServices::ScheduledGift::EndDate},
                                 std::pair{"requiredVersion", &LocalServices::ScheduledGift::RequiredVersion}};

/// The gift of a schedule's entry: each text given as a text, and the version, when given, a number from 0 on.
std::optional<LocalServices::ScheduledGift> GiftOf(const nlohmann::json& entry) {
  // An entry such as 5 or "gift" is turned away before its fields are looked for.
  if (!entry.is_object()) return std::nullopt;
  LocalServices::ScheduledGift gift;
  // Called with a null `found` for a key that the entry lacks. Returning false rejects the whole
  // gift.
  const auto read = []<class Value>(const char*, const nlohmann::json* found, Value& value) {
    if constexpr (std::is_same_v<Value, std::string>) {
      if (!found || !found->is_string()) return false;
    } else {
      // The version may be left out, and the gift then keeps the default of its field. When it is
      // given, 3 is taken, while "3" and -1 cost the entry its place in the schedule.
      if (!found) return true;
      if (!found->is_number() || found->get<double>() < 0) return false;
    }
    value = found->get<Value>();
    return true;
  };
  return FieldsFromJson(entry, gift, kGiftFields, read) ? std::optional(gift) : std::nullopt;
}

// The counterpart of GiftOf: both use kGiftFields, so a key added there is read and written alike.
nlohmann::ordered_json RecordOf(const LocalServices::ScheduledGift& gift) {
  return FieldsToJson<nlohmann::ordered_json>(gift, kGiftFields);
}

}  // namespace

// Random, so that nothing that is known of the device, such as its id, gives the token away.
std::string LocalServices::TokenForDevice(const std::string& deviceId) {
  const std::scoped_lock lock(mutex);
  // Finding and adding happen under one lock, so two requests of the same device at the same time
  // end up with the same token.
  Accounts& known = CurrentAccounts();
  if (const auto found = known.tokens.find(deviceId); found != known.tokens.end()) return found->second;
  const std::string token = RandomHex(kTokenBytes);
  known.tokens[deviceId] = token;
  // The whole map is written again for each new device. When that fails the token is handed out
  // all the same, and it is known until the accounts are read afresh.
  if (!known.file->empty()) {
    const std::string text = JsonText(nlohmann::json(known.tokens));
    FileResult stored = Files::Privately(*known.file, [&] { return Files::WriteAtomically(*known.file, text); });
    if (stored) stored = Checksum::WriteBeside(*known.file, text);
    if (!stored) {
      Log::Warning("The local accounts could not be stored; this one lasts for this run only");
    }
  }
  return token;
}

// Reads the accounts first when that has not happened yet; Install calls it for this effect.
bool LocalServices::IsKnownToken(const std::string& token) {
  const std::scoped_lock lock(mutex);
  for (const auto& [device, known] : CurrentAccounts().tokens) {
    // An empty token matches no account, even if the file holds one with an empty text.
    if (!token.empty() && known == token) return true;
  }
  return false;
}

// Takes the place of the shipped schedule: once one is held, GiftSchedule no longer reads the
// file. An empty list counts as held too and offers nothing.
void LocalServices::SetGiftSchedule(List<ScheduledGift> gifts) {
  const std::scoped_lock lock(mutex);
  heldSchedule = std::move(gifts);
}

// Reads entry by entry: a bad one is told and left out, and the rest of the schedule stands. It
// touches no shared state and needs no lock.
List<LocalServices::ScheduledGift> LocalServices::ParseGiftSchedule(const std::string& text) {
  List<ScheduledGift> gifts;
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_array()) {
    Log::Warning("The gift schedule is no JSON array; no gifts are offered");
    return gifts;
  }
  for (const auto& entry : json) {
    if (const std::optional<ScheduledGift> gift = GiftOf(entry)) {
      gifts.Add(*gift);
    } else {
      // The doubled braces are the formatter's way to print single ones; the last pair takes the
      // entry.
      Log::Warning("A gift of the schedule is not {{giftId, startDate, endDate, requiredVersion}}: {}", entry.dump());
    }
  }
  return gifts;
}

// Returns a copy, so the caller can go through it without the lock. It takes the lock itself and
// must therefore be called before the caller does.
List<LocalServices::ScheduledGift> LocalServices::GiftSchedule() {
  {
    const std::scoped_lock lock(mutex);
    if (heldSchedule) return *heldSchedule;
  }
  // Reading and parsing happen outside the lock, so other requests need not wait for them. A file
  // that cannot be read gives an empty schedule, which is then held like any other.
  const std::optional<std::string> shipped = Files::Read(Paths::Content() / kScheduleResource);
  List<ScheduledGift> read = shipped ? ParseGiftSchedule(*shipped) : List<ScheduledGift>();
  const std::scoped_lock lock(mutex);
  // Looked at again, because another thread may have set or read a schedule in between; the one
  // already held wins.
  if (!heldSchedule) heldSchedule = std::move(read);
  return *heldSchedule;
}

void LocalServices::SetVersionScenario(VersionScenario scenario) {
  const std::scoped_lock lock(mutex);
  versionScenario = scenario;
}

void LocalServices::ForgetGifts() {
  const std::scoped_lock lock(mutex);
  // Clears the gifts of every account, not just of one. CurrentUnlocked comes first, so that
  // `file` is set for StoreUnlocked and a later read does not bring the old ids back.
  CurrentUnlocked().ids.clear();
  StoreUnlocked();
  versionScenario = {};
}

void LocalServices::SetFault(const std::string& service, Fault fault) {
  const std::scoped_lock lock(mutex);
  faults[service] = fault;
}

// Forgets the request counts together with the faults, so a count taken afterwards begins at zero.
void LocalServices::ClearFaults() {
  const std::scoped_lock lock(mutex);
  faults.clear();
  counts.clear();
}

// Counts are kept without the query, so it is cut off here too; a path that nobody asked for gives
// 0.
int LocalServices::RequestCount(const std::string& service, const std::string& path) {
  const std::scoped_lock lock(mutex);
  const auto found = counts.find(service + PathOnly(path));
  return found == counts.end() ? 0 : found->second;
}

// Finds the fault that applies to a request and uses it up if it is meant for one time.
LocalServices::Fault LocalServices::TakeFault(const std::string& service) {
  const std::scoped_lock lock(mutex);
  for (auto& [prefix, fault] : faults) {
    // A fault set for "probe" meets "probe1" and "probe2" alike. The map is sorted, so when
    // several names fit, the shortest one that holds a fault is taken: "probe" before "probe1".
    if (!service.starts_with(prefix) || fault == Fault::None) continue;
    const Fault taken = fault;
    // Spent under the same lock that found it, so of two requests at once only one is refused. The
    // entry stays in the map as None.
    if (fault == Fault::UnauthorizedOnce) fault = Fault::None;
    return taken;
  }
  return Fault::None;
}

// The one entrance for all services. `base` is the address that the service is served under; the
// promotion needs it to build full addresses of its pictures.
HttpResponse LocalServices::Answer(const std::string& service, const std::string& method, const std::string& path,
                                   const HttpHeaders& headers, const std::string& body, const std::string& base) {
  {
    const std::scoped_lock lock(mutex);
    // Counted before a fault is looked for, so a request that is made to fail counts as well.
    ++counts[service + PathOnly(path)];
  }
  // A fault that gives an answer returns before the service runs, so a refused POST stores
  // nothing.
  switch (TakeFault(service)) {
    case Fault::None:
    case Fault::Late:  // The caller delays; the answer itself is good.
      break;
    case Fault::UnauthorizedOnce: return Refusal(401, {.message = "Unauthorized"});
    case Fault::ServerError: return Refusal(500, {.code = 500, .message = "Internal error"});
    case Fault::Empty: return Text(200, "", "application/json");
    case Fault::Broken: return Text(200, "{\"token\": \"unfinished", "application/json");
    case Fault::Unreachable: return HttpResponse{};
  }
  if (service == "game") return GameServer(method, path, headers, body);
  // All probes get the same page, whatever their number or path.
  if (service.starts_with("probe")) return Text(200, "<!doctype html><title>ok</title>", "text/html");
  if (service == "promo") return CrossPromotion(base, path, body);
  if (service == "parents") return ForParentsPage();
  if (service == "saves") return Saves(method, path, body);
  return Refusal(404, {.message = "No such service"});
}

// Makes accounts and checks versions for anyone; whatever comes after those two needs the token of
// a known account.
HttpResponse LocalServices::GameServer(const std::string& method, const std::string& path, const HttpHeaders& headers,
                                       const std::string& body) {
  const std::string endpoint = PathOnly(path);
  if (endpoint == "/accounts") {
    if (method != "POST") return Refusal(405, {.message = "POST an account"});
    const auto json = nlohmann::json::parse(body, nullptr, false);
    AccountRequest request;
    // Only the device counts; a key that is no text stays empty.
    if (json.is_object()) {
      // The result is left aside on purpose: the test for an empty device id below decides whether
      // the request will do.
      FieldsFromJson(json, request, AccountRequest::kKeys, ReadTextIfAny);
    }
    if (request.deviceId.empty()) return Refusal(400, {.message = "deviceId is missing"});
    return Json(200, FieldsToJson<nlohmann::ordered_json>(AccountAnswer{TokenForDevice(request.deviceId)},
                                                          AccountAnswer::kKeys));
  }
  if (endpoint == "/version") return Version(body);
  // Everything else is for a known account only.
  const std::optional<std::string> authorization = FindHeader(headers, "Authorization");
  // 7 is the length of "Bearer ", so "Bearer abc" is looked up as "abc". IsKnownToken takes the
  // lock itself, and none is held here.
  if (!authorization || !authorization->starts_with("Bearer ") || !IsKnownToken(authorization->substr(7)))
    return Refusal(401, {.message = "Unauthorized"});
  if (endpoint == "/gifts") return Gifts(authorization->substr(7), method, body);
  return Refusal(404, {.message = "No such endpoint " + endpoint});
}

// Answers a report and a plain question in the same way. With a method other than POST the body is
// not read, the report stays empty and nothing is marked.
HttpResponse LocalServices::Gifts(const std::string& token, const std::string& method, const std::string& body) {
  GiftsReport report;
  if (method == "POST") {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    // The reason to give unless the reader below finds a more exact one; the lambda changes it
    // through its reference.
    const char* refusal = "gifts is missing";
    const bool read = json.is_object() &&
                      FieldsFromJson(json, report, GiftsReport::kKeys,
                                     [&](const char*, const nlohmann::json* found, std::vector<std::string>& ids) {
                                       if (!found || !found->is_array()) return false;
                                       for (const auto& id : *found) {
                                         // One id that is empty or no text refuses the whole
                                         // report. This happens before anything is marked, so a
                                         // refused report leaves the account as it was.
                                         if (!id.is_string() || id.get<std::string>().empty()) {
                                           refusal = "a gift id is no text";
                                           return false;
                                         }
                                         ids.push_back(id.get<std::string>());
                                       }
                                       return true;
                                     });
    if (!read) return Refusal(400, {.message = refusal});
  }
  // Taken once, so that all gifts of one answer are judged by the same moment.
  const std::string now = NowIso();
  // Must come before the lock below: GiftSchedule locks the same mutex, and a second lock on this
  // thread would not return.
  const List<ScheduledGift> schedule = GiftSchedule();
  const std::scoped_lock lock(mutex);
  // Reported ids are marked first, unknown ones too, each once, so that the answer lists every one of them.
  List<std::string>& known = CurrentUnlocked().ids[token];
  bool added = false;
  for (const std::string& id : report.gifts) {
    if (!known.Contains(id)) {
      known.Add(id);
      added = true;
    }
  }
  // The file is written only when an id was new, so repeating a report or just asking costs no
  // write.
  if (added) StoreUnlocked();
  GiftsAnswer<nlohmann::ordered_json> answer{nlohmann::ordered_json::array(), nlohmann::ordered_json::array()};
  List<std::string> offered;
  for (const ScheduledGift& gift : schedule) {
    // A gift that the account has is not offered again, and an id that stands in the schedule
    // twice is offered once, by its first entry that is open now.
    if (known.Contains(gift.GiftId) || offered.Contains(gift.GiftId)) continue;
    // Texts are compared here, which works because all share the shape of NowIso. The start counts
    // and the end does not: a gift that ends at 10:00:00Z is still offered at 09:59:59Z and no
    // longer at 10:00:00Z.
    if (gift.StartDate <= now && now < gift.EndDate) {
      answer.unlockableGifts.push_back(RecordOf(gift));
      offered.Add(gift.GiftId);
    }
  }
  for (const std::string& id : known) {
    const ScheduledGift* scheduled = nullptr;
    for (const ScheduledGift& gift : schedule) {
      // Goes through the whole schedule, so the last entry with this id gives the record. The
      // pointer leads into the local copy `schedule`, which outlives the loop.
      if (gift.GiftId == id) scheduled = &gift;
    }
    // A reported id that the schedule lacks still gets a full record, with this moment as its
    // start and its end, so no reported gift drops out of the answer.
    answer.unlockedGifts.push_back(
        RecordOf(scheduled ? *scheduled : ScheduledGift{.GiftId = id, .StartDate = now, .EndDate = now}));
  }
  return Json(200, FieldsToJson<nlohmann::ordered_json>(answer, decltype(answer)::kKeys));
}

HttpResponse LocalServices::Version(const std::string& body) {
  const auto json = nlohmann::json::parse(body, nullptr, false);
  VersionCheckRequest request;
  const char* missing = nullptr;
  // Tests only that the keys are there; the values are neither checked nor copied, and the answer
  // does not depend on them.
  FieldsFromJson(json, request, VersionCheckRequest::kKeys, [&](const char* key, const nlohmann::json* found, auto&) {
    if (!found) missing = key;
    return found != nullptr;
  });
  if (missing) return Refusal(400, {.message = fmt::format("{} is missing", missing)});
  const std::scoped_lock lock(mutex);
  nlohmann::ordered_json answer = nlohmann::ordered_json::object();
  // The flag list pairs each key with a member of the scenario, so a flag added to it appears in
  // the answer without a change here.
  for (const VersionCheckAnswer::Flag& flag : VersionCheckAnswer::kFlags)
    answer[flag.key] = versionScenario.*flag.field;
  return Json(200, answer);
}

// Serves the list of apps, the tile, the button with its pictures, and the pages. The pages ask
// for their final slash: "/store/" is known, "/store" is not.
HttpResponse LocalServices::CrossPromotion(const std::string& base, const std::string& path,
                                           const std::string& /*body*/) {
  const std::string endpoint = PathOnly(path);
  if (endpoint == "/api/appList") {
    const PromotedApp game{.BundleId = "com.kivovorn.dollhouse",
                           .Name = "Kivo Dollhouse",
                           .Installed = true,
                           .UrlScheme = "com.kivovorn.dollhouse",
                           .CompanyName = "Kivovorn"};
    return Json(200, nlohmann::ordered_json::array({FieldsToJson<nlohmann::ordered_json>(game, PromotedApp::kKeys)}));
  }
  // No promotion on the host's tile, which would stand over the start screen's own buttons: an answer without
  // addresses leaves it off. The promotion button of the start screen shows the news instead.
  if (endpoint == "/api/titleTile") return Json(200, nlohmann::ordered_json::object());
  // The promotion button of the start screen: its picture, as an absolute address, and its size.
  if (endpoint == PromotionButtonSettings::kPath) {
    const PromotionButtonSettings button{.icon_image = base + "/pictures/promo_button.png", .icon_size = "medium"};
    return Json(200, FieldsToJson<nlohmann::ordered_json>(button, PromotionButtonSettings::kKeys));
  }
  if (endpoint.starts_with("/pictures/")) {
    // Only the shipped pictures by their names: the path never reaches the file system as it stands.
    for (const char* picture : kPictures) {
      // The request is compared with each known name, and the file's path is built from the known
      // name, not from the request.
      if (endpoint != fmt::format("/pictures/{}.png", picture)) continue;
      const std::optional<std::string> bytes =
          Files::Read(Paths::Content() / "resources" / "promo" / fmt::format("{}.png", picture));
      if (!bytes) return Refusal(404, {.message = "The picture is not shipped"});
      return Text(200, *bytes, "image/png");
    }
    return Refusal(404, {.message = "No such picture"});
  }
  if (endpoint.starts_with("/news/") || endpoint == "/mix/" || endpoint == "/store/") return PromotionPage(endpoint);
  return Refusal(404, {.message = "No such endpoint " + endpoint});
}

// Gives two pages: "/store/" has its own, and every other address that CrossPromotion lets through
// shows the news.
HttpResponse LocalServices::PromotionPage(const std::string& endpoint) {
  const auto& texts = DesktopHost::Game().Text;
  // Takes the game's wording where the game provides it and the English one otherwise. Both are
  // escaped, so the tags around them are the only markup.
  const auto text = [&](const char* key, const char* english) {
    return EscapeHtml(texts ? texts(key, english) : std::string(english));
  };
  std::string body;
  if (endpoint == "/store/") {
    body = "<h1>" + text("STORE_PAGE_TITLE", "Kivo Dollhouse") + "</h1>\n<p>" +
           text("STORE_PAGE_TEXT", "This is the newest version of the game; there is nothing to update.") + "</p>\n";
  } else {
    // The news and the promotion's page: what is new, with a link into the game, which the page's host hands over
    // as a message of its own.
    body = "<h1>" + text("NEWS_PAGE_TITLE", "News from Kivo town") + "</h1>\n<p>" +
           text("NEWS_PAGE_TEXT", "The post office is open! Gifts wait in the mailbox, and the gift room keeps them.") +
           "</p>\n<a href=\"pobinews://;gotoscene;PostOffice;0\">" +
           text("NEWS_PAGE_GO_POST_OFFICE", "Go to the post office") + "</a>\n";
  }
  return Text(200, "<!doctype html>\n<html><head><meta charset=\"utf-8\"></head>\n<body>\n" + body + "</body></html>\n",
              "text/html; charset=utf-8");
}

namespace {

/// A saved world of the testers' save server, as its list gives it: what the upload says of it under the upload's keys,
/// in sync with the app that uploaded it.
nlohmann::ordered_json SaveEntry(const std::string& id, const nlohmann::json& upload, int64_t ts) {
  // The title given here stands unless FromUpload puts another in its place.
  SaveListEntry entry{.id = id, .title = "Unnamed Save", .ts = ts};
  entry.FromUpload(upload);
  // Must follow FromUpload, because it takes up the title of the app that was read there.
  entry.apps = {{entry.apptitle}};
  return entry.ToJson<nlohmann::ordered_json>();
}

// One save as the server holds it: the uploaded text unchanged and the time of storing in
// milliseconds since the epoch.
struct StoredSave {
  std::string Id;
  std::string Body;
  int64_t Ts = 0;
};
// Used in place of a folder while `SavesFolder` is empty; Saves holds `mutex` around each use.
List<StoredSave> memorySaves;

// An id becomes part of a file name, so only 1 to 64 hexadecimal digits pass: "0a1f" does, while
// "../a" fails at its first dot.
bool IsSaveId(std::string_view id) {
  return !id.empty() && id.size() <= 64 &&
         std::ranges::all_of(id, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

/// The saves, oldest first: from the folder when there is one, else those of this run.
List<StoredSave> ReadSaves() {
  // Saves are added as they arrive, so this list is already oldest first and needs no sorting.
  if (LocalServices::SavesFolder.empty()) return memorySaves;
  List<StoredSave> saves;
  std::error_code error;
  // With the error code a folder that does not exist yet gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(LocalServices::SavesFolder, error)) {
    const std::string id = entry.path().stem().string();
    // The checksum beside a save ends in ".json.sum", so its extension is ".sum" and it is not
    // taken for a save.
    if (entry.path().extension() != ".json" || !IsSaveId(id)) continue;
    const std::optional<std::string> body = Files::Read(entry.path());
    if (!body) continue;
    // When it was stored: its age by the files' clock, from now by the wall clock.
    const auto age = std::filesystem::file_time_type::clock::now() - entry.last_write_time(error);
    // The two clocks need not count from the same beginning, so only a span is carried over: a
    // file written 5 seconds ago gets the present wall time less 5 seconds.
    const auto time = std::chrono::system_clock::now() - age;
    saves.Add({id, *body, std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count()});
  }
  std::ranges::sort(saves, {}, &StoredSave::Ts);
  return saves;
}

// Removes from memory and folder alike; a file that is not there is no error. The caller has
// tested the id, since it goes into the paths as it is.
void RemoveSave(const std::string& id) {
  std::erase_if(memorySaves, [&](const StoredSave& save) { return save.Id == id; });
  if (LocalServices::SavesFolder.empty()) return;
  std::error_code error;
  std::filesystem::remove(LocalServices::SavesFolder / (id + ".json"), error);
  // The checksum goes with its save, so none stays behind for a file that is gone.
  std::filesystem::remove(LocalServices::SavesFolder / (id + ".json.sum"), error);
}

}  // namespace

HttpResponse LocalServices::Saves(const std::string& method, const std::string& path, const std::string& body) {
  const std::string endpoint = PathOnly(path);
  // Held for the whole request, files included, so a listing does not meet a save that another
  // request is just writing or removing. ReadSaves and RemoveSave rely on it and take no lock
  // themselves.
  const std::scoped_lock lock(mutex);
  if (endpoint == "/saves" || endpoint == "/saves/") {
    if (method == "POST") {
      const auto upload = nlohmann::json::parse(body, nullptr, false);
      // Tested before storing, so each save taken in here can be listed by SaveEntry as an object.
      if (!upload.is_object()) return Refusal(400, {.message = "A save is one JSON object"});
      const std::string id = RandomHex(kSaveIdBytes);
      const int64_t ts =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
      if (SavesFolder.empty()) {
        // The text is kept as it came, not written out again from the parsed JSON, so a later
        // request for the save returns the same characters.
        memorySaves.Add({id, body, ts});
      } else if (!WriteKept(SavesFolder / (id + ".json"), body)) {
        return Refusal(500, {.message = "The save could not be stored"});
      }
      return Json(200, {{"id", id}});
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Each save is parsed again for its entry; the list is oldest first, as ReadSaves gives it.
    for (const StoredSave& save : ReadSaves()) {
      list.push_back(SaveEntry(save.Id, nlohmann::json::parse(save.Body, nullptr, false), save.Ts));
    }
    return Json(200, list);
  }
  // The removals first, so that their words are never taken for an id.
  if (endpoint == "/saves/clear" || endpoint == "/saves/clear/") {
    // ReadSaves returns a list of its own, so RemoveSave may change `memorySaves` while the loop
    // runs.
    for (const StoredSave& save : ReadSaves()) RemoveSave(save.Id);
    return Json(200, {{"removed", true}});
  }
  if (endpoint.starts_with("/saves/remove/")) {
    const std::string id = endpoint.substr(std::string_view("/saves/remove/").size());
    const List<StoredSave> saves = ReadSaves();
    // The id must have the right form and also belong to a present save, so removing the same one
    // twice answers 404 the second time.
    if (!IsSaveId(id) || !std::ranges::any_of(saves, [&](const StoredSave& save) { return save.Id == id; }))
      return Refusal(404, {.message = "No such save"});
    RemoveSave(id);
    return Json(200, {{"removed", true}});
  }
  if (endpoint.starts_with("/saves/")) {
    const std::string id = endpoint.substr(std::string_view("/saves/").size());
    // Text that is no id is answered without reading the folder.
    if (IsSaveId(id)) {
      for (const StoredSave& save : ReadSaves()) {
        if (save.Id == id) return Text(200, save.Body, "application/json");
      }
    }
    return Refusal(404, {.message = "No such save"});
  }
  return Refusal(404, {.message = "No such endpoint " + endpoint});
}

// Builds the page from kForParentsPage in one pass, opening and closing lists as the kinds of
// block change.
HttpResponse LocalServices::ForParentsPage() {
  // In the player's language when the game tells its texts, as kivo-server, which has none, does not.
  const auto& texts = DesktopHost::Game().Text;
  const auto text = [&](const PageBlock& block) {
    return EscapeHtml(texts ? texts(block.key, block.english) : std::string(block.english));
  };
  std::string html = "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>" + text(kForParentsPage[0]) +
                     "</title></head>\n<body>\n";
  bool inList = false;
  for (const PageBlock& block : kForParentsPage) {
    const bool item = std::string_view(block.tag) == "li";
    // Acts only where the kind changes: for h2, li, li, p it writes "<ul>" before the first li,
    // nothing before the second and "</ul>" before the p.
    if (item != inList) html += item ? "<ul>\n" : "</ul>\n";
    inList = item;
    html += fmt::format("<{0}>{1}</{0}>\n", block.tag, text(block));
  }
  // Closes a list that ends the page, which the loop cannot do because no other block follows.
  if (inList) html += "</ul>\n";
  html += "</body></html>\n";
  return Text(200, html, "text/html; charset=utf-8");
}

namespace {

List<std::string>& InstalledAddresses() { return installed; }

// Registers one address for a service; an empty one means that it is not set and is passed over.
void Route(const std::string& address, const std::string& service) {
  if (address.empty()) return;
  // Address and service are captured by value, because the handler is called long after this call
  // has returned.
  LocalRoutes::Serve(address, [address, service](const HttpRequest& request) {
    const std::string path = request.Url.substr(std::min(address.size(), request.Url.size()));
    // The method is told by the body alone: a request that carries one counts as POST, any other
    // as GET.
    return LocalServices::Answer(service, request.Body ? "POST" : "GET", path, request.Headers,
                                 request.Body.value_or(""), address);
  });
  InstalledAddresses().Add(address);
}

// The address up to its path, where the service's own paths ("/api/...") begin.
std::string Origin(const std::string& address) {
  const size_t scheme = address.find("://");
  const size_t slash = address.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  return slash == std::string::npos ? address : address.substr(0, slash);
}

}  // namespace

void LocalServices::Install(const ServiceSettings& settings) {
  // Takes away the routes of an earlier call first, so installing again with other settings leaves
  // none of the old addresses served.
  Uninstall();
  AccountsFile = Paths::Data() / kAccountsFile;
  GiftsFile = Paths::Data() / kGiftsFile;
  SavesFolder = Paths::Data() / kSavesFolder;
  // Read afresh now, so that damage is told at the start.
  {
    const std::scoped_lock lock(mutex);
    // Emptying the state also unsets `file`, which forces a new read even when the paths are the
    // same as before.
    accounts = {};
    unlocked = {};
    CurrentUnlocked();
  }
  // Called for its side effect of reading the accounts. It stands outside the block above because
  // it takes the lock itself.
  IsKnownToken("");
  // Comes after the reading, so the files are set and checked even when no address is to be
  // answered here.
  if (!settings.LocalServices) return;
  Route(settings.GameServer, "game");
  Route(settings.GameServerStaging, "game");
  // The names count from 1, so the first probe is "probe1" and a fault can be set for a single
  // one.
  for (int i = 0; i < settings.Probes.Count(); ++i) Route(settings.Probes[i], "probe" + std::to_string(i + 1));
  // Served from the origin, since the service's paths, such as "/api/appList" and "/pictures/...",
  // begin right after the host.
  Route(Origin(settings.CrossPromotion), "promo");
  Route(settings.ForParents, "parents");
  Route(settings.SaveServer, "saves");
  Route(settings.SaveServerLocal, "saves");
}

// Can be called at any time, also twice: the list is emptied after the routes are gone, and an
// empty one does nothing. Accounts, gifts and saves are left as they are.
void LocalServices::Uninstall() {
  for (const std::string& address : InstalledAddresses()) LocalRoutes::Remove(address);
  InstalledAddresses().clear();
}

}  // namespace kivo

namespace kivo {
namespace {

// Before the first scene, so that no request of the game ever finds its service missing.
const PhaseHook kInstall(Phase::Launch, [] { LocalServices::Install(); }, -100);

}  // namespace
}  // namespace kivo
