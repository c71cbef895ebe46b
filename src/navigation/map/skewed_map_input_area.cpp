/*
 * Start finds the touch area and keeps its resting local y. Update then sets height and lean
 * afresh from that value and the target's present offset and angle, so nothing adds up over
 * frames: resting at 2 with an offset of -0.5 stays at 1.5.
 */
#include "engine/data/register.h"
#include "navigation/map/skewable_map_object.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(SkewedMapInputArea, Behaviour, TargetBoundsObject, collisionArea);

void SkewedMapInputArea::Start() {
  if (!collisionArea) collisionArea = GetComponent<CollisionArea>();
  if (!collisionArea) return;
  skewTransform = collisionArea->GetObject();
  originalY = skewTransform->LocalPosition().y;
  SetPosition(Position().WithZ(skewTransform->Position().z));
}

void SkewedMapInputArea::Update() {
  if (!skewTransform || !TargetBoundsObject) return;
  skewTransform->SetLocalPosition(
      skewTransform->LocalPosition().WithY(originalY + TargetBoundsObject->GetSkewPivotOffset()));
  // The shader turns clockwise, which is about the negative z axis.
  skewTransform->SetLocalEulerAngles({0, 0, -TargetBoundsObject->GetSkewAngle()});
}

}  // namespace kivo
