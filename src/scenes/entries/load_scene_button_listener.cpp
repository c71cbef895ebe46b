/*
 * Turns a tap on the KivoButton of the same object into a transition to the scene named by
 * sceneName. Start subscribes to the button, and the scene is looked up at each tap.
 */
#include "scenes/entries/load_scene_button_listener.h"

#include "engine/data/register.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_plugin.h"

namespace kivo {

REGISTER_COMPONENT(LoadSceneButtonListener, Behaviour, sceneName);

void LoadSceneButtonListener::Start() {
  button_ = GetComponent<KivoButton>();
  if (button_) {
    button_->OnTapped.Add(this, &LoadSceneButtonListener::ButtonTapped);
  } else {
    Log::Error("{} has no KivoButton to listen to", GetObject()->HierarchyName());
  }
  if (sceneName.empty()) Log::Error("Scene variable not set!");
}

void LoadSceneButtonListener::ButtonTapped(const Ref<KivoButton>& /*button*/) {
  if (sceneName.empty()) return;
  const PlaysetScene* scene = PlaysetPlugin::GetPlaysetScene(sceneName);
  // An unknown name is logged and no transition starts.
  if (!scene) return Log::Error("Error getting scene!");
  LoadingManager::TransitionToScene(scene);
}

}  // namespace kivo
