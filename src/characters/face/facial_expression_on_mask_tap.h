#pragma once

#include "characters/rig/face_expression.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class ComponentContainer;
class FaceAnimator;
class Item;

/// Makes the wearer of a mask pull a face when the mask is tapped.
class FacialExpressionOnMaskTap : public Behaviour {
 public:
  FaceExpressionEnum newExpression = FaceExpressionEnum::Neutral;
  /// The mask; by default the item on this object.
  Ref<Item> item;
  float duration = 1;

  void SetActiveCharacter(const Ref<ComponentContainer>& container);
  void ResetActiveFaceAnimator() { activeFaceAnimator = nullptr; }
  void OnButtonTap();

 protected:
  void OnValidate() override;
  void OnEnable() override;

 private:
  Ref<FaceAnimator> activeFaceAnimator;
};

}  // namespace kivo
