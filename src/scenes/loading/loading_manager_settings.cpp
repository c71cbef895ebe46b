/*
 * Picks the look of the loading overlay for the app that is running. Both getters go through
 * CurrentItem, which searches the settings asset by the app's configuration id. They differ when
 * nothing matches: the quad's material raises, while the icons come back as null and the overlay
 * does without them.
 */
#include "scenes/loading/loading_manager_settings.h"

#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/graphics/material.h"
#include "render/animation/mesh_animation_asset.h"
#include "scenes/registry/playset_plugin.h"

namespace kivo {

REGISTER_STRUCT(LoadingManagerSettingsItem, AppId, QuadMaterial, QuadMaterialName, IconsAnimationAsset);
REGISTER_ASSET(CharacterThemeAsset, Asset, BackgroundSVG, ShadowSVG, NeutralSVG, HappySVG, IconsAnimationAsset);
REGISTER_STRUCT(WorldLoadingManagerSettingsItem, RecipeAnimationAsset, CharacterThemeAssets);
REGISTER_ASSET(LoadingManagerSettings, Asset, IconMaterial, SettingItems, WorldSettings);

Ref<LoadingManagerSettings> LoadingManagerSettings::Instance() {
  return Resources::Load<LoadingManagerSettings>("Prefabs/System/LoadingManager/LoadingManagerSettings");
}

// The first item whose AppId occurs within the configuration id wins, so order matters: with
// "World" listed before "WorldJunior", an id containing "WorldJunior" gets the "World" item. The
// pointer leads into SettingItems and holds only while that list is unchanged.
const LoadingManagerSettingsItem* LoadingManagerSettings::CurrentItem() const {
  for (const LoadingManagerSettingsItem& item : SettingItems) {
    if (Contains(PlaysetPlugin::GetCurrentAppConfigurationID(), item.AppId)) return &item;
  }
  return nullptr;
}

Ref<Material> LoadingManagerSettings::QuadMaterial() const {
  const LoadingManagerSettingsItem* item = CurrentItem();
  if (!item) {
    Raise("Could not find loading manager quad material for current app {}",
          PlaysetPlugin::GetCurrentAppConfigurationID());
  }
  if (item->QuadMaterial) return item->QuadMaterial;
  // A name of "Night" loads "Materials/FadeQuadMaterialNight".
  return Resources::Load<Material>("Materials/FadeQuadMaterial" + item->QuadMaterialName);
}

Ref<MeshAnimationAsset> LoadingManagerSettings::IconsAnimationAsset() const {
  const LoadingManagerSettingsItem* item = CurrentItem();
  return item ? item->IconsAnimationAsset : nullptr;
}

}  // namespace kivo
