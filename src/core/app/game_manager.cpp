/*
 * Builds the one GameManager on first request and hands out its services through static getters.
 * The getters for the district hub and the version check go through GetSharedInstance, so either
 * can set off the whole setup, while GetServerAPI looks at the built flag first and answers null
 * instead of building.
 */
#include "core/app/game_manager.h"

#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "navigation/map/district_hub.h"
#include "online/server/kivo_server_api.h"
#include "online/server/world_native.h"
#include "online/version/version_check.h"
#include "qa/log/log_handler.h"
#include "qa/log/log_trail.h"
#include "uikit/localisation/zell_locale_service.h"
#include "uikit/toolkit/kivo_ui_manager.h"

namespace kivo {

REGISTER_COMPONENT(GameManagerInstantiator, Behaviour);

namespace {

bool built = false;

}  // namespace

GameManager& GameManager::GetSharedInstance() {
  [[clang::no_destroy]] static GameManager instance;
  // Set first: a service that asks for the manager while it is being built gets it as far as it stands.
  if (!std::exchange(built, true)) instance.CreateServices();
  return instance;
}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

Ref<DistrictHub> GameManager::GetDistrictHub() { return GetSharedInstance().districtHub; }

VersionStateManager* GameManager::GetVersionStateManager() { return GetSharedInstance().versionStateManager_.get(); }

KivoServerAPI* GameManager::GetServerAPI() { return built ? &GetSharedInstance().serverAPI : nullptr; }

// Runs once. A service that calls back into the manager from here finds versionStateManager_ and
// districtHub still null until their own lines have run.
void GameManager::CreateServices() {
  KivoUIManager::localeService = std::make_shared<ZellLocaleService>();
  logHandler.Init();
  KivoServerAPI::Init(std::make_shared<WorldTokenProvider>());
  versionStateManager_ = std::make_unique<VersionStateManager>();
  districtHub = Resources::Load<DistrictHub>(DistrictHub::RESOURCE_PATH);
  logTrail.Init();
}

}  // namespace kivo
