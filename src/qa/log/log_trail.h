#pragma once

#include <array>
#include <string>

#include "engine/scene/game_object.h"

namespace kivo {

/// Remembers where the player went and what she touched last, so that a fault report says what led up to it.
class LogTrail {
 public:
  static constexpr int kSlots = 5;

  /// Listens to every pick in every scene.
  void Init();

  static void AddLastSceneLoaded(const std::string& scene);
  static void AddLastObjectPicked(Ref<GameObject> object);

  static std::string GenerateMessage();
  static std::string GetTimeSpent();
  static std::string GetLastScenesLoaded();
  static std::string GetLastObjectsTouched();
  static std::string GetMigrationInfo();

  /// Oldest first; empty slots are empty texts.
  static inline std::array<std::string, kSlots> FiveLastScenesLoaded;
  static inline std::array<std::string, kSlots> FiveLastPlaysetObjectsTouched;
};

}  // namespace kivo
