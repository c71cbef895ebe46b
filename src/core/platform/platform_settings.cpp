#include "core/platform/platform_settings.h"

#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/scene/application.h"

namespace kivo {

REGISTER_COMPONENT(PlatformSettingsPrefab, Behaviour, Platform);
REGISTER_COMPONENT(PlatformSettingsMultiplexer, Behaviour, settingsTemplates);

// A template lies in no scene, so the components' quit never reaches it. It hears the quit before any object is
// destroyed, as they do, so that a lookup on the way out loads nothing.
const PhaseHook kQuit(Phase::Quitting, &PlatformSettingsMultiplexer::OnApplicationQuit);

Ref<PlatformSettingsMultiplexer> PlatformSettingsMultiplexer::Instance() {
  // A template, so it outlives scenes by itself.
  if (!_Instance && !_IsQuitting)
    _Instance = Resources::Load<PlatformSettingsMultiplexer>("PlatformSettingsMultiplexer");
  return _Instance;
}

Ref<PlatformSettingsPrefab> PlatformSettingsMultiplexer::GetPrefab(Platform platform) const {
  const int index = static_cast<int>(platform);
  return settingsTemplates.HasIndex(index) ? settingsTemplates[index] : nullptr;
}

void PlatformSettingsMultiplexer::SetPrefab(Platform platform, const Ref<PlatformSettingsPrefab>& settings) {
  const int index = static_cast<int>(platform);
  if (!settingsTemplates.HasIndex(index)) settingsTemplates.resize(index + 1);
  settingsTemplates[index] = settings;
}

}  // namespace kivo
