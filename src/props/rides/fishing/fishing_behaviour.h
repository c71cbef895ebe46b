#pragma once

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"
#include "core/util/range_float.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

class FollowAnimationBehaviour;
class ParticleSystem;
class TouchInputParser;
struct VTouch;

/// A fishing spot of the harbour: a line that goes down into the water, waits for a bite with a splash of fish in
/// the water, and comes up again.
class FishingBehaviour : public ComponentContainer {
 public:
  class SerializableFishingBehaviour;
  enum class FishingState { None, Up, Down, Bite };
  static constexpr float kTapSeconds = 0.2f;

  FishingState state = FishingState::None;
  Ref<ParticleSystem> activeParticle;
  Ref<GameObject> particleTransform;
  PlayRandomClip downSound;
  PlayRandomClip upSound;
  RangeFloat biteDelayRange{2, 5};

  float biteDelay = 0;
  Ref<ParticleSystem> spawnedParticle;

  virtual void Tapped() {}
  void SpawnParticle();
  void KillParticle();

 protected:
  void OnEnable() override;

  Ref<FollowAnimationBehaviour> followAnimation;
  Ref<TouchInputParser> touchParser;

 private:
  void Released(const VTouch& touch, bool insideTouchArea);
};

/// What the spot is doing: waiting, hauled up, down in the water or with something biting.
class FishingBehaviour::SerializableFishingBehaviour : public SerializableBaseCC {
 public:
  int state = 0;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
