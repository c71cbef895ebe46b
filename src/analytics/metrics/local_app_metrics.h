#pragma once

#include <chrono>
#include <string>

#include "core/app/singleton.h"

namespace kivo {

/// Counts on the device how often the game was started and played and where the player went, so that first-time
/// help shows only to newcomers. Nothing of it leaves the device.
class LocalAppMetrics : public Singleton<LocalAppMetrics> {
 public:
  static constexpr double PauseDurationForNewSession = 900.0;
  /// The scene whose loads tell that the map was visited: the title the start screen loads it by.
  static constexpr const char* kMapSceneName = "GlobalMap";
  /// The start screen's title when the build names none.
  static constexpr const char* kStartSceneName = "MegaStart";

  /// Counts an app start; once per run, before the first scene loads.
  static void Init();
  void IncrementSceneLoadCount(const std::string& sceneName);

  static int AppStartCount();
  static void SetAppStartCount(int value);
  static int SessionCount();
  static void SetSessionCount(int value);
  static int LocationLoadCount();
  static void SetLocationLoadCount(int value);
  static bool HasReturnedToStartScreen();
  static int GetSceneLoadCount(const std::string& sceneName);
  static void SetSceneLoadCount(const std::string& sceneName, int value);

 protected:
  void OnPause(bool paused) override;

 private:
  std::chrono::system_clock::time_point _timePaused = std::chrono::system_clock::time_point::min();
};

}  // namespace kivo
