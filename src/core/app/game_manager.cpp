#include "core/app/game_manager.h"

#include "engine/data/register.h"
#include "online/server/kivo_server_api.h"
#include "online/server/world_native.h"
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

KivoServerAPI* GameManager::GetServerAPI() { return built ? &GetSharedInstance().serverAPI_ : nullptr; }

void GameManager::CreateServices() {
  KivoUIManager::localeService = std::make_shared<ZellLocaleService>();
  logHandler_.Init();
  KivoServerAPI::Init(std::make_shared<WorldTokenProvider>());
  // TODO(DistrictHub): load "Data/World/district_hub" with ScriptableObjectUtils, and keep it.
  logTrail_.Init();
}

}  // namespace kivo
