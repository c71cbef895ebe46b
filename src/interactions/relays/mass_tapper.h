#pragma once

#include "core/objects/kivo_component.h"
#include "engine/scene/routine.h"

namespace kivo {

class CollisionArea;
class ParticleSystem;
class TappableObject;

/// The working end of a spade: taps every plant pot or field that it is held over for long enough.
class MassTapper : public KivoComponent {
 public:
  /// Its per-frame hooks do nothing while it is off.
  static constexpr bool kIdleWhileOff = true;
  float TapTime = 1;
  Ref<CollisionArea> TapperArea;
  /// Two fixed pools. The first one's size is also the most growers that can wait at once.
  List<Ref<ParticleSystem>> PreTapParticles;
  List<Ref<ParticleSystem>> OnTapParticles;

  // The item's phases drive these.
  void Awake(const Ref<ComponentContainer>& container) override;
  /// A holding finger and a moving one both hold it down.
  void OnOwnerHold() override { HoldDown(); }
  void OnOwnerMove() override { HoldDown(); }
  void OnOwnerRelease() override;
  void OnOwnerLateUpdate() override;

  static Ref<ParticleSystem> GetParticlesForTappable(const List<Ref<ParticleSystem>>& particleChoices);
  void RemoveParticlesFromTappable(const Ref<ParticleSystem>& particles);

 private:
  /// Starts the wait of the growers under it that a finger holds down.
  void HoldDown();
  struct TrackedTappable {
    Ref<TappableObject> Tappable;
    float TimeHoldStart = 0;
    Ref<ParticleSystem> PreTapParticles;
    Ref<ParticleSystem> OnTapParticles;
    bool HasTapped = false;
  };

  void Track(const Ref<TappableObject>& tappable);
  void Retire(TrackedTappable& tracked);
  void Tap(TrackedTappable& tracked);
  bool IsUnderArea(const Ref<TappableObject>& tappable) const;
  Routine TapWaitingGrowers();
  Routine PutAwayWhenDead(Ref<ParticleSystem> particles);

  Ref<ComponentContainer> owner;
  Routine tapRoutine;
  List<TrackedTappable> trackedTappables;
  List<Ref<TappableObject>> previouslyTappedTappables;
};

}  // namespace kivo
