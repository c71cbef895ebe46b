#pragma once

#include "engine/scene/component.h"
#include "interactions/tappables/tappable_object.h"

namespace kivo {

class EffectObject;
class SceneObject;

/// A prop that follows the props it watches: on with the first of them, off with the last.
class MultiTapReciever : public Component {
 public:
  bool isRequiringAllToBeOnToTurnOn = false;
  bool isRequiringAllToBeOffToTurnOff = true;
  List<Ref<EffectObject>> effectObjects;
  List<Ref<SceneObject>> sceneObjects;
  Ref<EffectObject> tapTarget;

  void OnTurnedOn(bool silently, bool remotely);
  void OnTurnedOff(bool silently, bool remotely);
  bool IsAnyTappableSetToState(TappableObject::StateEnum state) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  List<Ref<TappableObject>> tappables;
};

}  // namespace kivo
