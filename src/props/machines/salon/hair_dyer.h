#pragma once

#include "core/objects/kivo_component.h"
#include "engine/math/color.h"

namespace kivo {

class CollisionArea;
class HairSpot;
class ParticleSystem;

/// Colours the hair that its item is held over.
class HairDyer : public KivoComponent {
 public:
  /// Its per-frame hooks do nothing while it is off.
  static constexpr bool kIdleWhileOff = true;
  /// Seconds under running water that wash a washable dye out.
  static constexpr float TIME_TO_CLEAN_DYE = 2;
  static constexpr float LOCKTIME = 0.5f;

  Ref<CollisionArea> HairDetectionArea;
  Color DyeColor = Color::White();
  float timeToDye = 0.5f;
  /// False for a dye that washes out.
  bool IsActualDye = true;
  Ref<ParticleSystem> OnChangeParticles;

  void Awake(const Ref<ComponentContainer>& container) override;
  void OnOwnerStart() override;
  /// Only its owner's own touch runs it while it holds; a character's hand dyes only as it lets go.
  void OnOwnerHold() override;
  void OnOwnerRelease() override;
  /// Ends the lock of the one dyer that puffs, in the owner's late update.
  void OnOwnerLateUpdate() override;
  void OnOwnerDestroy() override;

 private:
  struct TimedHair {
    Ref<HairSpot> hair;
    float since = 0;
  };

  void Puff(Ref<HairSpot> hair);
  void Dye(const Ref<HairSpot>& hair);

  /// The one dyer that may make particles and sound just now.
  static inline Ref<HairDyer> curActiveDye;

  TimedHair lastHairTouched;
  float time = 0;
};

}  // namespace kivo
