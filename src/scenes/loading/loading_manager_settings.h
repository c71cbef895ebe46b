#pragma once

#include "engine/scene/asset.h"
#include "render/vector/svg_mesh_resource.h"

namespace kivo {

class Material;
class MeshAnimationAsset;

/// How one app's loading overlay looks.
struct LoadingManagerSettingsItem {
  /// A part of the app's configuration id.
  std::string AppId;
  Ref<Material> QuadMaterial;
  /// Without a material, the one at "Materials/FadeQuadMaterial" and this name is used.
  std::string QuadMaterialName;
  /// Its frames are the icons to choose from.
  Ref<MeshAnimationAsset> IconsAnimationAsset;
};

/// One theme of the overlay's second look.
class CharacterThemeAsset : public Asset {
 public:
  SVGMeshResource::Reference BackgroundSVG;
  SVGMeshResource::Reference ShadowSVG;
  SVGMeshResource::Reference NeutralSVG;
  SVGMeshResource::Reference HappySVG;
  Ref<MeshAnimationAsset> IconsAnimationAsset;
};

/// The recipe animation and the character themes of one world's loading overlay.
struct WorldLoadingManagerSettingsItem {
  Ref<MeshAnimationAsset> RecipeAnimationAsset;
  List<Ref<CharacterThemeAsset>> CharacterThemeAssets;
};

/// The looks of the loading overlay.
class LoadingManagerSettings : public Asset {
 public:
  static Ref<LoadingManagerSettings> Instance();

  /// Raises when no item is for the current app.
  Ref<Material> QuadMaterial() const;
  Ref<MeshAnimationAsset> IconsAnimationAsset() const;

  Ref<Material> IconMaterial;
  List<LoadingManagerSettingsItem> SettingItems;
  WorldLoadingManagerSettingsItem WorldSettings;

 private:
  const LoadingManagerSettingsItem* CurrentItem() const;
};

}  // namespace kivo
