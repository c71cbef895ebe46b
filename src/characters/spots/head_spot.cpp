/*
 * Notes whether the wearer sleeps and gives derived spots a way to seat an item by its pivot.
 * Sleep events are followed only when the owner is a character, since a pet leaves character null.
 */
#include "characters/spots/head_spot.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "core/items/item.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(HeadSpot, ComponentContainer, FaceAnimator, Owner);
REGISTER_STATE(HeadSpot, ownerIsSleeping);

void HeadSpot::OnEnable() {
  ComponentContainer::OnEnable();
  character = Owner ? Owner.As<Character>() : nullptr;
  if (character) {
    Subscribed.To(character->GoToSleep, this, &HeadSpot::OnSleep);
    Subscribed.To(character->WakeUp, this, &HeadSpot::OnWakeUp);
  }
}

// A pivot at (0.5, 0.2) in the item's space gives a local position of (-0.5, -0.2); without a
// pivot the item's own origin lands on the parent. The z is kept.
void HeadSpot::PlaceOnPivot(const Ref<Item>& item, float angle, const Ref<GameObject>& pivot) {
  const Ref<GameObject> object = item->GetObject();
  const Vector3 angles = object->LocalEulerAngles();
  object->SetLocalEulerAngles(angles.WithZ(angle));
  Vector2 offset;
  if (pivot) {
    Vector3 point = pivot->Position();
    if (item->ScaleComponent.Mirrored) point.x = -point.x;
    offset = -object->InverseTransformPoint(point).XY();
  }
  object->SetLocalPosition({offset, object->LocalPosition().z});
}

}  // namespace kivo
