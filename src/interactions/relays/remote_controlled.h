#pragma once

#include "characters/rig/face_expression.h"
#include "core/objects/kivo_component.h"

namespace kivo {

class WorldSurface;

class TappableObject;

/// Turns its prop on when a character steps onto a surface, and off when one leaves.
class RemoteControlled : public KivoComponent {
 public:
  Ref<WorldSurface> Surface;
  bool ChangeExpression = false;
  float ExpressionTime = 0;
  FaceExpressionEnum Expression = FaceExpressionEnum::Neutral;

  void Awake(const Ref<ComponentContainer>& container) override;
  void OnOwnerEnable() override;

  void OnAttach(Ref<ComponentContainer> attacher);
  void OnDetach(Ref<ComponentContainer> detacher);
  /// Raises for an owner that has none.
  TappableObject& GetTappableObject() const;

 private:
  Ref<ComponentContainer> owner;
};

}  // namespace kivo
