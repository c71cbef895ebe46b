#pragma once

#include "characters/rig/face_expression.h"
#include "engine/base/list.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Character;
class ComponentContainer;
class WorldSurface;

/// A seat, basket or car of a ride: its riders raise their hands and beam when it goes fast, and calm down again.
class AmusementRideCar : public Behaviour {
 public:
  enum class VelocityTypeEnum { General = 0, Vertical = 1, Horizontal = 2, Disabled = 3, OnlyRight = 4 };

  /// The cars that exist, for the characters' hands.
  static inline List<Ref<AmusementRideCar>> AmusementRideCars;

  /// World units a second of smoothed speed.
  float excitedSpeed = 4;
  float handRaiseSpeed = 3;
  FaceExpressionEnum expression = FaceExpressionEnum::Happy;
  FaceExpressionEnum altExpression = FaceExpressionEnum::Surprised;
  float chanceOfAltExpression = 0;
  List<Ref<WorldSurface>> characterSurface;
  VelocityTypeEnum velocityType = VelocityTypeEnum::General;
  /// While false the car neither measures nor changes its riders.
  bool isActive = true;

  void OnAttachedCharacter(Ref<ComponentContainer> attached);
  void OnDetachedCharacter(Ref<ComponentContainer> detached);
  /// So that a car that already goes fast excites its riders again on its next late update.
  void ResetLastFrameBools();
  void ManuallySetSmoothedVelocity(float value) { smoothedVelocity = value; }
  float SmoothedVelocity() const { return smoothedVelocity; }
  const List<Ref<Character>>& Riders() const { return characters; }
  /// Every car of the scene, after a character's hand took or gave up something.
  static void ResetAllLastFrameBools();

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  float MeasureSpeed(Vector2 position) const;
  void ReactToSpeed();

  float smoothedVelocity = 0;
  Vector2 lastFramePos;
  bool hadLoweredHandsLastFrame = true;
  bool hadNeutralFaceLastFrame = true;
  List<Ref<Character>> characters;
};

}  // namespace kivo
