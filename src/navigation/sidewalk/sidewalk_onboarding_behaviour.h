#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class ParticleSystem;

/// Keeps the street-view button hidden for a child's first visits, and lets it pop up with a puff when it is time.
class SidewalkOnboardingBehaviour : public Behaviour {
 public:
  static constexpr float ShowDelay = 2;
  static constexpr float ShowDuration = 0.25f;
  static constexpr float PunchDuration = 0.2f;

  Ref<GameObject> _sidewalkButtonAnchor;
  Ref<GameObject> _sidewalkButton;
  Ref<ParticleSystem> _appearPoof;
  bool _shouldHideButton = false;
  bool _shouldShowButton = false;

  /// Which of the two a first-time flow asks for after this many location loads.
  void DecideForLoadCount(int locationLoads);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Poof();

  Sequence _tween;
};

}  // namespace kivo
