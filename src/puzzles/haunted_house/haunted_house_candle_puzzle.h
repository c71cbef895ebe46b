#pragma once

#include "core/objects/component_container.h"
#include "core/tags/tag.h"

namespace kivo {

class EffectObject;
class Hook;
class ParticleSystem;

/// The paintings' pegs in the hall: each painting on its own peg lights its candle, and when all are lit the
/// secret panel under the stairs opens on a smiling ghost.
class HauntedHouseCandlePuzzle : public ComponentContainer {
 public:
  /// A peg and the candle that it lights.
  class CandleHookPair : public Tracked {
   public:
    Ref<kivo::Hook> Hook;
    Ref<EffectObject> Candle;
    kivo::Tag Tag = kivo::Tag::HH_AtticCandlePuzzlePainting_00;
    bool HasMatchingHungObject = false;
    /// Subscribes to the peg in the puzzle's own `Subscribed`, which ends with its disable.
    void OnEnabled(Subscriptions& subscribed);
    bool ObjectMatchesRequirements(const Ref<ComponentContainer>& thing) const;
    void OnHangObject(Ref<ComponentContainer> hungObject);
    void OnUnhangObject(Ref<ComponentContainer> unhungObject);
  };

  List<CandleHookPair> candleHookPairs;
  Ref<EffectObject> objectToTapOnSuccess;
  Ref<ParticleSystem> particlesOnSuccess;
  Ref<GameObject> smokePuffTransform;
  float onSuccessScrollPosX = 0;
  /// Off: the camera glides to the prop before it opens; on: it opens at once.
  Ref<EffectObject> activationSwitch;
  bool wasPuzzleComplete = false;
  bool isPuzzleComplete = false;

  void UpdateSuccessState();
  void OnCameraMoveFinishedWhenUnlocked();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Reveal();
};

}  // namespace kivo
