#pragma once

#include <string>

#include "engine/base/list.h"

namespace kivo {

/// Every address that the game may talk to, read from one file, "services.conf" in the settings folder
/// (docs/services.md). By default each is served inside the program, so nothing leaves the device.
struct ServiceSettings {
  std::string GameServer = "https://game.kivo-dollhouse.invalid/api";
  std::string GameServerStaging = "https://staging.kivo-dollhouse.invalid/api";
  List<std::string> Probes = {"https://probe-a.kivo-dollhouse.invalid/", "https://probe-b.kivo-dollhouse.invalid/",
                              "https://probe-c.kivo-dollhouse.invalid/"};
  std::string CrossPromotion = "https://promo.kivo-dollhouse.invalid";
  std::string ForParents = "https://kivo-dollhouse.invalid/for-parents/";
  /// The testers' save servers: the one of the build network and the one on this computer.
  std::string SaveServer = "http://saves.kivo-dollhouse.invalid:3000";
  std::string SaveServerLocal = "http://localhost:3000";
  /// Answer the addresses above inside the program.
  bool LocalServices = true;
  /// The analytics projects of debug and release builds.
  std::string AnalyticsTokenDebug = "4f7a1e9d3b6c8052a7e4d19f3c6b0e82";
  std::string AnalyticsTokenRelease = "9e2d6b4a8f1c7e305d9a2b6f4e8c1a73";

  /// The settings in force: the file's, over the defaults. Read once.
  static const ServiceSettings& Current();
  /// Reads the file again; for tests.
  static void Reload();
  /// "key = value" lines; "#" starts a comment. Unknown keys and bad lines are warned about and skipped.
  static ServiceSettings Parse(std::string_view text);
};

}  // namespace kivo
