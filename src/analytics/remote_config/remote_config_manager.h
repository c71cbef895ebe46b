#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/growtool/analytics_value.h"
#include "core/app/singleton.h"
#include "core/platform/product_info.h"
#include "engine/base/log.h"

namespace kivo {

/// What `OnRemoteConfigRefreshed` calls: it hears every refresh of the remote settings.
class RemoteConfigRefreshed {
 public:
  virtual ~RemoteConfigRefreshed() = default;
  /// With the new map.
  virtual void OnRemoteConfigRefreshed(const KivoGrowTool::EventProperties& values) = 0;
};

/// The feature switches that the maker sets without a new build: the host's remote settings (the product's defaults
/// under a local file on this computer), refreshed at every scene load and answered by typed lookups. Testers can put
/// the product's own list in their place, with overrides of their own.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
 public:
  using Configs = KivoGrowTool::EventProperties;

  /// Takes the map anew and tells every listener.
  void Refresh();
  static Configs GetRemoteConfigs();
  static void SetToMockupMode(bool value, bool refresh);
  static bool IsMockupMode() { return isMockupMode; }
  /// Whether the device's region is "CN", asked anew each time.
  static bool IsChineseDevice();

  /// True when a value of type `T` is stored under `key`; otherwise `value` is `T`'s default and the miss is logged.
  template <class T>
  bool TryGetValue(const std::string& key, T& value);

  /// The listener hears every refresh after those added before it, while it lives, until it is removed. Added with
  /// `until`, it is removed when that ends for good, as a component's `Subscribed` does when it is destroyed, unless
  /// the manager has gone first. Safe against registration from several threads at once: the list is swapped in
  /// whole.
  void AddRefreshedListener(RemoteConfigRefreshed* listener);
  void AddRefreshedListener(RemoteConfigRefreshed* listener, Subscriptions& until) {
    until.JoinThroughForLife<RemoteConfigManager, RemoteConfigRefreshed, &RemoteConfigManager::AddRefreshedListener,
                             &RemoteConfigManager::RemoveRefreshedListener>(*this, listener);
  }
  void RemoveRefreshedListener(RemoteConfigRefreshed* listener);

  const std::optional<Configs>& StateDictionary() const { return stateDictionary; }
  /// The device's local time, for the regional rule; tests may set another.
  static inline std::function<std::chrono::system_clock::time_point()> Now = [] {
    return std::chrono::system_clock::now();
  };

 protected:
  void Awake() override;

 private:
  using Listeners = List<Ref<RemoteConfigRefreshed>>;
  /// The regional rule's answer for a boolean key, or none.
  static std::optional<bool> RegionalAnswer(const std::string& key);
  void Raise(const Configs& configs);

  std::optional<Configs> stateDictionary;
  std::atomic<std::shared_ptr<const Listeners>> OnRemoteConfigRefreshed{std::make_shared<const Listeners>()};
  static inline bool isMockupMode = false;
};

/// The product's own list of remote settings with their defaults, each overridable in the stored settings: what
/// testers see in place of the host's settings.
class MockupRemoteConfigs {
 public:
  static constexpr const char* PLAYER_PREFS_EDITOR_CONFIG_PREFIX = "faked_remote_configs_";
  static constexpr const char* TARGET_PRODUCT_DISPLAY_NAME = "Kivo Dollhouse";

  static RemoteConfigManager::Configs GetRemoteConfigs();
  static void RefreshConfigValue(const std::string& key, const KivoGrowTool::AnalyticsValue& value);
  static void ResetToDefaults();
  static Ref<ProductInfo> GetTargetProductInfo();
  /// A default or override as its type gives it; a number reads with a decimal point in every locale.
  static KivoGrowTool::AnalyticsValue Convert(const ProductInfo::KivoRemoteConfig& config, const std::string& text);

 private:
  static inline std::optional<RemoteConfigManager::Configs> mockupConfigs;
};

/// The A/B version that a tester chose, A to Z; kept in the stored settings.
class ABTesting {
 public:
  enum class Version { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z };
  static constexpr const char* kStoredKey = "active_ab_test_version";

  static Version ActiveVersion();
  static void SetActiveVersion(Version version);
  /// Forgets the version read, as a new run would.
  static void Unload() { activeVersion.reset(); }

 private:
  static inline std::optional<Version> activeVersion;
};

/// The name of a value's type, as the lookups' errors give it.
template <class T>
constexpr const char* RemoteConfigTypeName() {
  if constexpr (std::is_same_v<T, bool>) return "Boolean";
  if constexpr (std::is_same_v<T, int64_t>) return "Int64";
  if constexpr (std::is_same_v<T, double>) return "Double";
  if constexpr (std::is_same_v<T, std::string>) return "String";
  return "Object";
}

template <class T>
bool RemoteConfigManager::TryGetValue(const std::string& key, T& value) {
  if (!stateDictionary) Refresh();
  if constexpr (std::is_same_v<T, bool>) {
    if (IsChineseDevice()) {
      if (const std::optional<bool> answer = RegionalAnswer(key)) {
        value = *answer;
        return true;
      }
    }
  }
  const KivoGrowTool::AnalyticsValue* stored = stateDictionary->Find(key);
  if (!stored) {
    value = T();
    Log::Error("Could not find remote config setup for key: {}", key);
    return false;
  }
  if (const T* typed = std::get_if<T>(stored)) {
    value = *typed;
    return true;
  }
  value = T();
  Log::Error("Trying to fetch remote config of faulty type: {} for key: {}", RemoteConfigTypeName<T>(), key);
  return false;
}

}  // namespace kivo
