#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class EffectObject;
class SceneObject;
class StatelessTappableObject;

/// A door or the like: tapping it saves the world and leads to another scene.
class LoadSceneButton : public Behaviour {
 public:
  /// For LoadingManager::Transition: lets go of what is held, waits for things to settle, saves, and leaves.
  static Routine SaveAndLoad(std::string sceneTitle);

  StatelessTappableObject& GetStatelessTappableObject() const;
  void OnTap();
  Routine LoadScene() const { return SaveAndLoad(sceneName); }

  std::string sceneName;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Ref<EffectObject> effectObject;
  Ref<SceneObject> sceneObject;
};

}  // namespace kivo
