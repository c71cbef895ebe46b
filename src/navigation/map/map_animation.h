#pragma once

#include <functional>

#include "engine/animation/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/math/vector.h"
#include "engine/scene/asset.h"
#include "engine/scene/behaviour.h"
#include "navigation/map/globe_map_district_manager.h"

namespace kivo {

class AudioClip;
class ComponentContainer;
class GlobeDistrict;
class GlobeMapFlyingObject;
class GlobeMapScroller;
class GlobeMapVehicleWaypointFollower;
class MapLocationSlot;
class MeshAnimationAsset;
class MeshAnimator;
class ParticleSystem;
class PropertyBlock;
class RandomizedAudioClip;
class SkewableMapObject;
class Sun;

/// How a prop pops up: its width and height over time.
class BasicAppearSettings : public Asset {
 public:
  AnimationCurve XScaleCurve;
  AnimationCurve YScaleCurve;
};

/// How a building is built: the two scaffolds around it and how the building grows out of them.
class LocationAnimationSettings : public Asset {
 public:
  Ref<MeshAnimationAsset> FrontAnimation;
  Ref<MeshAnimationAsset> BackAnimation;
  int BackAnimationFrameDelay = 0;
  int BuildingScaleStartFrame = 0;
  AnimationCurve BuildingScaleX;
  AnimationCurve BuildingScaleY;
  Ref<AudioClip> Audio;
};

/// The timings, curves and effects of a district that grows into the globe.
class ScaleUpDistrictSettings : public Asset {
 public:
  float SubAnimationsStartTime = 0;
  float LocationBuildBeginTime = 0.6f;
  float TimeBetweenLocations = 0.2f;
  AnimationCurve CameraRumbleX;
  AnimationCurve CameraRumbleY;
  AnimationCurve ScaleX;
  Ref<ParticleSystem> RumbleSmoke;
  Ref<AudioClip> RumbleSound;
};

/// A settings asset's two curves that move x and y together, a scale or a shake over time, named once.
template <class S>
struct CurvesXY {
  AnimationCurve S::* x;
  AnimationCurve S::* y;

  Vector2 At(const S& settings, float time) const {
    return {(settings.*x).Evaluate(time), (settings.*y).Evaluate(time)};
  }
  /// Where each curve ends, at its own duration.
  Vector2 AtEnd(const S& settings) const {
    return {(settings.*x).Evaluate((settings.*x).Duration()), (settings.*y).Evaluate((settings.*y).Duration())};
  }
  /// The longer of the two.
  float Duration(const S& settings) const { return Max((settings.*x).Duration(), (settings.*y).Duration()); }
};

inline constexpr CurvesXY<BasicAppearSettings> kAppearScale{&BasicAppearSettings::XScaleCurve,
                                                            &BasicAppearSettings::YScaleCurve};
inline constexpr CurvesXY<LocationAnimationSettings> kBuildingScale{&LocationAnimationSettings::BuildingScaleX,
                                                                    &LocationAnimationSettings::BuildingScaleY};
inline constexpr CurvesXY<ScaleUpDistrictSettings> kCameraRumble{&ScaleUpDistrictSettings::CameraRumbleX,
                                                                 &ScaleUpDistrictSettings::CameraRumbleY};

/// Something that animates into view on the globe, after its delay.
class MapAnimation : public Behaviour {
 public:
  float Delay = 0;
  bool hasPlayedSFX = false;
  List<Ref<MapAnimation>> SubAnimations;

  /// 1 or more when the animation itself is done.
  virtual float Progress() = 0;
  virtual void UpdateAnimation() = 0;
  /// Puts the animated objects into their start state.
  virtual void PrepareAnimation() {}
  virtual void Finish();
  /// An editing aid: a random delay of 1 to 6 seconds.
  virtual void Randomize();

  bool IsComplete() { return Progress() >= 1 && SubAnimationsComplete(); }
  bool SubAnimationsComplete();
};

/// Runs the globe's appear animations one at a time: scrolls to where they happen, holds every touch while any is
/// pending, and lends the sky and the light to a district that is growing in.
class MapAnimationManager : public Behaviour {
 public:
  enum class ContainerState { Idle, Scrolling, WaitingForRunningAnimations };

  struct DistrictInsertionContainer {
    GlobeMapDistrictManager::ContainerPtr Container;
    int InsertionIndex = 0;
    ContainerState CurrentState = ContainerState::Idle;
  };
  using InsertionPtr = std::shared_ptr<DistrictInsertionContainer>;
  using DistrictInsertionComplete = std::function<void(const DistrictInsertionContainer&)>;

  struct SoloLocationQueuableContainer {
    ContainerState CurrentState = ContainerState::Idle;
    Ref<GlobeDistrict> ParentDistrict;
    List<Ref<class MapLocationAnimation>> PendingAnimations;
  };
  using GroupPtr = std::shared_ptr<SoloLocationQueuableContainer>;

  static constexpr float kScrollSeconds = 1.35f;
  static constexpr float kDefaultInsertionDelay = 1.5f;

  static inline Ref<MapAnimationManager> Instance;

  Event<> AnimationStarted;
  Event<> AnimationFinished;
  Ref<RandomizedAudioClip> environmentAppearBig;
  Ref<RandomizedAudioClip> environmentAppearSmall;
  Ref<AudioClip> skylineAudioClip;
  Ref<AudioClip> animationCompleteAudioClip;
  Ref<ScaleUpDistrictSettings> BaseScaleUpSettings;
  Ref<BasicAppearSettings> BasePoofSettings;
  Ref<LocationAnimationSettings> BaseLocationAnimationSettings;
  Ref<GameObject> ScaffoldAnimationPrefab;
  Ref<ParticleSystem> finishedParticles;

  /// The creation step; the globe's controller runs it early, so that it is ready before any district is built.
  void Create();

  void InsertDistricts(List<InsertionPtr> containers, DistrictInsertionComplete onComplete);
  void ScheduleImmediateMapInsertion(int districtOffset);
  void QueueBuildingAnimation(const Ref<MapLocationSlot>& slot, const Ref<GlobeDistrict>& parentDistrict);
  bool IsRunningAnimationStep();
  bool IsRunningAnimation();
  bool ShouldControlSkyColor() const;
  bool ShouldControlLight() const { return ShouldControlSkyColor(); }
  void GetSkyColor(Color32& top, Color32& bottom) const;
  void PlayEnvironmentAppearSound(const Ref<GameObject>& soundSource, bool big);
  void PlaySkylineSound();
  void DisableGlobalDependencies();
  void EnableGlobalDependencies();
  void ScrollUpdate();

  const List<GroupPtr>& PendingGroups() const { return pendingSoloLocationContainers; }
  Ref<MapAnimation> RunningAnimation() const { return runningAnimation; }

 protected:
  void Awake() override { Create(); }
  void OnDestroy() override;

 private:
  void Update() override;
  void LateUpdate() override;
  void InsertDistrict(const Ref<GlobeDistrict>& center, const Ref<GlobeDistrict>& left,
                      const Ref<GlobeDistrict>& right);
  void AdvanceInsertion(const InsertionPtr& container);
  void AdvanceGroup(const GroupPtr& group);
  Ref<GlobeMapDistrictManager> Districts() const;
  Ref<GlobeMapScroller> Scroller() const;

  DistrictInsertionComplete onDistrictInsertionComplete;
  List<InsertionPtr> pendingInsertions;
  List<GroupPtr> pendingSoloLocationContainers;
  Ref<MapAnimation> runningAnimation;
  bool isRunningAnimation = false;
  float lastTimeSmallAppearSound = -1;
  bool shouldRunImmediateDistrictInsertion = false;
  int immediateInsertionOffset = 0;
};

/// Hides chosen objects while the globe animates.
class MapAnimationDisabler : public Behaviour {
 public:
  List<Ref<GameObject>> gameObjectsToDisable;

  void MapAnimationsStarted();
  void MapAnimationsFinished();

 protected:
  void OnEnable() override;
};

/// Builds a building in its slot: two scaffolds go up in front of and behind it, and it grows out of them.
class MapLocationAnimation : public MapAnimation {
 public:
  enum class State { Idle, Delay, RunningAnimation, Finished };

  static constexpr Vector3 kScaffoldPosition = {-0.53f, -0.54f, 0};

  float AudioVolume = 1;
  int Priority = 20;

  float Progress() override { return curState == State::Finished ? 2 : 0; }
  void UpdateAnimation() override;
  void PrepareAnimation() override;
  void Finish() override;
  bool CanPlay();
  void OnMeshAnimationFinished();

  State GetState() const { return curState; }
  Ref<GameObject> Building() const { return buildingTransform; }
  Ref<MeshAnimator> FrontScaffold() const { return frontAnimation; }
  Ref<MeshAnimator> BackScaffold() const { return backAnimation; }

 private:
  void LateUpdate() override;
  bool HasBuilding() const;

  State curState = State::Idle;
  Ref<MeshAnimator> backAnimation;
  Ref<MeshAnimator> frontAnimation;
  Ref<LocationAnimationSettings> settings;
  bool backAnimationStarted = false;
  bool buildingScalingStarted = false;
  float buildingScaleTime = 0;
  Ref<GameObject> buildingTransform;
  int completedAnimations = 0;
};

/// Pops a prop up by scaling it from nothing.
class PoofAppearAnimation : public MapAnimation {
 public:
  float animationTimer = 0;
  Ref<BasicAppearSettings> Settings;
  float SpeedModifier = 1;
  bool isBig = false;

  float Progress() override;
  void UpdateAnimation() override;
  void PrepareAnimation() override;
  void Randomize() override;

 protected:
  /// What the curves scale.
  virtual Ref<GameObject> Scaled() const { return GetObject(); }
};

/// Pops a prop up around a chosen pivot.
class ScaleFromOverridePointAnimation : public PoofAppearAnimation {
 public:
  Ref<GameObject> ScaleTransform;
  Ref<GameObject> originalParent;

  void PrepareAnimation() override;
  void Finish() override;
  void Randomize() override;

 protected:
  Ref<GameObject> Scaled() const override { return ScaleTransform; }
};

/// Raises a prop from below.
class RiseUpAnimation : public MapAnimation {
 public:
  static constexpr float SFX_TIME = 3.5f;

  float animationTimer = 0;
  Vector3 startPosition;
  Vector3 targetLocalPosition;
  bool NoSFX = false;
  float RiseDistance = 10;
  Ref<BasicAppearSettings> Settings;
  float SpeedModifier = 1;

  float Progress() override;
  void UpdateAnimation() override;
  void PrepareAnimation() override;
  void Randomize() override;
};

/// A district that grows out of the seam between its two future neighbours: the ground rumbles, it stretches to
/// its full width while they slide apart, its buildings build themselves and its props pop up.
class ScaleUpDistrictAnimation : public MapAnimation {
 public:
  enum class State { Inactive, Delay, Rumbling, RunningScaleUp, Finished };

  static constexpr float PARTICLE_Y_POS = -4.2f;
  static constexpr float PARTICLE_Z_POS = -20;

  Ref<ScaleUpDistrictSettings> Settings;

  ~ScaleUpDistrictAnimation() override;

  void Run(const Ref<GlobeDistrict>& left, const Ref<GlobeDistrict>& right);
  float Progress() override { return currentState == State::Finished ? 2 : 0; }
  void UpdateAnimation() override;
  void Finish() override;
  void GetSkyColor(Color32& top, Color32& bottom) const;
  void ChangeState(State s);
  void SetParticleEmission(bool on);
  State GetState() const { return currentState; }

 private:
  void SetSkewForList(const List<Ref<SkewableMapObject>>& list, float movement);

  State currentState = State::Inactive;
  Ref<GameObject> cam;
  Vector3 baseCameraPosition;
  Ref<GlobeDistrict> thisDistrict;
  Ref<GlobeDistrict> leftDistrict;
  Ref<GlobeDistrict> rightDistrict;
  float animationTimer = 0;
  List<Ref<SkewableMapObject>> leftMapObjects;
  List<Ref<SkewableMapObject>> rightMapObjects;
  std::unique_ptr<PropertyBlock> skewBlock;
  List<Ref<ComponentContainer>> sorters;
  Ref<ParticleSystem> leftParticles;
  Ref<ParticleSystem> rightParticles;
  Ref<kivo::Sun> sun;
  List<Ref<GlobeMapVehicleWaypointFollower>> vehicles;
  List<Ref<GlobeMapFlyingObject>> flyingObjects;
  mutable Color32 prevColorTop;
  mutable Color32 prevColorBottom;
};

}  // namespace kivo
