#include "core/app/game_manager.h"

#include "engine/data/register.h"
#include "uikit/localisation/zell_locale_service.h"
#include "uikit/toolkit/kivo_ui_manager.h"

namespace kivo {

REGISTER_COMPONENT(GameManagerInstantiator, Behaviour);

GameManager& GameManager::GetSharedInstance() {
  [[clang::no_destroy]] static GameManager instance;
  static bool built = false;
  // Set first: a service that asks for the manager while it is being built gets it as far as it stands.
  if (!std::exchange(built, true)) instance.CreateServices();
  return instance;
}

void GameManager::CreateServices() {
  KivoUIManager::localeService = std::make_shared<ZellLocaleService>();
  // TODO(LogHandler): create, keep and initialise it.
  // TODO(KivoServerAPI): create and keep it, and initialise it with a WorldTokenProvider.
  // TODO(DistrictHub): load "Data/World/district_hub" with ScriptableObjectUtils, and keep it.
  // TODO(LogTrail): create, keep and initialise it.
}

}  // namespace kivo
