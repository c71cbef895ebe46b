#include "props/rides/playground/seesaw.h"

#include <cmath>
#include <utility>

#include "core/playset_object/playset_object.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(Seesaw, ComponentContainer, leftSurface, rightSurface, plank, SeesawTipping, SeesawLanding);
REGISTER_STATE(Seesaw, leftWeight, rightWeight, currentState, duration, elapsedTime, playSound);

void Seesaw::OnEnable() {
  for (const Ref<WorldSurface>& seat : {leftSurface, rightSurface}) {
    if (!seat) continue;
    Subscribed.To(seat->OnObjectLandedOnThis, this, &Seesaw::OnLoadChanged);
    Subscribed.To(seat->OnDetachPost, this, &Seesaw::OnLoadChanged);
    // Whoever sits down on a seat is placed there without landing on it, and weighs as much.
    Subscribed.To(seat->OnAttachPost, this, &Seesaw::OnLoadChanged);
  }
}

void Seesaw::Start() {
  leftWeight = CalculateWeight(leftSurface);
  rightWeight = CalculateWeight(rightSurface);
  // A load that the world brings back tips the plank without a sound.
  CalculateFlip(true);
}

float Seesaw::CalculateWeight(const Ref<WorldSurface>& surface) {
  if (!surface) return 0;
  // What sits on the seat, and all that it holds and wears; one that is still on its way there counts already.
  List<Ref<GameObject>> roots;
  for (const Ref<ComponentContainer>& thing : surface->GetAttachedThings()) {
    if (thing) roots.AddOnce(thing->GetObject());
  }
  for (int i = 0; i < surface->GetObject()->ChildCount(); ++i) roots.AddOnce(surface->GetObject()->Child(i));
  float sum = 0;
  for (const Ref<GameObject>& root : roots) {
    for (const Ref<PlaysetObject>& thing : root->GetComponentsInChildren<PlaysetObject>(Inactive::Include)) {
      if (const Ref<CollisionArea> ground = thing->GroundBox()) {
        // The world's people stand on thin ground boxes: whatever sits on a seat weighs at least one.
        const Vector2 size = ground->BoxTestRect.GetSize();
        sum += Max(size.x * size.y, kLeastWeight);
      }
    }
  }
  // Halves go to the even neighbour: loads of 2.5 and 2.4 both weigh 2.
  return std::nearbyint(sum);
}

void Seesaw::OnLoadChanged(Ref<ComponentContainer> /*thing*/) {
  loadChanged = true;
  settling = kSettleFrames;
}

void Seesaw::CalculateFlip(bool silent) {
  float balance = 0;
  int state = 0;
  if (leftWeight != 0 || rightWeight != 0) {
    balance = (leftWeight - rightWeight) / (leftWeight + rightWeight);
    state = balance > 0 ? 1 : balance < 0 ? -1 : 0;
  }
  if (state == currentState) return;
  currentState = state;
  elapsedTime = 0;
  duration = (1 - Abs(balance)) * DURATION + kLeastDuration;
  start = plank ? plank->Rotation() : Quaternion();
  end = Quaternion::Euler(0, 0, state * ROTATION_DEGREES);
  playSound = !silent;
}

void Seesaw::KeepSeatsUpright() {
  for (const Ref<WorldSurface>& seat : {leftSurface, rightSurface}) {
    if (seat) seat->GetObject()->SetRotation(Quaternion());
  }
}

void Seesaw::Update() {
  // A sitter is put below its seat some frames after the seat heard of it; the load is weighed until it is there.
  if (std::exchange(loadChanged, false) || settling > 0) {
    if (settling > 0) --settling;
    leftWeight = CalculateWeight(leftSurface);
    rightWeight = CalculateWeight(rightSurface);
    CalculateFlip(false);
  }
  if (duration == 0 || !plank) return;
  if (elapsedTime == 0) {
    if (playSound) SeesawTipping.Play();
    // Nothing lands on a seat while the plank moves.
    if (leftSurface) leftSurface->SetIsEnabled(false);
    if (rightSurface) rightSurface->SetIsEnabled(false);
  }
  plank->SetRotation(Slerp(start, end, Min(elapsedTime / duration, 1.0f)));
  elapsedTime += Time::Delta();
  KeepSeatsUpright();
  if (plank->Rotation() == end) {
    if (currentState != 0 && playSound) SeesawLanding.Play();
    KeepSeatsUpright();
    if (leftSurface) leftSurface->SetIsEnabled(true);
    if (rightSurface) rightSurface->SetIsEnabled(true);
    duration = 0;
  }
}

}  // namespace kivo
