#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/objects/component_container.h"
#include "engine/scene/routine.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"
#include "world/touch/v_touch.h"

namespace kivo {

class Animation;
class MeshAnimationAsset;
class MeshAnimator;
class ParticleSystem;
class SceneLamp;
class SceneObject;
class TouchInputParser;
class WorldSurface;

/// The forest's waterfall before the crystal cave: when each stone by the pool holds what it shows, the water stops;
/// a tap on the crystal then lights the cave and brings its hidden friends up out of the ground.
class WaterfallPuzzle : public ComponentContainer {
 public:
  /// A stone and the kind of thing that it waits for.
  struct Spot {
    Ref<WorldSurface> Surface;
    KivoPrefabReference Item;
  };
  /// A thing that the crystal shows; once the player has touched it, it is a thing like any other.
  struct HiddenEntity {
    bool PlayParticlesOnReveal = true;
    float VisibleYPosition = 0;
    Ref<ComponentContainer> CC;
  };
  enum class PuzzleState { NotSet, Unsolved, Solved };
  struct HiddenEntitySaveData {
    IDcomponent IDcomponent;
    int Index = 0;
  };

  /// Whether the crystal is lit, and which hidden things are still waiting.
  class SerializableWaterPuzzle : public SerializableBaseCC {
   public:
    DECLARE_KEPT_OBJECT_RECORD();

    bool crystalActive = false;
    List<HiddenEntitySaveData> hiddenEntitySaveData;
  };

  List<Spot> Spots;
  Ref<MeshAnimator> Animator;
  Ref<MeshAnimationAsset> AnimationAssetLoop;
  Ref<MeshAnimationAsset> AnimationAssetStart;
  Ref<MeshAnimationAsset> AnimationAssetStop;
  PlaySoundLoop Audio_WaterfallLoop;
  PlayRandomClip Audio_WaterfallStart;
  PlayRandomClip Audio_WaterfallStop;
  /// Stands before the cave while the water runs.
  Ref<GameObject> Blocker;
  PlayRandomClip Audio_PuzzleSolved;
  PlayRandomClip Audio_CrystalTurnOn;
  PlayRandomClip Audio_CrystalTurnOff;
  PlayRandomClip Audio_CrystalOnAmbience;
  float AmbienceIntervalMin = 4;
  float AmbienceIntervalMax = 9;
  Ref<TouchInputParser> CrystalTouchInputParser;
  Ref<ParticleSystem> FullScreenFairyDust;
  Ref<ParticleSystem> FullScreenSparkles;
  Ref<ParticleSystem> CrystalExplosion;
  /// Calls TurnOnCrystalLight while it plays.
  Ref<Animation> ActivateCrystalAnimation;
  Ref<SceneObject> CaveBack;
  Ref<SceneObject> CaveFront;
  Ref<SceneLamp> CaveLight;
  List<HiddenEntity> HiddenEntities;
  Ref<GameObject> CrystalGlowEffectTransform;

  bool crystalActive = false;
  PuzzleState CurrentPuzzleState = PuzzleState::NotSet;
  bool crystalInTransition = false;
  Ref<WorldSurface> lastActiveSurface;
  int prevItemCount = 0;
  int prevMatchCount = 0;
  bool isTransitioningBetweenPuzzleStates = false;

  void ManagedUpdate() override;
  void SetState(PuzzleState state, bool transition, bool audio);
  void TurnOnCrystalLight();
  void SetCrystalCaveLightOn(bool active, bool silently = false);
  void ShowHiddenEntities(bool show);
  void CheckSpotsForMatches(bool transition, bool audio);
  void OnSpotContentUpdated(Ref<ComponentContainer> thing);
  void OnCrystalTouched(const VTouch& touch, bool inside);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  /// Effects play only once the place has been open this long; before that, changes are applied quietly.
  static constexpr float kQuietAfterLoad = 1;
  /// How far below its visible height a hidden thing waits.
  static constexpr float kHiddenDrop = 30;
  /// The crystal's glow stands this far in front of the camera.
  static constexpr float kGlowDepth = 5;
  static constexpr float kAmbienceTick = 0.1f;

  static bool PastQuietStart();
  Routine DelayedStart();
  Routine SetStateRoutine(PuzzleState state, bool transition, bool audio);
  Routine SetCrystalActiveRoutine(bool active, bool animate);
  Routine PlayCrystalAmbience();
  Routine WaitWhilePlaying();
};

}  // namespace kivo
