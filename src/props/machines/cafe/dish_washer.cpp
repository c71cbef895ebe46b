/*
 * Each release of a touch sends the hood down or up, depending on whether the tappable is on. A
 * slide writes only the hood's y, while the shake, advanced from ManagedUpdate, writes x, y and
 * the z angle, so the two must not overlap: TurnOn begins the shake after its slide, and TurnOff
 * ends it before its own. TouchBusy on the touch parser marks a slide under way. Saving the world
 * cuts all this short and puts the hood in its open pose.
 */
#include "props/machines/cafe/dish_washer.h"

#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "scenes/world/zell_serialization.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(DishWasher, ComponentContainer, Tappable, Contents, CloseTime, ItemShimmerParticles, ShimmerSound);
REGISTER_STATE(DishWasher, shaking, startAng);
// The tappable's step comes first each frame, then the shake.
PHASE_ORDER(DishWasher, Update, Tappable, ManagedUpdate);

namespace {

/// A sparkle stands in front of the dish it washes.
constexpr float kSparkleAhead = -2;

}  // namespace

void DishWasher::OnEnable() {
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  touchParser = GetSafeComponent<TouchInputParser>();
  if (touchParser) Subscribed.To(touchParser->OnRelease, this, &DishWasher::OnRelease);
  // A save stores it at rest.
  Subscribed.To(ZellSerialization::GoingToSaveWorld, this, &DishWasher::OnWillSaveWorld);
}

Ref<TouchInputParser> DishWasher::JudgesTapsThrough() const { return touchParser; }

// The resting angle is read once, before any shake, and both TurnOff and a save return to it.
void DishWasher::Start() { startAng = GetObject()->LocalEulerAngles().z; }

void DishWasher::OnRelease(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  StartCountedCoroutine(Tappable.IsOn() ? TurnOff() : TurnOn());
}

Routine DishWasher::TurnOn() {
  // The slide is awaited first, so the shake takes CLOSED_Y as the height it moves around.
  co_await MoveIt(CLOSED_Y);
  shake_.Begin(GetObject()->LocalPosition().XY(), startAng);
  shaking = true;
}

Routine DishWasher::TurnOff() {
  shaking = false;
  shake_.Stop();
  // The hood comes back to rest before it rises, so that the next wash shakes around where it closes.
  const Vector3 rest = GetObject()->LocalPosition();
  // Only x is put back here: the slide in MoveIt starts from whatever y the shake left and carries
  // it to OPEN_Y.
  GetObject()->SetLocalPosition(rest.WithX(shake_.Rest().position.x));
  GetObject()->SetLocalEulerAngles(GetObject()->LocalEulerAngles().WithZ(startAng));
  if (Contents) {
    for (const Ref<ComponentContainer>& thing : Contents->GetAttachedThings()) {
      if (!thing) continue;
      SpawnShimmerParticles(thing->GetObject());
      // The thing itself has just had its sparkle; this adds one for each item that lies in its
      // containers.
      if (const Ref<Item> item = thing.As<Item>()) SpawnShimmerParticlesInHierarchy(item);
    }
  }
  ShimmerSound.Play();
  co_await MoveIt(OPEN_Y);
}

Routine DishWasher::MoveIt(float moveTo) {
  if (touchParser) touchParser->TouchBusy = true;
  Tappable.SwitchState(false);
  const Vector3 here = GetObject()->LocalPosition();
  Routine slide = LerpLocalPosition(Vector3(here.x, moveTo, here.z));
  slides_.Add(slide);
  StartRoutine(slide);
  co_await slide;
  slides_.Remove(slide);
  if (touchParser) touchParser->TouchBusy = false;
}

Routine DishWasher::LerpLocalPosition(Vector3 point) {
  float elapsed = 0;
  const Vector3 start = GetObject()->LocalPosition();
  while (elapsed < CloseTime) {
    // Capping at CloseTime makes the last step land exactly on the target. Opening over 0.6
    // seconds from 0.18 to 2.44, the hood is at 1.31 after 0.3 seconds.
    elapsed = std::min(elapsed + Time::Delta(), CloseTime);
    const Vector3 now = GetObject()->LocalPosition();
    GetObject()->SetLocalPosition(now.WithY(start.y + (point.y - start.y) * elapsed / CloseTime));
    co_await NextFrame();
  }
}

void DishWasher::ManagedUpdate() {
  if (!shaking) return;
  const MachineShake::Pose pose = shake_.Advance(Time::Delta());
  const Vector3 now = GetObject()->LocalPosition();
  GetObject()->SetLocalPosition(Vector3(pose.position.x, pose.position.y, now.z));
  GetObject()->SetLocalEulerAngles(GetObject()->LocalEulerAngles().WithZ(pose.angle));
}

void DishWasher::SpawnShimmerParticles(const Ref<GameObject>& thing) {
  if (!ItemShimmerParticles || !thing) return;
  const Ref<GameObject> sparkle = Instantiate(ItemShimmerParticles, thing->Position(), Quaternion::Euler(-90, 0, 0));
  sparkle->SetParent(thing, Keep::WorldPose);
  // The local pose is set after parenting, so depth and size are measured in the dish's own space.
  sparkle->SetLocalPosition(sparkle->LocalPosition().WithZ(kSparkleAhead));
  sparkle->SetLocalScale(Vector3(1, 1, 1));
}

void DishWasher::SpawnShimmerParticlesInHierarchy(const Ref<Item>& item) {
  for (const Ref<Container>& container : item->MyContainers) {
    if (!container) continue;
    for (const Ref<Item>& inside : container->ListContents()) {
      if (!inside) continue;
      SpawnShimmerParticlesInHierarchy(inside);
      SpawnShimmerParticles(inside->GetObject());
    }
  }
}

void DishWasher::OnWillSaveWorld(bool /*pauseSaving*/) {
  // A save stores the machine at rest: open, switched off, and with no slide left to move the hood afterwards.
  StopCountedCoroutines();
  for (Routine& slide : slides_) slide.Stop();
  slides_.clear();
  const bool busy = touchParser && touchParser->TouchBusy;
  if (busy || shaking) {
    const Vector3 now = GetObject()->LocalPosition();
    // The shake's rest is only used while it runs; during a slide x has not been moved and stays
    // as it is.
    GetObject()->SetLocalPosition(now.WithX(shaking ? shake_.Rest().position.x : now.x).WithY(OPEN_Y));
    GetObject()->SetLocalEulerAngles(GetObject()->LocalEulerAngles().WithZ(startAng));
  }
  if (Tappable.IsOn()) {
    Tappable.SwitchState(false);
    if (Contents) Contents->GetObject()->SetActive(true);
  }
  // MoveIt was stopped before it could clear this itself.
  if (touchParser) touchParser->TouchBusy = false;
  shaking = false;
  shake_.Stop();
}

}  // namespace kivo
