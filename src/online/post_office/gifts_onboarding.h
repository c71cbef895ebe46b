#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class CollisionArea;
struct VTouch;

/// A speech bubble beside the pending-gifts toggle that tells new players of their gifts: it grows into view once
/// the loading overlay has gone and bops now and then, until it is tapped or a gift is received. Only while the
/// player has fewer than five gifts.
class GiftsOnboardingBehaviour : public Behaviour {
 public:
  static constexpr float ShowHideDuration = 0.3f;

  Ref<CollisionArea> _touchArea;

  Routine ShowAndBop();
  void Hide();
  void LocalizeNotificationText();
  void OnReceivedGift();
  void OnTapped(const VTouch& touch, bool insideTouchArea);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  StartedRoutine _boppingAnimation;
  Tween scaleTween;
};

}  // namespace kivo
