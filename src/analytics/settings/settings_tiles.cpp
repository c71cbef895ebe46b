/*
 * Passes requests to show or hide the settings and for-parents tiles to the native side of the
 * shared Controller. Without a controller a request is dropped, not kept for later. Only showing
 * the for-parents tile has a further condition, a stored switch that is read anew at each attempt.
 */
#include "analytics/settings/settings_tiles.h"

#include "analytics/growtool/controller.h"
#include "analytics/growtool/native.h"
#include "core/platform/product_info.h"
#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/storage/settings.h"

namespace kivo {

REGISTER_COMPONENT(KivoGrowTool::Settings, Behaviour);
REGISTER_MADE_BY_CODE(KivoGrowTool::Settings);
REGISTER_COMPONENT(KivoGrowTool::Parents, Behaviour);
REGISTER_MADE_BY_CODE(KivoGrowTool::Parents);
REGISTER_COMPONENT(KivoGrowTool::ParentsOptions, Behaviour, IsEnabled, AppUrl, BrowserUrl);

}  // namespace kivo

namespace kivo::KivoGrowTool {

// The animated flags have no effect on this host.

void Settings::TurnContentOn(bool /*animated*/) {
  if (Controller* controller = Controller::Instance()) controller->Native().ShowSettingsTile();
}

void Settings::TurnContentOff(bool /*animated*/) {
  if (Controller* controller = Controller::Instance()) controller->Native().HideSettingsTile();
}

// A switch that was never stored reads as 1, so the tile is allowed until a 0 is saved.
bool Parents::ForParentsEnabled() { return kivo::Settings::GetInt(ParentsPrefsKey, 1) != 0; }

void Parents::TurnContentOn(bool animated) {
  // Tested here, so that no caller can show the tile while a grown-up switched it off.
  if (!ForParentsEnabled()) return;
  if (Controller* controller = Controller::Instance()) controller->Native().ShowParentsTile(animated);
}

void Parents::TurnContentOff(bool animated) {
  // Hiding does not ask the switch, so a tile on screen can still be taken away after it was
  // switched off.
  if (Controller* controller = Controller::Instance()) controller->Native().HideParentsTile(animated);
}

void Parents::Clear() {
  StopAllRoutines();
  Error.reset();
}

std::optional<std::string> Parents::ImageUrl() const {
  Controller* controller = Controller::Instance();
  const kivo::ProductInfo* product = controller ? controller->ProductInfo() : nullptr;
  return product ? std::optional(product->ParentsUrl) : std::nullopt;
}

}  // namespace kivo::KivoGrowTool
