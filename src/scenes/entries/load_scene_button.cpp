#include "scenes/entries/load_scene_button.h"

#include "engine/data/register.h"
#include "interactions/motion/wait_for_scene.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"
#include "render/vector/place_art.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/world/zell_serialization.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {

REGISTER_COMPONENT(LoadSceneButton, Behaviour, sceneName);

namespace {

/// Longer than anything should take to come to rest; then whatever still moves is stopped where it is.
constexpr float kLongestSettling = 3;

Routine SettleSaveAndLoad(std::string sceneTitle) {
  TouchParserManager::Instance()->ReleaseAll();
  co_await NextFrame();
  co_await WaitForScene(kLongestSettling);
  ZellSerialization::Instance()->SaveWorld(false);
  LoadingManager::Load(sceneTitle);
}

}  // namespace

Routine LoadSceneButton::SaveAndLoad(std::string sceneTitle) {
  PlaceArt::Expect(sceneTitle);
  return SettleSaveAndLoad(std::move(sceneTitle));
}

StatelessTappableObject& LoadSceneButton::GetStatelessTappableObject() const {
  if (effectObject) return effectObject->StatelessTappable;
  if (sceneObject) return sceneObject->StatelessTappable;
  Raise("{} has neither an EffectObject nor a SceneObject to be tapped", GetObject()->HierarchyName());
}

void LoadSceneButton::OnTap() {
  // Like every button, a door does nothing while the game is already leaving.
  if (LoadingManager::LockGuiInteractions) return;
  LoadingManager::Transition(LoadScene(), false);
}

void LoadSceneButton::Awake() {
  effectObject = GetComponent<EffectObject>();
  if (!effectObject) sceneObject = GetComponent<SceneObject>();
}

void LoadSceneButton::OnEnable() {
  Subscribed.To(GetStatelessTappableObject().OnTapped, this, &LoadSceneButton::OnTap);
}

}  // namespace kivo
