#include "analytics/settings/settings_tiles.h"

#include "engine/data/register.h"
#include "engine/storage/settings.h"

namespace kivo {

REGISTER_COMPONENT(KivoGrowTool::Settings, Behaviour);
REGISTER_COMPONENT(KivoGrowTool::Parents, Behaviour);
REGISTER_COMPONENT(KivoGrowTool::ParentsOptions, Behaviour, IsEnabled, AppUrl, BrowserUrl);

}  // namespace kivo

namespace kivo::KivoGrowTool {

// The animated flags have no effect on this host.

void Settings::TurnContentOn(bool /*animated*/) {
  // TODO(Native): ShowSettingsTile() through Controller::Instance.
}

void Settings::TurnContentOff(bool /*animated*/) {
  // TODO(Native): HideSettingsTile() through Controller::Instance.
}

bool Parents::ForParentsEnabled() { return kivo::Settings::GetInt(ParentsPrefsKey, 1) != 0; }

void Parents::TurnContentOn(bool /*animated*/) {
  // Tested here, so that no caller can show the tile while a grown-up switched it off.
  if (!ForParentsEnabled()) return;
  // TODO(Native): ShowParentsTile(animated) through Controller::Instance.
}

void Parents::TurnContentOff(bool /*animated*/) {
  // TODO(Native): HideParentsTile(animated) through Controller::Instance.
}

void Parents::Clear() {
  StopAllRoutines();
  Error.reset();
}

std::optional<std::string> Parents::ImageUrl() const {
  // TODO(Controller): the product's ParentsUrl when the controller exists.
  return std::nullopt;
}

}  // namespace kivo::KivoGrowTool
