#pragma once

#include <memory>

#include "engine/scene/behaviour.h"
#include "online/server/kivo_server_api.h"
#include "qa/log/log_handler.h"
#include "qa/log/log_trail.h"

namespace kivo {

class DistrictHub;
class VersionStateManager;

/// Owns the services that last for the whole run.
class GameManager {
 public:
  /// Builds it on the first call.
  static GameManager& GetSharedInstance();
  static void ForceInit() { GetSharedInstance(); }

  /// The game's server client; none before the manager was built, and asking does not build it.
  static KivoServerAPI* GetServerAPI();
  /// The districts of the globe, in map order; asking builds the manager.
  static Ref<DistrictHub> GetDistrictHub();
  /// The version check that everyone shares; asking builds the manager.
  static VersionStateManager* GetVersionStateManager();

 private:
  GameManager();
  ~GameManager();

  void CreateServices();

  LogHandler logHandler;
  KivoServerAPI serverAPI;
  std::unique_ptr<VersionStateManager> versionStateManager_;
  LogTrail logTrail;
  Ref<DistrictHub> districtHub;
};

/// For scenes that can be opened without passing the intro.
class GameManagerInstantiator : public Behaviour {
 protected:
  void Awake() override { GameManager::ForceInit(); }
};

}  // namespace kivo
