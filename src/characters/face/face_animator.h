#pragma once

#include "characters/rig/face_expression.h"
#include "core/objects/component_container.h"

namespace kivo {

class Character;
class MeshAnimator;
class Pet;

/// A face. It shows one expression on all its parts, for a while or for good; a sick owner only looks sick.
class FaceAnimator : public ComponentContainer {
 public:
  using FaceExpressionEnum = kivo::FaceExpressionEnum;

  FaceExpressionEnum DefaultExpression = FaceExpressionEnum::Neutral;
  Ref<Character> Owner;

  void SetupOwner(const Ref<Character>& character) { Owner = character; }
  void SetupOwner(const Ref<Pet>& pet) { ownerPet = pet; }

  bool CanAnimate(FaceExpressionEnum expression) const;
  void SetExpressionTemporarily(FaceExpressionEnum expression, float duration);
  void SetExpressionAndStay(FaceExpressionEnum expression);
  /// Like SetExpressionAndStay, but a pending return still runs.
  void SetExpressionSimple(FaceExpressionEnum expression);
  Routine GoBackToDefault(float duration);
  /// Neutral at once, whatever the state of the face or its owner.
  void Reset();

 protected:
  void Awake() override;

 private:
  void Show(FaceExpressionEnum expression);

  List<Ref<MeshAnimator>> animators;
  Ref<Pet> ownerPet;
  /// For play scripts.
  FaceExpressionEnum shown_ = FaceExpressionEnum::Neutral;
};

}  // namespace kivo
