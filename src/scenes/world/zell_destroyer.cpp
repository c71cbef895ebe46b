#include "scenes/world/zell_destroyer.h"

#include "core/objects/component_container.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/repair/playset_scene_save_utils.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

void TrashRecordOf(const Ref<ComponentContainer>& container) {
  PlaysetScene* scene = PlaysetPlugin::CurrentScene();
  if (!scene) return;
  const IDcomponent id = container->ID();
  const bool never_saved = container->MySaveState.Instantiated && !scene->GetOrPopulateActiveStateDict().Contains(id) &&
                           !PlaysetScene::SidewalkScene()->GetOrPopulateActiveStateDict().Contains(id) &&
                           !ZellSerialization::Instance()->ComponentContainersInPlay.Contains(id);
  if (never_saved) {
    if (container->MySICC) PlaysetSceneSaveUtils::TrashSICC(container->MySICC, scene->GetOrPopulateActiveStateDict());
  } else if (!LoadingManager::IsLoadingScene && !ComponentContainer::ApplicationQuitting &&
             !container->DestroyedBySidewalk) {
    PlaysetSceneSaveUtils::TrashID(id, false);
  }
}

}  // namespace

void ZellDestroyer::Destroy(const Ref<GameObject>& obj) {
  if (!obj) return;
  const Ref<ComponentContainer> container = obj->GetComponent<ComponentContainer>();
  if (container && !container->MySaveState.ignoreSerialize) {
    TrashRecordOf(container);
    // It lingers until the end of the frame: a save in the meantime, such as one that a machine's save hook set off
    // by finishing what destroys it, must not write its record back.
    container->MySaveState.ignoreSerialize = true;
    for (const Ref<ComponentContainer>& below : obj->GetComponentsInChildren<ComponentContainer>(Inactive::Include)) {
      if (below == container || below->MySaveState.ignoreSerialize || !below->DepthSorting.IsBase()) continue;
      if (!below->GetObject()->Parent()) continue;
      below->GetObject()->SetParent(nullptr);
      Destroy(below->GetObject());
    }
  }
  kivo::Destroy(obj);
}

}  // namespace kivo
