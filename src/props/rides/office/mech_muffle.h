#pragma once

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class ComponentContainer;
class Container;
class EffectObject;
class GlowInTheDark;
class Hand;
class Item;
class MeshAnimator;

/// The little folding robot on the office desk: it folds its hands in and out, and whatever is dropped into its open
/// head sinks in; shut the head on it and the robot's eyes light up after a moment.
class MechMuffle : public Behaviour {
 public:
  float InsertSpeed = 1;
  float TimeBeforeInsert = 0.25f;
  float InsertHeight = -0.4f;
  float TimeBeforeFaceOn = 1;
  Ref<Item> mechMuffle;
  Ref<Container> muffleContainer;
  Ref<EffectObject> head;
  Ref<MeshAnimator> faceAnimator;
  Ref<GlowInTheDark> faceGlower;
  Ref<Hand> handRight;
  Ref<Hand> handLeft;
  Vector2 handRightUnfoldedPos;
  Vector2 handRightFoldedPos;
  Vector2 handLeftUnfoldedPos;
  Vector2 handLeftFoldedPos;

  Ref<Item> attachedItem;
  bool moveDown = false;
  float originalY = 0;
  float timeWaited = 0;
  float timeMoved = 0;
  bool waitThenAnimate = false;

  void OnFold(bool silently, bool remotely);
  void OnUnfold(bool silently, bool remotely);
  void OnTurnedOn(bool silently, bool remotely);
  void OnTurnedOff(bool silently, bool remotely);
  void OnDetachFromContainer(Ref<ComponentContainer> thing);
  void OnLandedInContainer(Ref<ComponentContainer> thing);
  void ResetStuff();
  void TurnOnEyeLights();

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Hold(const Ref<Hand>& hand, bool folded);
  void ShowEyes(bool lit);
};

}  // namespace kivo
