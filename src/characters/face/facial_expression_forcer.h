#pragma once

#include "characters/rig/face_expression.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Character;
class EffectObject;
class FaceAnimator;
class Pet;

/// Holds the faces of everyone below an object on one expression, which a button steps through.
class FacialExpressionForcer : public Behaviour {
 public:
  Ref<EffectObject> nextExpressionButton;
  FaceExpressionEnum currentExpression = FaceExpressionEnum::Neutral;
  Ref<GameObject> CharacterParent;

  void SetIsEnabled(bool enabled);
  void OnButtonTap();
  void DoStuffForChildedCharactersAndPets(const std::function<void(FaceAnimator&)>& callback) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  static constexpr int expressionCount = 7;

  bool isEnabled = false;
  int childCount = 0;
  List<Ref<Character>> characters;
  List<Ref<Pet>> pets;
};

}  // namespace kivo
