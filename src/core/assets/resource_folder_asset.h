#pragma once

#include "engine/data/resources.h"

namespace kivo {

class Sprite;

/// Names a heavy asset without keeping it in memory.
class ResourceFolderAsset : public Asset {
 public:
  std::string assetPath;
  std::string assetGUID;

  Ref<Sprite> Load() const;
  template <class T>
  ResourceRequest<T> LoadAsync() const {
    return Resources::LoadLater<T>(assetPath);
  }
};

/// The same with one variant for each screen resolution.
class MultiResolutionResourceFolderAsset : public Asset {
 public:
  int NumberOfAssets = 0;
  List<std::string> assetPaths;
  List<std::string> assetGUIDs;

  template <class T>
  Ref<T> Load(int index) const {
    return Resources::Load<T>(assetPaths[index]);
  }
  template <class T>
  ResourceRequest<T> LoadAsync(int index) const {
    return Resources::LoadLater<T>(assetPaths[index]);
  }
};

}  // namespace kivo
