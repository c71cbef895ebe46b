#include "scenes/entries/load_scene_button_listener.h"

#include "engine/data/register.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_plugin.h"

namespace kivo {

REGISTER_COMPONENT(LoadSceneButtonListener, Behaviour, sceneName);

void LoadSceneButtonListener::Start() {
  if (const Ref<KivoButton> button = GetComponent<KivoButton>()) button->AddListener(this);
  if (sceneName.empty()) Log::Error("Scene variable not set!");
}

void LoadSceneButtonListener::ButtonTapped() {
  if (sceneName.empty()) return;
  const PlaysetScene* scene = PlaysetPlugin::GetPlaysetScene(sceneName);
  if (!scene) return Log::Error("Error getting scene!");
  LoadingManager::TransitionToScene(scene);
}

}  // namespace kivo
