/*
 * Brings buildings, props and skyline pieces onto the map. Preparation hides or lowers the object
 * and picks its settings, falling back to the shared ones of the map animation manager. Updates
 * then count the delay down and drive scale or position from the settings' curves. A building
 * grows between a front and a back scaffold whose mesh animations decide when it is finished,
 * while the poof and the rise report progress from a timer. Cleanup that must follow a run, such
 * as removing scaffolds or restoring a parent, happens in Finish.
 */
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/objects/component_container.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/graphics/property_block.h"
#include "engine/math/random.h"
#include "interactions/motion/squash.h"
#include "navigation/map/map_animation.h"
#include "navigation/map/map_location_button.h"
#include "navigation/map/skewable_map_object.h"
#include "render/animation/mesh_animator.h"

namespace kivo {

namespace {

// The poof's sound waits until the object is visibly tall: a vertical scale of 0.25 is still
// silent, 0.32 sets it off.
constexpr float kSoundScaleThreshold = 0.3f;

float LongerDuration(const Ref<BasicAppearSettings>& settings) {
  return settings ? kAppearScale.Duration(*settings) : 0;
}

// Missing settings or a zero duration count as complete, which also avoids dividing by zero. The
// result is not clamped: a timer of 3 over a duration of 2 gives 1.5.
float ProgressOf(float timer, const Ref<BasicAppearSettings>& settings) {
  const float duration = LongerDuration(settings);
  return duration > 0 ? timer / duration : 1;
}

// Null when there is no manager; an animation left without settings then does nothing in its
// update.
Ref<BasicAppearSettings> BasePoof() {
  return MapAnimationManager::Instance ? MapAnimationManager::Instance->BasePoofSettings : nullptr;
}

}  // namespace

REGISTER_ASSET(BasicAppearSettings, Asset, XScaleCurve, YScaleCurve);
REGISTER_ASSET(LocationAnimationSettings, Asset, FrontAnimation, BackAnimation, BackAnimationFrameDelay,
               BuildingScaleStartFrame, BuildingScaleX, BuildingScaleY, Audio);
REGISTER_COMPONENT(MapLocationAnimation, MapAnimation, AudioVolume, Priority);
REGISTER_STATE(MapLocationAnimation, curState, backAnimationStarted, buildingScalingStarted, buildingScaleTime,
               completedAnimations);
REGISTER_COMPONENT(PoofAppearAnimation, MapAnimation, Settings, SpeedModifier, isBig);
REGISTER_STATE(PoofAppearAnimation, animationTimer);
REGISTER_COMPONENT(ScaleFromOverridePointAnimation, PoofAppearAnimation, ScaleTransform);
REGISTER_COMPONENT(RiseUpAnimation, MapAnimation, NoSFX, RiseDistance, Settings, SpeedModifier);
REGISTER_STATE(RiseUpAnimation, animationTimer, startPosition, targetLocalPosition);

// MapLocationAnimation

bool MapLocationAnimation::HasBuilding() const {
  const Ref<GameObject> slot = GetObject();
  return slot->ChildCount() > 0 && slot->GetComponentInChildren<MapLocation>();
}

// Not a pure query: an empty slot is also moved to Finished, so later updates return at once.
bool MapLocationAnimation::CanPlay() {
  if (HasBuilding()) return true;
  curState = State::Finished;
  return false;
}

void MapLocationAnimation::PrepareAnimation() {
  if (!HasBuilding()) {
    curState = State::Finished;
    return;
  }
  const Ref<GameObject> slot = GetObject();
  // Both lookups must come before the scaffolds are instantiated under the same slot, or the
  // search could return a scaffold's skewable part instead of the building's.
  const Ref<SkewableMapObject> skewable = slot->GetComponentInChildren<SkewableMapObject>();
  const Ref<MapLocation> location = slot->GetComponentInChildren<MapLocation>();
  buildingTransform = location->GetObject();
  const Ref<MapAnimationManager>& manager = MapAnimationManager::Instance;
  const Ref<GameObject> prefab = manager ? manager->ScaffoldAnimationPrefab : nullptr;
  if (prefab) {
    const Ref<GameObject> front = Instantiate(prefab, slot);
    // Sibling order puts the back scaffold first and the front one last, with the building between
    // them.
    front->SetAsLastSibling();
    const Ref<GameObject> back = Instantiate(prefab, slot);
    back->SetAsFirstSibling();
    for (const Ref<GameObject>& scaffold : {front, back}) {
      scaffold->SetLocalPosition(kScaffoldPosition);
    }
    // Only width and height go to zero; the building stays hidden like this until its growth
    // starts.
    buildingTransform->SetLocalScale({0, 0, 1});
    for (const Ref<GameObject>& scaffold : {front, back}) {
      if (const Ref<ComponentContainer> container = scaffold->GetComponent<ComponentContainer>()) {
        container->DepthSorting.AttachToParentDepthSorter(slot, false, -1);
      }
      if (const Ref<SkewableMapObject> scaffoldSkew = scaffold->GetComponentInChildren<SkewableMapObject>();
          scaffoldSkew && skewable) {
        // The scaffolds bend about the building's pivot, so that they skew together with it.
        scaffoldSkew->OverridePivot(skewable->GetPivotTransform());
      }
    }
    backAnimation = back->GetComponentInChildren<MeshAnimator>(Inactive::Include);
    frontAnimation = front->GetComponentInChildren<MeshAnimator>(Inactive::Include);
  } else {
    buildingTransform->SetLocalScale({0, 0, 1});
  }
  // The building's own settings win over the map's shared ones. The result can still be null, so
  // later uses check it.
  settings = location->AppearSettings ? location->AppearSettings
                                      : (manager ? manager->BaseLocationAnimationSettings : nullptr);
  curState = State::Delay;
  backAnimationStarted = false;
  buildingScalingStarted = false;
  buildingScaleTime = 0;
  completedAnimations = 0;
  // The squash is off while this animation drives the scale; Finish sets it idle and turns it on
  // again.
  if (const Ref<Squash> squash = buildingTransform->GetComponent<Squash>()) squash->SetEnabled(false);
}

// Runs Delay, then RunningAnimation. The step to Finished is taken in OnMeshAnimationFinished,
// once both scaffolds have reported.
void MapLocationAnimation::UpdateAnimation() {
  switch (curState) {
    case State::Idle:
    case State::Finished: return;
    case State::Delay:
      Delay -= Time::Delta();
      if (Delay >= 0) return;
      curState = State::RunningAnimation;
      if (frontAnimation && settings) {
        frontAnimation->OnPlayComplete.AddOnce(this, &MapLocationAnimation::OnMeshAnimationFinished);
        frontAnimation->Play(settings->FrontAnimation);
      } else {
        // With nothing to play, the front reports its completion itself, since the count must
        // still reach two.
        OnMeshAnimationFinished();
      }
      if (settings && settings->Audio) {
        if (const Ref<AudioParams> params =
                AudioParams::Create(settings->Audio, nullptr, {.Volume = AudioVolume, .Priority = Priority})) {
          AudioManager::Play(params, true);
        }
      }
      return;
    case State::RunningAnimation: {
      // The front scaffold's current frame is the clock for both the back scaffold and the growth.
      // Comparing with >= means a skipped frame does no harm: with a delay of 5, a jump from frame
      // 4 to 6 still starts the back.
      const int f = frontAnimation ? frontAnimation->CurrentFrame : 0;
      if (!backAnimationStarted && (!settings || f >= settings->BackAnimationFrameDelay)) {
        backAnimationStarted = true;
        if (backAnimation && settings) {
          backAnimation->OnPlayComplete.AddOnce(this, &MapLocationAnimation::OnMeshAnimationFinished);
          backAnimation->Play(settings->BackAnimation);
        } else {
          OnMeshAnimationFinished();
        }
      }
      if (buildingScalingStarted) {
        // Growth begins one update after its start frame is seen: that update only sets the flag,
        // and the next one evaluates the curves at one frame's time.
        buildingScaleTime += Time::Delta();
        if (buildingTransform && settings) {
          buildingTransform->SetLocalScale(Vector3(kBuildingScale.At(*settings, buildingScaleTime), 1));
        }
      } else {
        if (buildingTransform) buildingTransform->SetLocalScale({0, 0, 1});
        if (!settings || f >= settings->BuildingScaleStartFrame) buildingScalingStarted = true;
      }
      return;
    }
  }
}

// Counts one report from the front and one from the back, in either order. Without settings the
// first comes as the delay ends and the second on the next update.
void MapLocationAnimation::OnMeshAnimationFinished() {
  if (++completedAnimations >= 2) curState = State::Finished;
}

// Runs after the frame's updates, so a scale written by other code during the delay does not show
// the building early.
void MapLocationAnimation::LateUpdate() {
  if (curState == State::Delay && buildingTransform) buildingTransform->SetLocalScale({0, 0, 1});
}

void MapLocationAnimation::Finish() {
  if (!settings) return;
  if (buildingTransform) {
    // Scaffolds that end before the growth would leave the building squeezed: it keeps where its curves end.
    buildingTransform->SetLocalScale(Vector3(kBuildingScale.AtEnd(*settings), 1));
    if (const Ref<Squash> squash = buildingTransform->GetComponent<Squash>()) {
      // Set to idle before it is enabled, so that it does not carry on from an earlier press.
      squash->State = Squash::StateEnum::Idle;
      squash->SetEnabled(true);
    }
  }
  if (frontAnimation) Destroy(frontAnimation->GetObject());
  if (backAnimation) Destroy(backAnimation->GetObject());
  // Cleared so that a second call finds no scaffolds to destroy.
  frontAnimation = nullptr;
  backAnimation = nullptr;
  MapAnimation::Finish();
}

// PoofAppearAnimation

void PoofAppearAnimation::PrepareAnimation() {
  Scaled()->SetLocalScale({0, 0, 1});
  animationTimer = 0;
  if (!Settings) Settings = BasePoof();
}

// The delay runs in plain time and only the growth is scaled by SpeedModifier: at 0.5, a duration
// of 1 takes two seconds. The update that uses up the delay still returns, so growth starts on the
// next one.
void PoofAppearAnimation::UpdateAnimation() {
  if (Delay > 0) {
    Delay -= Time::Delta();
    return;
  }
  if (!Settings) return;
  animationTimer += Time::Delta() * SpeedModifier;
  const Vector2 scale = kAppearScale.At(*Settings, animationTimer);
  if (!hasPlayedSFX && scale.y > kSoundScaleThreshold) {
    hasPlayedSFX = true;
    if (MapAnimationManager::Instance) MapAnimationManager::Instance->PlayEnvironmentAppearSound(GetObject(), isBig);
  }
  if (const Ref<GameObject> scaled = Scaled()) scaled->SetLocalScale(Vector3(scale, 1));
}

float PoofAppearAnimation::Progress() { return ProgressOf(animationTimer, Settings); }

// With a duration of 1, these speeds spread the poofs between about 0.83 and 1.43 seconds.
void PoofAppearAnimation::Randomize() {
  SpeedModifier = Random::Range(0.7f, 1.2f);
  MapAnimation::Randomize();
}

// ScaleFromOverridePointAnimation

void ScaleFromOverridePointAnimation::PrepareAnimation() {
  const Ref<GameObject> object = GetObject();
  originalParent = object->Parent();
  if (ScaleTransform) {
    // The object moves under the override point before that point is scaled to zero, because a
    // world pose cannot be kept under a parent of zero size. From then on, scaling the point grows
    // the object out of it.
    object->SetParent(ScaleTransform, Keep::WorldPose);
    const Vector3 scale = object->LocalScale();
    object->SetLocalScale({1, scale.y, scale.z});
    ScaleTransform->SetLocalScale({0, 0, 1});
  }
  animationTimer = 0;
  if (!Settings) Settings = BasePoof();
}

void ScaleFromOverridePointAnimation::Finish() {
  // Goes back under the old parent in the pose the growth ended with. The condition mirrors
  // PrepareAnimation, which reparents only when there is a ScaleTransform.
  if (ScaleTransform) GetObject()->SetParent(originalParent, Keep::WorldPose);
  MapAnimation::Finish();
}

void ScaleFromOverridePointAnimation::Randomize() {
  SpeedModifier = Random::Range(0.5f, 1.2f);
  // Past the poof's own draw, which would overwrite this one.
  MapAnimation::Randomize();  // NOLINT(bugprone-parent-virtual-call)
}

// RiseUpAnimation

void RiseUpAnimation::PrepareAnimation() {
  if (!Settings) Settings = BasePoof();
  // The current position is the goal, so it must be read before the object is lowered. With y at 2
  // and a RiseDistance of 3, the rise goes from -1 to 2. Preparing again in mid-rise would take
  // the lowered position as the goal.
  targetLocalPosition = GetObject()->LocalPosition();
  GetObject()->SetLocalPosition(targetLocalPosition + Vector3(0, -RiseDistance, 0));
  startPosition = GetObject()->LocalPosition();
}

void RiseUpAnimation::UpdateAnimation() {
  if (Delay > 0) {
    Delay -= Time::Delta();
    return;
  }
  if (!Settings) return;
  // Dividing the remaining timer by the speed gives real seconds: 1 left at speed 0.5 means two
  // seconds. The sound starts once less than SFX_TIME remains, and the check for a positive speed
  // guards the division.
  if (!NoSFX && !hasPlayedSFX && SpeedModifier > 0 &&
      (LongerDuration(Settings) - animationTimer) / SpeedModifier < SFX_TIME) {
    hasPlayedSFX = true;
    if (MapAnimationManager::Instance) MapAnimationManager::Instance->PlaySkylineSound();
  }
  animationTimer += Time::Delta() * SpeedModifier;
  // The vertical scale curve serves as the blend here: 0 is the lowered position and 1 the goal.
  GetObject()->SetLocalPosition(
      Lerp(startPosition, targetLocalPosition, Settings->YScaleCurve.Evaluate(animationTimer)));
}

float RiseUpAnimation::Progress() { return ProgressOf(animationTimer, Settings); }

void RiseUpAnimation::Randomize() {
  SpeedModifier = Random::Range(0.5f, 1.2f);
  MapAnimation::Randomize();
}

}  // namespace kivo
