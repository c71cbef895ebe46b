/*
 * Registers the metadata assets with their fields and finds a scene's metadata by its exact title.
 */
#include "scenes/registry/playset_scene_metadata.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_ASSET(PlaysetSceneMetadata, Asset, Title, ElevatorScenes, IsElevator);
REGISTER_ASSET(PlaysetSceneMetadataHub, Asset, metadatas);

Ref<PlaysetSceneMetadata> PlaysetSceneMetadataHub::GetMetadataForSceneTitle(std::string_view sceneTitle) const {
  for (const Ref<PlaysetSceneMetadata>& metadata : metadatas) {
    // Null entries are skipped, and the first match wins.
    if (metadata && metadata->Title == sceneTitle) return metadata;
  }
  return nullptr;
}

}  // namespace kivo
