#pragma once

#include "core/audio/play_random_clip.h"
#include "engine/math/vector.h"
#include "interactions/tappables/tappable_object.h"
#include "interactions/triggers/object_trigger.h"

namespace kivo {

class Item;
class ParticleSystem;
class SceneLamp;
class TouchInputParser;

/// The spirit board: with its pointer on it, a tap makes the lights dance and shows or hides the little friend
/// hiding in it; without the pointer a tap only shimmers.
class OuijaBoard : public ObjectTrigger {
 public:
  /// What one tap plays.
  class StateEffect {
   public:
    float Delay = 1;
    float CurrentTimeRunning = 0;
    float OwnLightBrightness = 1;
    bool ShouldSetAllLightsStates = false;
    TappableObject::StateEnum LightStateToSetTo = TappableObject::StateEnum::Off;
    Vector2 LightChangeDelayRange;
    PlayRandomClip Sound;
    bool ShouldRevealHideTransform = false;
    List<Ref<ParticleSystem>> Particles;
    Ref<GameObject> ParticlesToSpawnOnTouchedTriggers;
    bool HasPlayedEffects = false;

    void PlayEffects();
    bool IsPlayingEffects() const;
  };

  /// Where a hidden thing waits: out of sight above.
  static inline const Vector2 hiddenLocalPosition{0, 100};

  Ref<GameObject> hideTransform;
  Ref<TouchInputParser> touchParserToLock;
  float ownLightBrightnessDefault = 1;
  StateEffect effectOnFail;
  StateEffect effectOnReveal;
  StateEffect effectOnHide;
  Ref<Item> item;
  StateEffect* currentEffect = nullptr;
  bool canBeTapped = true;
  bool isHideTransformHidden = true;
  List<Ref<SceneLamp>> cachedSceneLamps;
  List<TappableObject::StateEnum> cachedSceneLampStates;
  List<Ref<Item>> cachedItemLights;
  List<TappableObject::StateEnum> cachedItemLightStates;

  void SetHideTransformVisibility(bool hide);
  bool CanHideOrReveal() const;
  void CacheLightStates();
  void ResetAllLightStates(bool pauseSaving);
  void OnTap();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Update() override;
  void LateUpdate() override;
  void ForgetLightStates();
};

}  // namespace kivo
