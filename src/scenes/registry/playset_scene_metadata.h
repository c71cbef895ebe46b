#pragma once

#include "engine/scene/asset.h"

namespace kivo {

/// What is known of a scene without loading it.
class PlaysetSceneMetadata : public Asset {
 public:
  std::string Title;
  /// Only the first is used.
  List<Ref<PlaysetSceneMetadata>> ElevatorScenes;
  bool IsElevator = false;
};

/// The metadata of all scenes. The bake writes it.
class PlaysetSceneMetadataHub : public Asset {
 public:
  static constexpr const char* kResourcePath = "Data/Scenes/scene_metadata_hub";

  Ref<PlaysetSceneMetadata> GetMetadataForSceneTitle(std::string_view sceneTitle) const;

  List<Ref<PlaysetSceneMetadata>> metadatas;
};

}  // namespace kivo
