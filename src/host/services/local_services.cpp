#include "host/services/local_services.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <mutex>

#include "engine/base/digest.h"
#include "engine/base/json_text.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/application.h"
#include "engine/storage/checksum.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "engine/web/local_routes.h"
#include "host/desktop_host.h"

namespace kivo {

namespace {

// kivo-server answers on several threads at once.
std::mutex mutex;
std::map<std::string, LocalServices::Fault> faults;
std::map<std::string, int> counts;
List<std::string> installed;

// The game's server: what it offers and what each account (by token) has reported as unlocked, in order.
List<LocalServices::ScheduledGift> schedule;
LocalServices::VersionScenario versionScenario;
std::map<std::string, List<std::string>> unlocked;

constexpr const char* kAccountsFile = "local_accounts";
constexpr int kTokenBytes = 32;

/// Device id to token, as read from `AccountsFile`, under `mutex`.
struct Accounts {
  std::map<std::string, std::string> tokens;
  std::optional<Path> file;
};
Accounts accounts;

Accounts& CurrentAccounts() {
  if (accounts.file == LocalServices::AccountsFile) return accounts;
  accounts = {{}, LocalServices::AccountsFile};
  const std::optional<std::string> text = accounts.file->empty() ? std::nullopt : Files::Read(*accounts.file);
  if (!text) return accounts;
  const std::string name = accounts.file->filename().string();
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  const Checksum::Verdict verdict = Checksum::CheckBeside(*accounts.file, *text);
  if (!json.is_object() || verdict == Checksum::Verdict::Differs) {
    Log::Warning("The local accounts in {} are damaged; devices get new ones", name);
    return accounts;
  }
  if (verdict == Checksum::Verdict::Damaged)
    Log::Warning("The checksum beside {} is damaged; it is read without it", name);
  for (const auto& [device, token] : json.items()) {
    if (token.is_string()) accounts.tokens[device] = token.get<std::string>();
  }
  return accounts;
}

HttpResponse Json(int status, const nlohmann::ordered_json& body) {
  HttpResponse response;
  response.Status = status;
  response.Body = JsonText(body);
  response.Headers = {{"Content-Type", "application/json"}};
  return response;
}

HttpResponse Text(int status, std::string body, std::string type = "text/plain; charset=utf-8") {
  HttpResponse response;
  response.Status = status;
  response.Body = std::move(body);
  response.Headers = {{"Content-Type", std::move(type)}};
  return response;
}

/// Now as an ISO 8601 text in UTC, which orders as the time does.
std::string NowIso() {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", now);
}

std::string PathOnly(const std::string& path) { return path.substr(0, path.find('?')); }

/// The page for parents, block by block: its tag, the key of its text and the text where the game gives none.
struct PageBlock {
  const char* tag;
  const char* key;
  const char* english;
};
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

}  // namespace

// Random, so that nothing that is known of the device, such as its id, gives the token away.
std::string LocalServices::TokenForDevice(const std::string& deviceId) {
  const std::scoped_lock lock(mutex);
  Accounts& known = CurrentAccounts();
  if (const auto found = known.tokens.find(deviceId); found != known.tokens.end()) return found->second;
  const std::string token = RandomHex(kTokenBytes);
  known.tokens[deviceId] = token;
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

bool LocalServices::IsKnownToken(const std::string& token) {
  const std::scoped_lock lock(mutex);
  for (const auto& [device, known] : CurrentAccounts().tokens) {
    if (!token.empty() && known == token) return true;
  }
  return false;
}

void LocalServices::SetGiftSchedule(List<ScheduledGift> gifts) {
  const std::scoped_lock lock(mutex);
  schedule = std::move(gifts);
}

void LocalServices::SetVersionScenario(VersionScenario scenario) {
  const std::scoped_lock lock(mutex);
  versionScenario = scenario;
}

void LocalServices::ForgetGifts() {
  const std::scoped_lock lock(mutex);
  unlocked.clear();
  versionScenario = {};
}

void LocalServices::SetFault(const std::string& service, Fault fault) {
  const std::scoped_lock lock(mutex);
  faults[service] = fault;
}

void LocalServices::ClearFaults() {
  const std::scoped_lock lock(mutex);
  faults.clear();
  counts.clear();
}

int LocalServices::RequestCount(const std::string& service, const std::string& path) {
  const std::scoped_lock lock(mutex);
  const auto found = counts.find(service + PathOnly(path));
  return found == counts.end() ? 0 : found->second;
}

LocalServices::Fault LocalServices::TakeFault(const std::string& service) {
  const std::scoped_lock lock(mutex);
  for (auto& [prefix, fault] : faults) {
    if (!service.starts_with(prefix) || fault == Fault::None) continue;
    const Fault taken = fault;
    if (fault == Fault::UnauthorizedOnce) fault = Fault::None;
    return taken;
  }
  return Fault::None;
}

HttpResponse LocalServices::Answer(const std::string& service, const std::string& method, const std::string& path,
                                   const HttpHeaders& headers, const std::string& body) {
  {
    const std::scoped_lock lock(mutex);
    ++counts[service + PathOnly(path)];
  }
  switch (TakeFault(service)) {
    case Fault::None:
    case Fault::Late:  // The caller delays; the answer itself is good.
      break;
    case Fault::UnauthorizedOnce: return Json(401, {{"message", "Unauthorized"}});
    case Fault::ServerError: return Json(500, {{"code", 500}, {"message", "Internal error"}});
    case Fault::Empty: return Text(200, "", "application/json");
    case Fault::Broken: return Text(200, "{\"token\": \"unfinished", "application/json");
    case Fault::Unreachable: return HttpResponse{};
  }
  if (service == "game") return GameServer(method, path, headers, body);
  if (service.starts_with("probe")) return Text(200, "<!doctype html><title>ok</title>", "text/html");
  if (service == "promo") return CrossPromotion(path, body);
  if (service == "parents") return ForParentsPage();
  return Json(404, {{"message", "No such service"}});
}

HttpResponse LocalServices::GameServer(const std::string& method, const std::string& path, const HttpHeaders& headers,
                                       const std::string& body) {
  const std::string endpoint = PathOnly(path);
  if (endpoint == "/accounts") {
    if (method != "POST") return Json(405, {{"message", "POST an account"}});
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("deviceId") || !json["deviceId"].is_string() ||
        json["deviceId"].get<std::string>().empty()) {
      return Json(400, {{"message", "deviceId is missing"}});
    }
    const std::string deviceId = json["deviceId"].get<std::string>();
    return Json(200, {{"token", TokenForDevice(deviceId)}});
  }
  if (endpoint == "/version") return Version(body);
  // Everything else is for a known account only.
  const std::optional<std::string> authorization = FindHeader(headers, "Authorization");
  if (!authorization || !authorization->starts_with("Bearer ") || !IsKnownToken(authorization->substr(7)))
    return Json(401, {{"message", "Unauthorized"}});
  if (endpoint == "/gifts") return Gifts(authorization->substr(7), method, body);
  return Json(404, {{"message", "No such endpoint " + endpoint}});
}

HttpResponse LocalServices::Gifts(const std::string& token, const std::string& method, const std::string& body) {
  List<std::string> reported;
  if (method == "POST") {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("gifts") || !json["gifts"].is_array())
      return Json(400, {{"message", "gifts is missing"}});
    for (const auto& id : json["gifts"]) {
      if (!id.is_string() || id.get<std::string>().empty()) return Json(400, {{"message", "a gift id is no text"}});
      reported.Add(id.get<std::string>());
    }
  }
  const std::string now = NowIso();
  const std::scoped_lock lock(mutex);
  // Reported ids are marked first, unknown ones too, each once, so that the answer lists every one of them.
  List<std::string>& known = unlocked[token];
  for (const std::string& id : reported) {
    if (!known.Contains(id)) known.Add(id);
  }
  const auto record = [](const ScheduledGift& gift) {
    return nlohmann::ordered_json{{"giftId", gift.GiftId},
                                  {"startDate", gift.StartDate},
                                  {"endDate", gift.EndDate},
                                  {"requiredVersion", gift.RequiredVersion}};
  };
  nlohmann::ordered_json unlockable = nlohmann::ordered_json::array();
  nlohmann::ordered_json unlockedGifts = nlohmann::ordered_json::array();
  List<std::string> offered;
  for (const ScheduledGift& gift : schedule) {
    if (known.Contains(gift.GiftId) || offered.Contains(gift.GiftId)) continue;
    if (gift.StartDate <= now && now < gift.EndDate) {
      unlockable.push_back(record(gift));
      offered.Add(gift.GiftId);
    }
  }
  for (const std::string& id : known) {
    const ScheduledGift* scheduled = nullptr;
    for (const ScheduledGift& gift : schedule) {
      if (gift.GiftId == id) scheduled = &gift;
    }
    unlockedGifts.push_back(record(scheduled ? *scheduled : ScheduledGift{id, now, now, 0}));
  }
  return Json(200, {{"unlockableGifts", unlockable}, {"unlockedGifts", unlockedGifts}});
}

HttpResponse LocalServices::Version(const std::string& body) {
  const auto json = nlohmann::json::parse(body, nullptr, false);
  for (const char* key : {"platform", "version", "os", "osVersion"}) {
    if (!json.is_object() || !json.contains(key)) return Json(400, {{"message", fmt::format("{} is missing", key)}});
  }
  const std::scoped_lock lock(mutex);
  return Json(200, {{"updateExists", versionScenario.UpdateExists},
                    {"lockApp", versionScenario.LockApp},
                    {"lockStore", versionScenario.LockStore}});
}

HttpResponse LocalServices::CrossPromotion(const std::string& path, const std::string& /*body*/) {
  const std::string endpoint = PathOnly(path);
  if (endpoint == "/api/appList") {
    return Json(200, nlohmann::ordered_json::array({{{"bundle_id", "com.kivovorn.dollhouse"},
                                                     {"name", "Kivo Dollhouse"},
                                                     {"installed", true},
                                                     {"url_scheme", "com.kivovorn.dollhouse"},
                                                     {"company_name", "Kivovorn"}}}));
  }
  // No promotion to show: an answer without addresses, which leaves the promo tile off.
  if (endpoint == "/api/titleTile") return Json(200, nlohmann::ordered_json::object());
  return Json(404, {{"message", "No such endpoint " + endpoint}});
}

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
    if (item != inList) html += item ? "<ul>\n" : "</ul>\n";
    inList = item;
    html += fmt::format("<{0}>{1}</{0}>\n", block.tag, text(block));
  }
  if (inList) html += "</ul>\n";
  html += "</body></html>\n";
  return Text(200, html, "text/html; charset=utf-8");
}

namespace {

List<std::string>& InstalledAddresses() { return installed; }

void Route(const std::string& address, const std::string& service) {
  if (address.empty()) return;
  LocalRoutes::Serve(address, [address, service](const HttpRequest& request) {
    const std::string path = request.Url.substr(std::min(address.size(), request.Url.size()));
    return LocalServices::Answer(service, request.Body ? "POST" : "GET", path, request.Headers,
                                 request.Body.value_or(""));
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
  Uninstall();
  AccountsFile = Paths::Data() / kAccountsFile;
  // Read afresh now, so that damage is told at the start.
  {
    const std::scoped_lock lock(mutex);
    accounts = {};
  }
  IsKnownToken("");
  if (!settings.LocalServices) return;
  Route(settings.GameServer, "game");
  Route(settings.GameServerStaging, "game");
  for (int i = 0; i < settings.Probes.Count(); ++i) Route(settings.Probes[i], "probe" + std::to_string(i + 1));
  Route(Origin(settings.CrossPromotion), "promo");
  Route(settings.ForParents, "parents");
}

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
