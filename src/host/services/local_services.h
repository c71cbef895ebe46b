#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/list.h"
#include "engine/storage/files.h"
#include "engine/web/http.h"
#include "host/services/service_settings.h"
#include "host/services/version_check_answer.h"

namespace kivo {

/// The services that stand in for the game's servers, so that the game plays whole without any network: accounts,
/// gifts on a schedule, the version check, the connectivity probes, the cross-promotion lists, the promotion's
/// settings, pictures and pages, the page for parents and the testers' save server. The same handlers answer inside
/// the program and, through kivo-server, over HTTP.
class LocalServices {
 public:
  /// How a test can make a service misbehave.
  enum class Fault {
    None,
    UnauthorizedOnce,  ///< 401 to the next request, then good answers.
    ServerError,       ///< 500 with a short error body.
    Late,              ///< Over HTTP the answer comes `LateSeconds` late; an answer in the program cannot wait.
    Empty,             ///< 200 with no body.
    Broken,            ///< 200 with text that is no JSON.
    Unreachable,       ///< No connection at all.
  };

  /// Routes the settings' addresses to the handlers below, unless the settings say to use the network.
  static void Install(const ServiceSettings& settings = ServiceSettings::Current());
  static void Uninstall();

  /// Answers one request; the path is the part after the service's address. `path` keeps its query. `base` is the
  /// service's address as the caller reached it, for the absolute addresses that some answers hold.
  static HttpResponse Answer(const std::string& service, const std::string& method, const std::string& path,
                             const HttpHeaders& headers, const std::string& body, const std::string& base = "");

  /// One gift that the game's server offers: from its start to its end, to versions from `RequiredVersion` on.
  /// Dates are ISO 8601 texts in UTC, such as "2026-12-24T00:00:00Z".
  struct ScheduledGift {
    std::string GiftId;
    std::string StartDate;
    std::string EndDate;
    int32_t RequiredVersion = 0;
  };
  /// The gifts that "/gifts" offers; by default the shipped schedule (`kScheduleResource` in the content folder).
  static void SetGiftSchedule(List<ScheduledGift> gifts);
  static List<ScheduledGift> GiftSchedule();
  /// Reads a schedule: a JSON array of {giftId, startDate, endDate, requiredVersion}; warns and skips bad entries.
  static List<ScheduledGift> ParseGiftSchedule(const std::string& text);
  static constexpr const char* kScheduleResource = "resources/gift_schedule.json";
  /// The answer of "/version".
  using VersionScenario = VersionCheckAnswer;
  static void SetVersionScenario(VersionScenario scenario);
  /// The gifts that each account has reported as unlocked, and the scenario, start afresh.
  static void ForgetGifts();

  /// Applies to every service whose name starts with `service` ("" for all): "game", "probe", "promo", "parents".
  static void SetFault(const std::string& service, Fault fault);
  static void ClearFaults();
  static inline float LateSeconds = 30;

  /// The token of the device's account, made at random for its first request. Inside the game the accounts are kept
  /// in the data folder, readable by the user alone; kivo-server keeps them while it runs.
  static std::string TokenForDevice(const std::string& deviceId);
  static bool IsKnownToken(const std::string& token);
  /// Where the accounts are kept; empty keeps them in memory.
  static inline Path AccountsFile;
  /// Where the gifts that each account reported are kept, and the testers' saves; empty keeps them in memory.
  static inline Path GiftsFile;
  static inline Path SavesFolder;
  /// The pictures that the promotion's service serves, under "/pictures/NAME.png": shipped rasters.
  static constexpr const char* kPictures[] = {"promo_button", "promo_tile"};
  /// How many requests each service answered; for tests.
  static int RequestCount(const std::string& service, const std::string& path);
  /// The fault to apply to the next request of a service (consumed when it is once-only).
  static Fault TakeFault(const std::string& service);

 private:
  static HttpResponse GameServer(const std::string& method, const std::string& path, const HttpHeaders& headers,
                                 const std::string& body);
  static HttpResponse Gifts(const std::string& token, const std::string& method, const std::string& body);
  static HttpResponse Version(const std::string& body);
  static HttpResponse CrossPromotion(const std::string& base, const std::string& path, const std::string& body);
  static HttpResponse ForParentsPage();
  static HttpResponse PromotionPage(const std::string& endpoint);
  static HttpResponse Saves(const std::string& method, const std::string& path, const std::string& body);
};

}  // namespace kivo
