/*
 * Registers the path fields of two assets and, on request, loads the sprite that one of them names
 * by path.
 */
#include "core/assets/resource_folder_asset.h"

#include "engine/data/register.h"
#include "engine/graphics/sprite.h"

namespace kivo {

REGISTER_ASSET(ResourceFolderAsset, Asset, assetPath, assetGUID);
REGISTER_ASSET(MultiResolutionResourceFolderAsset, Asset, NumberOfAssets, assetPaths, assetGUIDs);

Ref<Sprite> ResourceFolderAsset::Load() const { return Resources::Load<Sprite>(assetPath); }

}  // namespace kivo
