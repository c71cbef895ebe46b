#pragma once

#include "characters/rig/face_expression.h"
#include "world/event_areas/event_area_base.h"

namespace kivo {

class Character;

/// A place where characters pull a face and throw their arms up.
class ArmRaiseArea : public EventAreaBase {
 public:
  FaceExpressionEnum expression = FaceExpressionEnum::Neutral;
  bool raiseHands = true;
  bool onlyOnRelease = false;
  /// When set, only characters below this object react.
  Ref<GameObject> requiredParent;

  void EnterEvent(Ref<PlaysetObject> po) override;
  void ExitEvent(Ref<PlaysetObject> po) override;
  void ActivateArea(const Ref<PlaysetObject>& po, const Ref<Character>& character);

 protected:
  void Start() override;
};

}  // namespace kivo
