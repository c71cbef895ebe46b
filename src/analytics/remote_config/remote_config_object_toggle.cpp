#include "analytics/remote_config/remote_config_object_toggle.h"

#include "analytics/remote_config/remote_config_manager.h"
#include "engine/data/register.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

REGISTER_COMPONENT(RemoteConfigObjectToggle, Behaviour, ToggleObject, BooleanKeys);

void RemoteConfigObjectToggle::Start() {
  if (!ToggleObject) ToggleObject = GetObject();
  Refresh();
  // Only at the start, and it ends when the toggle is disabled: a toggle that hid its own object stays hidden until
  // the scene loads again.
  if (const Ref<ZellSerialization> serialization = ZellSerialization::Instance())
    Subscribed.To(serialization->OnLoadedAll, this, &RemoteConfigObjectToggle::Refresh);
}

void RemoteConfigObjectToggle::Refresh() {
  if (ToggleObject) ToggleObject->SetActive(ShouldEnable());
}

bool RemoteConfigObjectToggle::ShouldEnable() {
  const Ref<RemoteConfigManager> manager = RemoteConfigManager::I();
  if (!manager) return false;
  for (const std::string& key : BooleanKeys) {
    bool value = false;
    if (!manager->TryGetValue(key, value) || !value) return false;
  }
  return true;
}

}  // namespace kivo
