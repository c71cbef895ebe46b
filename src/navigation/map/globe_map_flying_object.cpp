/*
 * Moves scenery on the globe map. A flying object keeps a district index and an offset from that
 * district's middle; Update advances the offset, hands the object to the neighbouring district at
 * an edge and writes the sum as its world position. A ski lift goes back and forth between two
 * local points, and at an end hides its own mesh while the station there plays its animation.
 * Poles add their animators to a static list that the lifts share, so Pause on a lift stops and
 * restarts them too.
 */
#include "navigation/map/globe_map_flying_object.h"

#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "engine/math/random.h"
#include "navigation/map/globe_district.h"
#include "navigation/map/globe_map_controller.h"
#include "navigation/map/globe_map_district_manager.h"
#include "render/animation/mesh_animator.h"

namespace kivo {

namespace {

constexpr float kBobScale = 0.1f;
constexpr float kPhaseRange = 10;

float RandomSign() { return Sign(2 * Random::Value() - 1); }

// Null when there is no controller or manager yet. The pointer leads into the manager's own list,
// so callers fetch it anew and don't keep it.
const List<GlobeMapDistrictManager::ContainerPtr>* Districts() {
  const Ref<GlobeMapController> controller = GlobeMapController::GetInstance();
  if (!controller || !controller->DistrictManager) return nullptr;
  return &controller->DistrictManager->GetDistricts();
}

}  // namespace

REGISTER_COMPONENT(GlobeMapFlyingObject, Behaviour, direction, mirrorOnMoveDirection, speed, bobFrequency, bobStrength);
REGISTER_COMPONENT(GlobeMapSkiLift, Behaviour, localPositionStart, localPositionTarget, speed, onLeaveStartAnimation,
                   onLeaveTargetAnimation, startAnimator, targetAnimator);
REGISTER_STATE(GlobeMapSkiLift, progress, isMovingForward, isChangingDirection, isPaused);
REGISTER_COMPONENT(SkiLiftPole, Behaviour);

void GlobeMapFlyingObject::OnEnable() {
  sinRandomStart = Random::Value() * kPhaseRange;
  // The sign of the speed must be settled before the switch below, which mirrors the art by it.
  if (direction == Direction::Left) speed = -speed;
  if (direction == Direction::Random) speed *= RandomSign();
  const Ref<GameObject> object = GetObject();
  const Vector3 scale = object->LocalScale();
  const float s = Abs(scale.x);
  // Starting from the absolute scale keeps an earlier flip from counting twice. With Left, a scale
  // of 2 and a speed of -3 give -2, so the art is mirrored while it moves left; Right mirrors it
  // while it moves right.
  switch (mirrorOnMoveDirection) {
    case Direction::Left: object->SetLocalScale(scale.WithX(s * Sign(speed))); break;
    case Direction::Right: object->SetLocalScale(scale.WithX(-s * Sign(speed))); break;
    case Direction::Random: object->SetLocalScale(scale.WithX(s * RandomSign())); break;
    case Direction::None: break;
  }
  const auto* districts = Districts();
  districtIndex = districts && !districts->empty() ? Random::Range(0, districts->Count()) : 0;
  RefreshDistrictPos();
  districtMinX = -kDistrictHalfWidth;
  districtMaxX = kDistrictHalfWidth;
  currentLocalPos = {Random::Range(districtMinX, districtMaxX), object->LocalPosition().y};
  originalLocalPosY = currentLocalPos.y;
  Place();
}

// On failure districtPos keeps its last value, so the object stays where it was rather than jump
// to the origin.
bool GlobeMapFlyingObject::RefreshDistrictPos() {
  const auto* districts = Districts();
  if (!districts || !districts->HasIndex(districtIndex)) return false;
  const auto& container = (*districts)[districtIndex];
  if (!container || !container->District) return false;
  districtPos = container->District->Position().XY();
  return true;
}

void GlobeMapFlyingObject::Place() {
  const Vector3 at = GetObject()->Position();
  const Vector2 world = districtPos + currentLocalPos;
  GetObject()->SetPosition({world.x, world.y, at.z});
}

void GlobeMapFlyingObject::Update() {
  const auto* districts = Districts();
  if (!districts || districts->empty()) return;
  const int count = districts->Count();
  // The list may have changed since the index was chosen, so an index outside it is drawn again.
  if (!districts->HasIndex(districtIndex)) districtIndex = Random::Range(0, count);
  // Districts move as the globe turns, so the position is read again each frame.
  RefreshDistrictPos();
  // globalTimeMod scales the drift of all flying objects; at 0 they still bob, since the bob runs
  // on the clock.
  currentLocalPos.x += speed * globalTimeMod * Time::Delta();
  // The bob is worked out from the original height, so it can't build up an error. A bobStrength
  // of 5 swings 0.5 up and down.
  currentLocalPos.y =
      originalLocalPosY + std::sin(sinRandomStart + Time::Now() * bobFrequency * kBobScale) * bobStrength * kBobScale;
  // Leaving on the left enters the previous district at its right edge: with 5 districts, index 0
  // goes to 4. The range is as wide as DISTRICT_WIDTH, so between districts that lie side by side
  // the object doesn't visibly jump.
  if (currentLocalPos.x < districtMinX) {
    currentLocalPos.x = districtMaxX;
    districtIndex = districtIndex - 1 < 0 ? count - 1 : districtIndex - 1;
    RefreshDistrictPos();
  } else if (currentLocalPos.x > districtMaxX) {
    currentLocalPos.x = districtMinX;
    districtIndex = districtIndex + 1 >= count ? 0 : districtIndex + 1;
    RefreshDistrictPos();
  }
  Place();
}

void GlobeMapSkiLift::AddAdditionalAnimator(const Ref<MeshAnimator>& added) {
  additionalAnimatorsToPause.RemoveIf([](const Ref<MeshAnimator>& each) { return !each; });
  additionalAnimatorsToPause.Add(added);
}

void GlobeMapSkiLift::ShowRenderer(const Ref<MeshAnimator>& station, bool shown) {
  if (!station) return;
  if (const Ref<Renderer> renderer = station->GetMeshRenderer()) renderer->SetEnabled(shown);
}

// The renderer must be found before StartRiding, which shows it and plays the first leaving
// animation.
void GlobeMapSkiLift::Awake() {
  animator = GetComponent<MeshAnimator>();
  meshRenderer = animator ? animator->GetMeshRenderer() : GetComponent<Renderer>();
  ShowRenderer(startAnimator, false);
  ShowRenderer(targetAnimator, false);
  StartRiding();
}

void GlobeMapSkiLift::OnEnable() { Subscribed.Join(AllGlobeMapSkiLifts, this); }

void GlobeMapSkiLift::Pause(bool pause) {
  // Poles of earlier visits to the map are gone; their animators must not be reached.
  additionalAnimatorsToPause.RemoveIf([](const Ref<MeshAnimator>& each) { return !each; });
  if (pause) {
    for (const Ref<MeshAnimator>& station : {startAnimator, targetAnimator}) {
      // A station that isn't playing is passed over, so a second Pause(true) keeps the station and
      // frame stored by the first.
      if (!station || !station->IsPlaying) continue;
      currentAnimator = station;
      currentFrame = station->CurrentFrame;
      station->Stop();
    }
    for (const Ref<MeshAnimator>& extra : additionalAnimatorsToPause) extra->Stop();
  } else {
    if (currentAnimator) currentAnimator->Play(currentFrame, 1.0f);
    currentAnimator = nullptr;
    for (const Ref<MeshAnimator>& extra : additionalAnimatorsToPause) extra->Play(extra->CurrentFrame, 1.0f);
  }
  isPaused = pause;
}

void GlobeMapSkiLift::Update() {
  if (isPaused) return;
  if (isChangingDirection) {
    const Ref<MeshAnimator>& station = isMovingForward ? targetAnimator : startAnimator;
    // The gondola waits, hidden, until the station reaches its last frame. Without a station it
    // turns round at the next update.
    if (station && station->CurrentFrame < station->LastFrame()) return;
    isMovingForward = !isMovingForward;
    StartRiding();
  }
  const Vector2 at = Lerp(localPositionStart, localPositionTarget, progress);
  GetObject()->SetLocalPosition({at.x, at.y, GetObject()->LocalPosition().z});
  // Progress is a share of the way, so the ride lasts 1 / speed seconds whatever the distance: 4
  // seconds at 0.25.
  progress += speed * Time::Delta() * (isMovingForward ? 1.0f : -1.0f);
  if (progress < 0 || progress > 1) {
    // Clamping puts the gondola exactly on the end point when it comes out again.
    progress = Clamp01(progress);
    EnterStation();
  }
}

void GlobeMapSkiLift::EnterStation() {
  isChangingDirection = true;
  if (meshRenderer) meshRenderer->SetEnabled(false);
  const Ref<MeshAnimator>& station = isMovingForward ? targetAnimator : startAnimator;
  if (!station) return;
  station->Play(0, 1.0f);
  ShowRenderer(station, true);
}

void GlobeMapSkiLift::StartRiding() {
  isChangingDirection = false;
  if (meshRenderer) meshRenderer->SetEnabled(true);
  Ref<MeshAnimationAsset> leaving;
  if (isMovingForward) {
    // wasMovingForward still holds last frame's direction here, so a difference means the gondola
    // has just turned round and the station it leaves must be hidden. In Awake both are true and
    // nothing is hidden.
    if (!wasMovingForward) ShowRenderer(startAnimator, false);
    leaving = onLeaveStartAnimation;
  } else {
    if (wasMovingForward) ShowRenderer(targetAnimator, false);
    leaving = onLeaveTargetAnimation;
  }
  if (!animator || !leaving) return;
  animator->AnimationAsset = leaving;
  animator->SetAnimation(leaving);
  animator->Play(0, 1.0f);
}

// Copied after Update, so that StartRiding can still see the direction before a turn.
void GlobeMapSkiLift::LateUpdate() { wasMovingForward = isMovingForward; }

// Progress stays unchanged, so a lift that is riding returns to its place on the way at its next
// update.
void GlobeMapSkiLift::MoveToStartPosition() {
  GetObject()->SetLocalPosition({localPositionStart.x, localPositionStart.y, 0});
}
void GlobeMapSkiLift::MoveToTargetPosition() {
  GetObject()->SetLocalPosition({localPositionTarget.x, localPositionTarget.y, 0});
}
void GlobeMapSkiLift::SetLocalPositionStartToCurrentPosition() {
  localPositionStart = GetObject()->LocalPosition().XY();
}
void GlobeMapSkiLift::SetLocalPositionTargetToCurrentPosition() {
  localPositionTarget = GetObject()->LocalPosition().XY();
}

// The list is static, so a pole can add itself before any lift has woken.
void SkiLiftPole::Awake() {
  if (const Ref<MeshAnimator> animator = GetComponent<MeshAnimator>()) GlobeMapSkiLift::AddAdditionalAnimator(animator);
}

}  // namespace kivo
