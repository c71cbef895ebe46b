/*
 * Three independent components that correct a transform every frame. Bobbing and following run in
 * LateUpdate, after the frame's ordinary updates, so they build on where those left things; the
 * scale keeper runs in Update and works from scales noted when it was enabled.
 */
#include "interactions/helpers/followers.h"

#include <cmath>

#include "core/items/item.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(BobSelf, Component, BobX, BobY, BobHeight, BobSpeed, MyItem, overrideBobTransform, shouldBob);
REGISTER_STATE(BobSelf, localPos, delta);
REGISTER_COMPONENT(FollowObject, Component, ObjectToFollow);
REGISTER_COMPONENT(DontScaleMe, Component, reference);
REGISTER_STATE(DontScaleMe, initScale, initRefScale);

void BobSelf::Awake() { bobTransform = overrideBobTransform ? overrideBobTransform : GetObject(); }

void BobSelf::LateUpdate() {
  // While the item is off, the last offset stays where it is.
  if (!shouldBob || (MyItem && !MyItem->Tappable.IsOn()) || !bobTransform) return;
  const Vector3 at = bobTransform->LocalPosition();
  // Taking the last offset away first lets other motion of the same transform survive.
  localPos = at.XY() - delta;
  const float offset = std::sin(Time::Now() * BobSpeed) * BobHeight;
  if (BobX) delta.x = offset;
  if (BobY) delta.y = offset;
  bobTransform->SetLocalPosition({localPos.x + delta.x, localPos.y + delta.y, at.z});
}

// Clearing delta makes a second call harmless, as when OnDestroy follows OnDisable: the offset is
// taken away just once.
void BobSelf::RemoveOffset() {
  if (bobTransform) {
    const Vector3 at = bobTransform->LocalPosition();
    bobTransform->SetLocalPosition({at.x - delta.x, at.y - delta.y, at.z});
  }
  delta = {};
}

void BobSelf::OnDisable() { RemoveOffset(); }

void BobSelf::OnDestroy() { RemoveOffset(); }

void FollowObject::LateUpdate() {
  if (!ObjectToFollow) return;
  const Vector3 goal = ObjectToFollow->Position();
  const Ref<GameObject> object = GetObject();
  object->SetPosition({goal.x, goal.y, object->Position().z});
}

void DontScaleMe::OnEnable() {
  initScale = GetObject()->LocalScale();
  if (reference) initRefScale = reference->LocalScale();
}

void DontScaleMe::Update() {
  // Dividing the starting product by the present reference scale cancels the rescaling. With 2
  // under a reference of 1, a reference grown to 4 gives 0.5, and 0.5 times 4 is 2 again.
  Vector3 scale = Multiply(initScale, initRefScale);
  if (reference) {
    const Vector3 now = reference->LocalScale();
    // A zero or NaN on any axis would spoil the division, so the undivided product is used for
    // that frame.
    const auto usable = [](float v) { return v != 0 && !std::isnan(v); };
    if (usable(now.x) && usable(now.y) && usable(now.z)) scale = {scale.x / now.x, scale.y / now.y, scale.z / now.z};
  }
  GetObject()->SetLocalScale(scale);
}

}  // namespace kivo
