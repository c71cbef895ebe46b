/*
 * Holds the current map of remote settings and passes each new one to the listeners. A refresh
 * runs when the manager awakes and after each scene load, and takes the map from the host or, in
 * mockup mode, from the testers' list. That list is built once from the product's defaults and the
 * stored overrides, then cached; a change to it reaches the manager's map only with the next
 * refresh. The A/B version is cached in the same way over its stored number.
 */
#include "analytics/remote_config/remote_config_manager.h"

#include <ctime>

#include "analytics/growtool/facade.h"
#include "core/platform/platform_util.h"
#include "engine/base/strings.h"
#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/storage/settings.h"
#include "host/host.h"

namespace kivo {

REGISTER_COMPONENT(RemoteConfigManager, Behaviour);
REGISTER_MADE_BY_CODE(RemoteConfigManager);

namespace {

constexpr const char* kChineseNewYearKey = "CHINESE_NEW_YEAR";
constexpr const char* kChineseRegion = "CN";

/// A value as the stored settings keep it.
std::string ValueText(const KivoGrowTool::AnalyticsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* integer = std::get_if<int64_t>(&value)) return std::to_string(*integer);
  // `fmt` writes the shortest text that reads back as the same number, with a point in every
  // locale: 0.5 gives "0.5". `Convert` relies on that form when it reads the override again.
  if (const auto* number = std::get_if<double>(&value)) return fmt::format("{}", *number);
  return Join(std::get<List<std::string>>(value), ",");
}

/// Seconds since 1970 of a local date and time.
time_t LocalTime(int year, int month, int day) {
  // `tm` counts months from 0 and years from 1900, so month 2 of 2020 is stored as 1 and 120. The
  // -1 leaves it to `mktime` to find out whether summer time applies.
  std::tm moment{.tm_mday = day, .tm_mon = month - 1, .tm_year = year - 1900, .tm_isdst = -1};
  return std::mktime(&moment);
}

}  // namespace

void RemoteConfigManager::Awake() {
  Refresh();
  Subscribed.To(Scenes::OnLoaded, this, [this](const std::string&) { Refresh(); });
}

void RemoteConfigManager::Refresh() {
  // Stored before the listeners are told, so a listener that looks up a value during the call gets
  // the new one.
  stateDictionary = GetRemoteConfigs();
  Raise(*stateDictionary);
}

RemoteConfigManager::Configs RemoteConfigManager::GetRemoteConfigs() {
  return isMockupMode ? MockupRemoteConfigs::GetRemoteConfigs() : KivoGrowTool::Facade::GetRemoteConfigs();
}

void RemoteConfigManager::SetToMockupMode(bool value, bool refresh) {
  isMockupMode = value;
  // Without a refresh the manager keeps the map of the former source until the next scene load.
  if (!refresh) return;
  if (const Ref<RemoteConfigManager> manager = I()) manager->Refresh();
}

bool RemoteConfigManager::IsChineseDevice() { return Host::Get().getCountry() == kChineseRegion; }

std::optional<bool> RemoteConfigManager::RegionalAnswer(const std::string& key) {
  // No answer means no rule for this key, and the lookup goes on to the map. An answer takes
  // precedence over whatever the map holds.
  if (key != kChineseNewYearKey) return std::nullopt;
  const time_t now = std::chrono::system_clock::to_time_t(Now());
  // Both ends are local midnights and excluded, so the last second that counts is 23:59:59 on 3
  // February.
  return now > LocalTime(2020, 1, 21) && now < LocalTime(2020, 2, 4);
}

void RemoteConfigManager::AddRefreshedListener(RemoteConfigRefreshed* listener) {
  std::shared_ptr<const Listeners> current = OnRemoteConfigRefreshed.load();
  std::shared_ptr<const Listeners> next;
  do {
    auto combined = std::make_shared<Listeners>(*current);
    combined->Add(listener);
    next = std::move(combined);
  } while (!OnRemoteConfigRefreshed.compare_exchange_weak(current, next));
}

void RemoteConfigManager::RemoveRefreshedListener(RemoteConfigRefreshed* listener) {
  std::shared_ptr<const Listeners> current = OnRemoteConfigRefreshed.load();
  std::shared_ptr<const Listeners> next;
  do {
    // Works on a copy, as a published list is never changed: a `Raise` under way may still be
    // walking it.
    auto remaining = std::make_shared<Listeners>(*current);
    remaining->Remove(listener);
    next = std::move(remaining);
  } while (!OnRemoteConfigRefreshed.compare_exchange_weak(current, next));
}

void RemoteConfigManager::Raise(const Configs& configs) {
  // The pointer keeps this list alive for the whole round. A listener added or removed by
  // another's call counts from the next refresh on.
  const std::shared_ptr<const Listeners> listeners = OnRemoteConfigRefreshed.load();
  for (const Ref<RemoteConfigRefreshed>& listener : *listeners) {
    if (listener) listener->OnRemoteConfigRefreshed(configs);
  }
}

// The testers' list.

Ref<ProductInfo> MockupRemoteConfigs::GetTargetProductInfo() {
  const Ref<ProductInfo> active = PlatformUtil::GetActiveProductInfo(Host::Get().getAppBundleId());
  if (!active) return nullptr;
  // The wanted product may be a neighbour of the active one, so all product components on the same
  // object are searched by display name.
  for (const Ref<ProductInfo>& product : active->GetObject()->GetComponents<ProductInfo>()) {
    if (product->DisplayName == TARGET_PRODUCT_DISPLAY_NAME) return product;
  }
  return nullptr;
}

KivoGrowTool::AnalyticsValue MockupRemoteConfigs::Convert(const ProductInfo::KivoRemoteConfig& config,
                                                          const std::string& text) {
  switch (config.Type) {
    case ProductInfo::KivoConfigType::String: return text;
    case ProductInfo::KivoConfigType::Number: {
      // With a decimal point whatever the device's locale, so that "0.5" is a half everywhere.
      const std::optional<double> number = ParseNumber(Trim(text));
      if (!number) throw std::invalid_argument("The remote setting " + config.Key + " is no number: " + text);
      // The detour through float rounds the value: "0.1" becomes about 0.100000001, so compare it
      // with a tolerance, not with 0.1 itself.
      return static_cast<double>(static_cast<float>(*number));
    }
    case ProductInfo::KivoConfigType::Boolean: {
      const std::string lower = ToLower(Trim(text));
      if (lower == "true") return true;
      if (lower == "false") return false;
      const std::optional<long long> integer = ParseInteger(Trim(text));
      // Besides "true" in any case, only the integer 1 is true; "2" or "yes" reads as false
      // without an error.
      return integer && *integer == 1;
    }
  }
  throw std::out_of_range("The remote setting " + config.Key + " has a type outside String, Boolean and Number");
}

RemoteConfigManager::Configs MockupRemoteConfigs::GetRemoteConfigs() {
  if (mockupConfigs) return *mockupConfigs;
  RemoteConfigManager::Configs configs;
  if (const Ref<ProductInfo> product = GetTargetProductInfo()) {
    for (const ProductInfo::KivoRemoteConfig& config : product->RemoteConfig) {
      const std::string text = Settings::GetString(PLAYER_PREFS_EDITOR_CONFIG_PREFIX + config.Key, config.DefaultValue);
      configs[config.Key] = Convert(config, text);
    }
  }
  // Cached only when the whole list has been converted. If `Convert` throws, the cache stays empty
  // and the next call starts over.
  mockupConfigs = configs;
  return configs;
}

void MockupRemoteConfigs::RefreshConfigValue(const std::string& key, const KivoGrowTool::AnalyticsValue& value) {
  // Fills the cache first, since the next line writes into it. The stored text then carries the
  // override into later runs.
  if (!mockupConfigs) GetRemoteConfigs();
  (*mockupConfigs)[key] = value;
  Settings::SetString(PLAYER_PREFS_EDITOR_CONFIG_PREFIX + key, ValueText(value));
}

void MockupRemoteConfigs::ResetToDefaults() {
  if (const Ref<ProductInfo> product = GetTargetProductInfo()) {
    for (const ProductInfo::KivoRemoteConfig& config : product->RemoteConfig) {
      const std::string key = PLAYER_PREFS_EDITOR_CONFIG_PREFIX + config.Key;
      if (Settings::HasKey(key)) Settings::DeleteKey(key);
    }
  }
  // Makes the next read build the list anew from the defaults.
  mockupConfigs.reset();
}

// The A/B version.

ABTesting::Version ABTesting::ActiveVersion() {
  if (!activeVersion) {
    // With nothing stored the number is 0, which is A. Z is 25, so 26 already counts as damaged.
    const int stored = Settings::GetInt(kStoredKey, 0);
    // A damaged number reads as A, so that the testers' counter, the only one to correct it, still works.
    activeVersion = stored >= 0 && stored <= static_cast<int>(Version::Z) ? static_cast<Version>(stored) : Version::A;
  }
  return *activeVersion;
}

void ABTesting::SetActiveVersion(Version version) {
  activeVersion = version;
  Settings::SetInt(kStoredKey, static_cast<int>(version));
}

}  // namespace kivo
