#include <fstream>

#include "engine/scene/scenes.h"
#include "playtest/driver.h"
#include "render/vector/place_art.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"

namespace kivo::playtest {

void Driver::ArtLists(const std::string& folder) {
  SVGMeshResource& cache = SVGMeshResource::Instance();
  // Without the fade nothing is built ahead from the lists there are, so each place builds all that it asks for.
  const bool skipped = std::exchange(LoadingManager::SkipOverlay, true);
  for (const std::string& path : Scenes::BuildList()) {
    if (!PlaysetScene::IsScenePathLocation(path) || PlaysetScene::IsElevatorScene(path)) continue;
    const std::string title = PlaysetScene::PathToTitle(path);
    // From the globe, as she enters a place, with only the globe's graphics built.
    GoTo(PlaysetPlugin::GLOBAL_MAP);
    cache.FlushCache();
    const List<SVGMeshResource::ResourceID> before = cache.BuiltIDs();
    GoTo(title);
    List<SVGMeshResource::ResourceID> asked;
    for (const SVGMeshResource::ResourceID& id : cache.BuiltIDs()) {
      if (!before.Contains(id)) asked.Add(id);
    }
    const std::string file = fmt::format("{}/{}.yaml", folder, title);
    std::ofstream(file) << PlaceArt::Describe(asked);
    fmt::print("{}: {} graphics\n", file, asked.Count());
  }
  GoTo(PlaysetPlugin::GLOBAL_MAP);
  LoadingManager::SkipOverlay = skipped;
}

}  // namespace kivo::playtest
