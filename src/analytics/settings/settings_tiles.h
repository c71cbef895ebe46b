#pragma once

#include <optional>
#include <string>

#include "engine/scene/behaviour.h"

namespace kivo::KivoGrowTool {

/// The host's settings tile over the start screen.
class Settings : public Behaviour {
 public:
  void TurnContentOn(bool animated);
  void TurnContentOff(bool animated);
  void Clear() { StopAllRoutines(); }
};

/// The host's for-parents tile over the start screen, which stays away while a grown-up switched it off.
class Parents : public Behaviour {
 public:
  static constexpr const char* ParentsPrefsKey = "parents_enabled";

  std::optional<std::string> Error;

  static bool ForParentsEnabled();
  void TurnContentOn(bool animated);
  void TurnContentOff(bool animated);
  void Clear();
  std::optional<std::string> ImageUrl() const;
  void Load() {}
};

/// Authored in the editor; the running game reads none of it.
class ParentsOptions : public Behaviour {
 public:
  bool IsEnabled = true;
  std::string AppUrl;
  std::string BrowserUrl;
};

}  // namespace kivo::KivoGrowTool
