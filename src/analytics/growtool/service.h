#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "analytics/growtool/controller.h"
#include "analytics/growtool/native.h"
#include "engine/scene/behaviour.h"
#include "engine/web/http.h"

namespace kivo::KivoGrowTool {

enum class ServiceState : int32_t { Unknown = 0, Loading = 1, Complete = 2, Error = 3 };

/// The tool's versions, oldest first.
struct Version {
  static inline const List<std::array<int, 3>> History{{1, 0, 0}, {2, 0, 1}, {2, 1, 0}, {2, 2, 0}, {2, 2, 1},
                                                       {2, 2, 2}, {2, 2, 3}, {2, 2, 4}, {2, 2, 5}};
  static std::string Current();
};

/// The cross-promotion service's names: "TotalMemory" is "total_memory" there.
struct ServiceUtils {
  static std::string PascalToUnderscoreCase(std::string_view words);
  static std::string UnderscoreWordsToPascalCase(std::string_view text);
  static std::string SingleWordToPascalCase(std::string_view word);
};

/// Where the local test service is: a stored address, else the staging one.
struct ServiceDebug {
  static constexpr const char* kBaseUrlKey = "KivoGrowToolBaseUrl";
  static std::string BaseUrl();
  static void SetBaseUrl(const std::string& url);
};

/// What the service's configuration lists: the other apps.
struct ServiceConfigData {
  List<App> Apps;
};

/// The picture and page of a promotion, and the campaign it belongs to.
struct ServicePromoData {
  std::string ImageUrl;
  std::string PageUrl;
  std::optional<std::string> CampaignId;
  std::optional<std::string> CampaignName;
  std::optional<std::string> PromoId;
};

/// Authored in the editor; the running game reads none of it.
class ServiceOptions : public Behaviour {
 public:
  KivoGrowTool::ServiceMode Mode = KivoGrowTool::ServiceMode::Local;
};

/// Asks the maker's cross-promotion service which of its other apps the promo tile shows: first the list of apps,
/// then, with what is installed and facts about the device, the promotion.
class Service : public Behaviour {
 public:
  using ServiceCallback = Event<Ref<Service>>;
  static constexpr const char* CompanyNameKivoVorn = "Kivo Vorn";

  ServiceCallback OnComplete;
  ServiceCallback OnError;
  std::shared_ptr<ServiceConfigData> ConfigData;
  std::shared_ptr<ServicePromoData> PromoData;
  std::optional<std::string> Error;
  ServiceState State = ServiceState::Unknown;
  float Timestamp = 0;

  bool IsLoaded() const { return State == ServiceState::Complete || State == ServiceState::Error; }
  KivoGrowTool::ServiceMode Mode() const;
  /// None without a mode.
  std::optional<std::string> BaseUrl() const;
  std::optional<std::string> ConfigUrl() const;
  std::optional<std::string> PromoUrl() const;
  /// The shipped assets, for addresses that a local test service gives.
  static std::string StreamingAssetsPath();

  void Load();
  void Clear();

  /// The bodies of the two requests.
  static std::string ConfigRequestBody();
  std::string PromoRequestBody() const;
  /// Raise with the reason when the answer cannot be read.
  static ServiceConfigData ParseConfigData(const std::string& text);
  static ServicePromoData ParsePromoData(const std::string& text);
  /// The address's "%streamingAssetsPath%" replaced by the shipped assets' folder.
  static std::string WithStreamingAssets(std::string url);
  /// As the service names its members.
  static EventProperties PromoDataAsProperties(const ServicePromoData& data);

 private:
  Routine LoadAsync();
  Routine LoadConfigDataAsync();
  Routine LoadPromoDataAsync();
  static std::string FailureText(const char* what, const char* arrow, const HttpResponse& response);
};

}  // namespace kivo::KivoGrowTool
