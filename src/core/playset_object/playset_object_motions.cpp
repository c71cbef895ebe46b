/*
 * Runs an object's timed motions as coroutines: a hop on the spot, an arc to a goal, a turn, and a
 * turn joined with a move onto a pivot. Each takes a share from Progress once a frame, sets the
 * pose from it and waits for the next frame. Those that change the position hold Falling true
 * meanwhile, which also keeps the bobbing in water from moving the object. Callbacks run at the
 * regular end and not after an early exit.
 */
#include "core/audio/audio_helper.h"
#include "core/audio/audio_manager.h"
#include "core/containers/container.h"
#include "core/playset_object/playset_object.h"
#include "core/util/cs_transform.h"
#include "interactions/motion/temporary_flying_object.h"
#include "scenes/loading/loading_manager.h"
#include "world/ski_slope/ski_slope.h"

namespace kivo {

namespace {

/// Longer arcs take longer in proportion.
constexpr float kArcScaleDistance = 1.65f;
constexpr int kArcSegments = 8;

/// How far a motion has come. Behind the loading overlay it takes only its last step.
class Progress {
 public:
  explicit Progress(float duration)
      : duration_(duration), elapsed_(LoadingManager::ScreenIsFading ? duration - kLastStep : 0) {}

  bool IsDone() const { return elapsed_ >= duration_; }
  /// Returns the share that is done after this frame.
  float Advance() {
    // The cap makes the last share exactly 1, so motions end on their goal: at 0.49 of 0.5
    // seconds, a frame of 0.016 gives 0.5 and not 0.506. A duration of zero is done before the
    // first step.
    elapsed_ = Min(elapsed_ + Time::Delta(), duration_);
    return IsDone() ? 1 : elapsed_ / duration_;
  }

 private:
  static constexpr float kLastStep = 0.01f;

  float duration_;
  float elapsed_;
};

/// A point in the object's parent, raised in the world.
Vector3 Raised(const Ref<GameObject>& object, Vector3 local, float height) {
  const Ref<GameObject> parent = object->Parent();
  const Vector3 lift = Vector3::Up() * height;
  // The lift is converted into the parent's space, so that the object rises straight up on screen
  // even under a turned parent.
  return local + (parent ? parent->InverseTransformVector(lift) : lift);
}

}  // namespace

Routine PlaysetObject::Bounce(Ref<ComponentContainer> thingToBounceOn, float flyTime, float heightOffset) {
  if (LoadingManager::ScreenIsFading || !IsAlive()) co_return;
  if (thingToBounceOn) {
    if (thingToBounceOn->HasTag(Tag::NoBounceSurface)) co_return;
    if (HasTag(Tag::CanUseSkiSlope) && thingToBounceOn->GetComponent<SkiSlope>()) co_return;
    // Stronger gravity shortens the hop: a GravityMod of 2 halves the time.
    flyTime /= thingToBounceOn->GravityMod();
  }
  Falling = true;
  const Vector3 spot = GetObject()->LocalPosition();
  const Vector3 control = Raised(GetObject(), spot, heightOffset);
  for (Progress progress(flyTime); !progress.IsDone();) {
    if (!IsAlive()) co_return;
    // Start and end are the same spot, so the object returns to where it was. The control point
    // only pulls the curve: the top of the hop is at half of heightOffset.
    CSTransform::SetLocalXAndY(GetObject(), TemporaryFlyingObject::BezierPos(spot, control, spot, progress.Advance()));
    co_await NextFrame();
  }
  Falling = false;
  PostBounce(this);
  PostBounce.Clear();
}

Routine PlaysetObject::ArcToGoal(Ref<ComponentContainer> thingArcingTo, Vector3 startPos, Vector3 point, float flyTime,
                                 float heightOffset, bool bounce, bool playSound, float instantSortAtLerptime) {
  const Ref<GameObject> object = GetObject();
  // The goal keeps the object's present depth, read before startPos overwrites the position.
  point.z = object->LocalPosition().z;
  object->SetLocalPosition(startPos);
  Falling = true;
  const Vector3 control = Raised(object, (startPos + point) / 2, heightOffset);
  const float length = TemporaryFlyingObject::ApproxBezierLength(startPos.XY(), control.XY(), point.XY(), kArcSegments);
  // An arc of 3.3 takes twice the given time; one shorter than kArcScaleDistance is not sped up.
  flyTime *= Max(length / kArcScaleDistance, 1);
  if (thingArcingTo) flyTime /= thingArcingTo->GravityMod();

  for (Progress progress(flyTime); !progress.IsDone();) {
    const float t = progress.Advance();
    const Vector3 position = TemporaryFlyingObject::BezierPos(startPos, control, point, t);
    // Depth blends from the start's z until the share reaches instantSortAtLerptime, then jumps to
    // the goal's. A value of 0 applies the final depth from the first frame.
    object->SetLocalPosition(t >= instantSortAtLerptime ? position.WithZ(point.z) : position);
    co_await NextFrame();
    // Another may run it, and go on after the thing has gone.
    if (!object) co_return;
  }

  if (playSound) AudioHelper::PlayEventSound(object, SoundEvents::DropDown, AudioType);
  // Comes before the bounce starts, because Bounce sets the flag again for its own time.
  Falling = false;
  if (bounce) StartCountedCoroutine(Bounce(thingArcingTo));
  if (thingArcingTo.Is<Container>() && thingArcingTo->MyStainMaker) OnStain(this, thingArcingTo->MyStainMaker, 0);
  PostArc(this);
}

Routine PlaysetObject::LerpAngle(float angle, float lerpTime, bool useWorldSpace, bool rotateScaleTransform) {
  if (rotateScaleTransform && !ScaleComponent.Enabled) co_return;
  const Ref<GameObject> turned = rotateScaleTransform ? ScaleComponent.ScaleTransform : GetObject();
  const float start = useWorldSpace ? turned->EulerAngles().z : turned->LocalEulerAngles().z;
  const auto turn = useWorldSpace ? CSTransform::SetWorldEulerAngleZ : CSTransform::SetLocalEulerAngleZ;
  // A locked rotation replaces the requested angle, so the object turns to its locked value
  // instead of ignoring the call.
  if (RotationLocked()) angle = RotationLockedValue;

  for (Progress progress(lerpTime); !progress.IsDone();) {
    if (!turned) co_return;
    // The namespace is needed, since the bare name would find this member coroutine.
    turn(turned, kivo::LerpAngle(start, angle, progress.Advance()));
    co_await NextFrame();
  }
  PostLerpAngle();
  PostLerpAngle.Clear();
}

Routine PlaysetObject::MoveToPivotAndRotate(float targetRotation, Ref<GameObject> pivotTransform,
                                            Ref<AudioClip> onReachedAudio) {
  const Ref<GameObject> object = GetObject();
  if (!object->Parent()) co_return;
  Falling = true;
  const Vector3 start = object->LocalPosition();
  const float start_angle = object->LocalEulerAngles().z;
  // The target is a world angle, while the turn is made in the parent's space: a target of 90
  // under a parent at 30 becomes 60.
  const float goal_angle =
      (RotationLocked() ? RotationLockedValue : targetRotation) - object->Parent()->EulerAngles().z;

  for (Progress progress(RotateLerpTime); !progress.IsDone();) {
    if (!object) co_return;
    // Read anew each frame, since the object may be given another parent or lose it while the
    // coroutine waits.
    const Ref<GameObject> parent = object->Parent();
    if (!parent) co_return;
    const float t = progress.Advance();
    CSTransform::SetLocalEulerAngleZ(object, kivo::LerpAngle(start_angle, goal_angle, t));
    Vector3 goal;
    if (pivotTransform) {
      // The turn moves the pivot, so this is worked out anew in every frame.
      Vector3 pivot = pivotTransform->LocalPosition();
      if (ScaleComponent.Mirrored) pivot.x = -pivot.x;
      // The position that brings the pivot to the parent's origin. With the object at (2, 0) and
      // the pivot at (3, 1) in the parent's space, it is (-1, -1). Without a pivot, the object
      // itself goes to the origin.
      goal = object->LocalPosition() - parent->InverseTransformPoint(object->TransformPoint(pivot));
    }
    CSTransform::SetLocalXAndY(object, Lerp(start, goal, t));
    co_await NextFrame();
  }

  if (onReachedAudio) AudioManager::Play(AudioParams::Create(onReachedAudio, object));
  Falling = false;
  PostMoveToPivotAndRotate(this);
  PostMoveToPivotAndRotate.Clear();
}

}  // namespace kivo
