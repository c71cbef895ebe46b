#pragma once

#include "core/dragging/draggable.h"
#include "core/objects/component_container.h"
#include "core/playset_object/scale.h"
#include "interactions/triggers/on_first_touch_behaviour.h"
#include "world/collision/collision_detector.h"
#include "world/touch/v_touch.h"

namespace kivo {

class AudioClip;
class AudioParams;
class DrawSurfaceEraser;
class Hand;
class IceSurface;
class ParticleSystem;
class SerializablePlaysetObject;
class SurfaceCollider;
class TouchInputParser;
class WorldSurface;
enum class AudioTypeEnum;
enum class DirectionX;
enum class SurfaceType;

/// A thing that can be picked up, carried and dropped: it falls, bounces, floats or sinks, and slides on ice.
class PlaysetObject : public ComponentContainer {
 public:
  /// In core/playset_object/serializable_playset_object.h.
  using SerializablePlaysetObject = kivo::SerializablePlaysetObject;
  /// In core/audio/audio_helper.h.
  using AudioTypeEnum = kivo::AudioTypeEnum;
  using ObjectEvent = Event<Ref<PlaysetObject>>;

  enum class MirrorInHand { None, Left, Right };

  static constexpr float TOUCH_SCALE = 1.2f;
  static constexpr float SCALE_TIME = 0.15f;
  static constexpr float MAX_FALL_SPEED = -50;
  static constexpr float HOLD_DELAY = 0.3f;
  static constexpr float TAP_TIME = 0.1f;
  static constexpr float kBounceTime = 0.16f;
  static constexpr float kBounceHeight = 0.5f;

  Draggable Drag;
  CollisionDetector WorldCollisionDetector;
  Scale ScaleComponent;
  OnFirstTouchBehaviour OnFirstTouch;

  float OnGroundRotation = 0;
  float RotateLerpTime = 0.2f;
  /// The farthest drop to a special surface.
  float MaxDropDistance = 1.3f;
  bool FallOnStart = false;
  MirrorInHand MirrorWhenHeldInHand = MirrorInHand::None;
  AudioTypeEnum AudioType{};

  /// The rest angle on the present surface.
  float SurfaceRotation = 0;
  /// Takes the place of any other angle while RotationLocked.
  float RotationLockedValue = 0;
  Ref<TouchInputParser> TouchParser;
  Ref<TouchInputParser> JudgesTapsThrough() const override { return TouchParser; }
  Ref<Hand> HeldBy;
  Ref<DrawSurfaceEraser> MyDrawSurfaceEraser;
  Ref<GameObject> scaleTransform;
  /// Of the scale transform, at creation.
  Vector3 OriginalScale = Vector3::One();
  float TimeEnabled = 0;
  /// From when a resting finger lifts it.
  float HoldTime = 0;
  /// Until when a release is a tap.
  double TapWindow = 0;
  /// Ever touched by the player.
  bool Touched = false;
  /// The goal of the glide, drag or fall.
  float MoveToX = 0;
  float MoveToY = 0;
  /// What the running fall lands on.
  Ref<SurfaceCollider> MovingToSurface;
  /// Used up by the next fall.
  float MoveAcceleratedStartSpeed = 0;

  // Each of these four is cleared after it ran.
  Event<> PostLerpAngle;
  ObjectEvent PostBounce, PostMoveAccelerated, PostMoveToPivotAndRotate;
  /// Its handlers remove themselves.
  ObjectEvent PostArc;
  ObjectEvent OnDestroyDelegate;
  /// With the new and the old parent.
  AttachDelegate OnAttachedTo, OnDetachedTo;
  Event<Ref<WorldSurface>> OnObjectLandedOnSurface;
  /// With a delay in seconds.
  Event<Ref<PlaysetObject>, Ref<StainMaker>, float> OnStain;

  void ManagedUpdate() override;
  void ManagedLateUpdate() override;
  /// The depth sorter calls these when an attachment takes effect, and when it ends.
  virtual void OnAttachTo(Ref<ComponentContainer> newParent);
  virtual void OnDetachFrom(Ref<ComponentContainer> oldParent);

  const Ref<CollisionArea>& GroundBox() const { return WorldCollisionDetector.GroundCollisionBox; }
  Vector3 GetOriginalRootObjectScale() const { return originalRootObjectScale; }
  /// An item stays upright while its own container holds something.
  bool RotationLocked() const;
  float GetTopWorldPointInHierarchy() const;
  float GetHierarchyWidth() const;
  /// The outermost movable base object above the transform, which is by default this object's own.
  Ref<PlaysetObject> GetBasiestPlaysetObject(const Ref<GameObject>& startTransform = nullptr);
  void StopAllCoroutinesAndCleanDelegates();
  void CleanMudFromChildren();
  static bool RecursiveCheckParentCanCleanMud(Ref<GameObject> t);

  // Touching

  virtual void OnPick(const VTouch& touch, bool insideTouchArea);
  virtual void OnHold(const VTouch& touch, bool insideTouchArea);
  virtual void OnMove(const VTouch& touch, bool insideTouchArea);
  virtual void OnRelease(const VTouch& touch, bool insideTouchArea);
  virtual void OnForceRelease(const VTouch& touch, bool insideTouchArea) { OnRelease(touch, insideTouchArea); }
  /// Returns true when something took the released object, so that it does not drop.
  virtual bool MiddleOnRelease(const VTouch& touch) { return false; }
  void Touching(const VTouch& touch);
  void DragToTouch(const VTouch& touch);
  Routine LerpLinear(float lerpTime);
  void PreMove();
  void ResetScale();
  void RegisterFallthrough();
  bool IsBeingTouched() const;
  /// Lifted by a finger since the scene opened, so that what it does now answers a touch.
  bool PickedSinceSceneLoad() const;

  // Dropping

  /// Looks for the surface below, and starts to fall to it.
  void BoxCastDown() { WorldCollisionDetector.SmartCollide(); }
  /// The same when the scene starts: finding its place again leaves no stain on a cloth it stands on.
  void SettleOnStart() {
    settlingOnStart = true;
    BoxCastDown();
  }
  bool IsSettlingOnStart() const { return settlingOnStart; }
  virtual void FindRelevantSurface(const List<CollisionHit>& hits, bool goingUp);
  virtual void MoveToCollider(Vector2 point, Ref<SurfaceCollider> surfaceCollider);
  virtual Vector2 GetBedPos(const Ref<Collider>& collider, Vector2 newPos, DirectionX bedDirection);
  virtual Vector2 GetSitPos(const Ref<Collider>& collider, Vector2 newPos, SurfaceType surfaceType);
  virtual void BedReact(DirectionX bedDirection, bool animateFace, bool rotate, bool animateArms,
                        bool playSoundAndParticles) {}
  virtual void GoToBed(DirectionX bedDirection);
  virtual float GetShelfRotation() { return SurfaceRotation; }
  virtual float GetStackRotation() { return SurfaceRotation; }
  void SetMoveTo(float toX, float toY) { MoveToX = toX, MoveToY = toY; }
  Routine MoveAccelerated();
  void OnLandedOnSurface(Ref<WorldSurface> surface);
  void CheckForEventAreas(bool forceExit = false);

  /// Calls `measure` with the object turned to its rest angle, and turns it back.
  template <class Measure>
  auto MeasureTurned(Measure measure) {
    struct TurnBack {
      ~TurnBack() { object->SetLocalEulerAngles(angles); }
      Ref<GameObject> object;
      Vector3 angles;
    } const turn_back{GetObject(), GetObject()->LocalEulerAngles()};
    GetObject()->SetLocalEulerAngles(turn_back.angles.WithZ(SurfaceRotation));
    return measure();
  }

  // Motions, to start as counted routines. Positions are local.

  Routine Bounce(Ref<ComponentContainer> thingToBounceOn, float flyTime = kBounceTime,
                 float heightOffset = kBounceHeight);
  Routine ArcToGoal(Ref<ComponentContainer> thingArcingTo, Vector3 startPos, Vector3 point, float flyTime,
                    float heightOffset, bool bounce, bool playSound, float instantSortAtLerptime);
  Routine LerpAngle(float angle, float lerpTime, bool useWorldSpace = false, bool rotateScaleTransform = false);
  /// Seats the object so that its pivot lies on its parent's origin.
  Routine MoveToPivotAndRotate(float targetRotation, Ref<GameObject> pivotTransform, Ref<AudioClip> onReachedAudio);

  // Ice

  float MoveVelocity = 0;

  void SetMovement(Vector2 dir, float vel) { MoveDirection = dir, MoveVelocity = vel; }
  bool IsOnIce() const;
  bool CanBePushedOnIce() const { return canBePushedOnIce; }
  bool CanPushOnIce() const { return canPushOnIce; }
  Ref<GameObject> GetIcePushTransform() const { return icePushTransform; }
  float GetIcePushRange() const { return icePushRange; }

  // Water

  /// Keeps FloatsOnWater as authored, instead of deriving it from the material.
  bool UseFloatBool = false;
  bool FloatsOnWater = true;
  /// The share of its height that lies under the water line.
  float WaterFloatHeight = 0.5f;
  Event<> OnAttachedToWater, OnDetachedFromWater;

  bool IsInWater() const { return static_cast<bool>(AttachedToWaterSurface); }
  bool HasWaterLineObject() const { return static_cast<bool>(waterLineInstance); }
  float WaterLineHeight() const { return waterLineHeight; }
  bool ShouldIFloat() const;
  float GetCurWaterPosY() const;
  Routine TryStartInWater();
  void TryStartInInternallySortedWater();
  void AttachToWater(Ref<SurfaceCollider> waterSurface, bool immediate);
  virtual void OnAttachToWater(Ref<WorldSurface> surface) { OnAttachedToWater(); }
  void TryDetachingFromWater();
  void DetachFromWater(bool silently, bool immediately);
  float ModWaterHeight(float unModdedHeight, const Ref<SurfaceCollider>& surfCol);
  float WaterSortHeight(float unModdedHeight, const Ref<SurfaceCollider>& surfCol);
  float UpdateWaterLineHeight(bool forceDepthOffset);
  void UpdateWaterShader(bool forceDepthOffset);
  void SetWaterShader(bool on);
  void UpdateWaterlineWhenThingAttach(const Ref<ComponentContainer>& addedThing);
  void UpdateWaterStuffWhenDetachThing(const Ref<ComponentContainer>& removedThing);
  void BackButtonPressed();
  /// During OnAttachToWater: it was found in the water, and has not just come in.
  bool IsStartingInWater() const { return starting_in_water_; }
  /// How far a swimmer in a parade rocks; the phase follows its bobbing.
  float FloatRotationMultiplier = 1;
  /// Back to the rocking of an ordinary swimmer.
  void ResetFloatRotationMultiplier() { FloatRotationMultiplier = 1; }
  float GetBobTime() const { return BobTime; }
  /// How fast it bobs in water from now on; the start screen's swimmers bob quickly.
  void SetBobFrequency(float frequency) { bobFreq = frequency; }

  // Every thing reads these in every step, and most of the rest of it in none: they lie together on one cache line
  // (ReadAheadOwnFields), with the two private ones that follow.
  alignas(64) Ref<kivo::IceSurface> IceSurface;
  Ref<SurfaceCollider> AttachedToWaterSurface;
  /// Off the ice, the direction of the last frame's motion.
  Vector2 MoveDirection;
  /// Lifted and following the finger.
  bool HoldStart = false;

 private:
  Vector2 lastFramePos;
  Vector3 originalRootObjectScale = Vector3::One();

 protected:
  void OnValidate() override;
  void Awake() override;
  void OnEnable() override;
  /// What a derived class adds to its start, after all of its own steps.
  void Start() override {}
  void OnDisable() override;
  /// What a derived class adds to its destruction, after all of its own steps.
  void OnDestroy() override {}
  /// Its own last step of destruction: tells those who listen.
  void RaiseOnDestroy() { OnDestroyDelegate(this); }

  // The container's own steps of starting, between those of its parts. Without the scale transform that an enabled
  // scale component needs, what follows StartAfloat is left out up to ResumeStart, where a derived class goes on.
  bool StartAfloat();
  void StartScaleTween();
  void CheckScaleTransform();
  void StartFallthroughAndIce();
  bool ResumeStart();
  void ReadAheadOwnFields(bool late) const override;

  /// The parser's drags passed on to scroll the place, from the start (or an enable after it) to the disable.
  Subscriptions passedDrags;
  /// Negative during a fall; its size after the landing.
  float curFallSpeed = 0;
  bool hasRunStart = false;

 private:
  /// The parser's touch events, from the enable to the disable; they end before the disable's forced release.
  Subscriptions touches;

  void StartListeningToTouches();
  void StopListeningToTouches();
  void Lift(const VTouch& touch);
  bool FitsOn(const Ref<WorldSurface>& surface, const Ref<Collider>& collider, Vector2& point);
  /// Sets MoveToX and MoveToY, and returns the y to sort by.
  float SetGoalOn(const Ref<SurfaceCollider>& surfaceCollider, Vector2 point);
  void Land(const Ref<SurfaceCollider>& surfaceCollider, bool moved);
  void BounceOnLanding(const Ref<WorldSurface>& surface, bool moved);

  // What the water adds to the steps above.
  void LateUpdateInWater();
  void PlayWaterTouchEffects(const VTouch& touch);
  void DragInWater(const VTouch& touch);
  void StartWaterDragSound();
  void StopWaterDragSound();
  void RestInWater();
  void LandInWater();

  Routine moveAcceleratedRoutine;
  bool settlingOnStart = false;

  bool canBePushedOnIce = false;
  bool canPushOnIce = false;
  Ref<GameObject> icePushTransform;
  float icePushRange = 0;

  // Water

  static constexpr float WATER_DRAG_SPLASH_MIN_SPEED = 10;
  /// As shares of its height.
  static constexpr float minBobAmp = 0.05f;
  static constexpr float maxBobAmp = 0.1f;
  static constexpr float waterTiltSpeedInverted = 1.5f;
  static constexpr float maxWaterTilt = 22.5f;
  static constexpr float ORIGINAL_WATER_ANIM_SPEED = 16;
  static constexpr float kBigSplashLift = 0.435f;

  bool FindWaterByRayCast(const Ref<SurfaceCollider>& water, Vector2 direction) const;
  void AddWaterline();
  void Splash();
  void FallInWaterFromHighUp();
  void SplashOnLeaving();
  /// How much of the area lies under the water line.
  float Draught(const CollisionArea& area, const SurfaceCollider& water) const;
  float WaterLineX() const;
  void StartSinking(const Ref<SurfaceCollider>& water);
  Routine Sink(float lerpTime, float endHeight);
  void StartBobbing(float frequency, float amplitude);
  void BobInDeepWater();
  void TiltInWater();
  void AnimateWaterLine();

  bool isCurrentlyFloatingOnWater = false;
  bool starting_in_water_ = false;
  float waterLineHeight = 0;
  /// The height that it bobs around.
  float curWaterPosY = 0;
  float sinkTimeCurrent = 0, sinkDuration = 0;
  float BobTime = 0, bobPhase = 0, bobFreq = 0, bobAmp = 0;
  bool bobSign = false;
  /// Runs up to 1 while the bobbing after a high fall calms down.
  float extraBobTimer = 1;
  float targetWaterRotation = 0, waterTiltVel = 0;

  Ref<GameObject> waterLineInstance;
  Ref<MeshAnimator> waterLineAnimator;
  float targetWaterHeightScale = 0, curWaterHeightScale = 0, waterHeightScaleVel = 0;
  float targetWaterAnimSpeed = ORIGINAL_WATER_ANIM_SPEED, curWaterAnimSpeed = ORIGINAL_WATER_ANIM_SPEED;
  float waterAnimSpeedVel = 0, currentWaterLineFrame = 0;
  Vector3 prevWaterEffectPos;
  Ref<GameObject> splashInstance;
  Ref<ParticleSystem> waterTrailParticles;
  float lastRippleSpawnTime = 0;
  Ref<AudioParams> curWaterAudio;
};

}  // namespace kivo
