#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

/// Owns the services that last for the whole run.
class GameManager {
 public:
  /// Builds it on the first call.
  static GameManager& GetSharedInstance();
  static void ForceInit() { GetSharedInstance(); }

  // TODO(KivoServerAPI): GetServerAPI(), which does not build the instance.
  // TODO(DistrictHub): GetDistrictHub(), which does.

 private:
  GameManager() = default;

  void CreateServices();
};

/// For scenes that can be opened without passing the intro.
class GameManagerInstantiator : public Behaviour {
 protected:
  void Awake() override { GameManager::ForceInit(); }
};

}  // namespace kivo
