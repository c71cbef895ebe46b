/*
 * Reads the service addresses and the local services flag from a settings text and keeps one
 * shared copy for the program. The first request for the current settings loads the file, and
 * later ones get the held copy until a reload replaces it. Parsing starts from the built-in
 * defaults and overwrites only what the lines name, so a partial file still gives complete
 * settings.
 */
#include "host/services/service_settings.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"

namespace kivo {

namespace {

constexpr const char* kFileName = "services.conf";

/// The settings that are texts, under their keys; the probes and the flag have rules of their own.
constexpr std::pair<std::string_view, std::string ServiceSettings::*> kTexts[] = {
    {"game_server", &ServiceSettings::GameServer},
    {"game_server_staging", &ServiceSettings::GameServerStaging},
    {"cross_promotion", &ServiceSettings::CrossPromotion},
    {"for_parents", &ServiceSettings::ForParents},
    {"save_server", &ServiceSettings::SaveServer},
    {"save_server_local", &ServiceSettings::SaveServerLocal},
    {"analytics_token_debug", &ServiceSettings::AnalyticsTokenDebug},
    {"analytics_token_release", &ServiceSettings::AnalyticsTokenRelease}};

std::optional<ServiceSettings>& Held() {
  static std::optional<ServiceSettings> held;
  return held;
}

// An unknown word gives nothing rather than false, so the caller can keep the value it already
// has.
std::optional<bool> ParseBool(std::string_view value) {
  const std::string lower = ToLower(value);
  if (lower == "true" || lower == "yes" || lower == "on" || lower == "1") return true;
  if (lower == "false" || lower == "no" || lower == "off" || lower == "0") return false;
  return std::nullopt;
}

}  // namespace

ServiceSettings ServiceSettings::Parse(std::string_view text) {
  ServiceSettings settings;
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack a newline; start then becomes size + 1, which ends the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // The cut comes before the split, so a value cannot contain a #.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      Log::Warning("{} line {}: expected key = value", kFileName, number);
      continue;
    }
    const std::string key(Trim(line.substr(0, equals)));
    // Only the first = splits: "a=b=c" gives the value "b=c". An empty value still replaces the
    // default, and the last of several lines with one key wins.
    const std::string value(Trim(line.substr(equals + 1)));
    const auto text = std::ranges::find_if(kTexts, [&](const auto& entry) { return entry.first == key; });
    if (text != std::end(kTexts)) {
      settings.*text->second = value;
    } else if (key == "probe_1" || key == "probe_2" || key == "probe_3") {
      // The key's last character gives the index: for probe_3, '3' - '1' is 2.
      settings.Probes[key.back() - '1'] = value;
    } else if (key == "local_services") {
      if (const auto flag = ParseBool(value)) {
        settings.LocalServices = *flag;
      } else {
        Log::Warning("{} line {}: local_services is true or false, not {}", kFileName, number, value);
      }
    } else {
      Log::Warning("{} line {}: unknown key {}", kFileName, number, key);
    }
  }
  return settings;
}

const ServiceSettings& ServiceSettings::Current() {
  if (!Held()) Reload();
  return *Held();
}

void ServiceSettings::Reload() {
  const std::optional<std::string> text = Files::Read(Paths::Config() / kFileName);
  // Without a text the defaults replace whatever was held before.
  Held() = text ? Parse(*text) : ServiceSettings();
}

}  // namespace kivo
