/*
 * Each setter reads the whole vector from the object, swaps in the new part and writes the vector
 * back, so the other parts keep the values they had at that moment. The setters share no state and
 * skip a null reference, while Reset needs a real object. Setting several parts through single
 * setters means one read and one write for each.
 */
#include "core/util/cs_transform.h"

namespace kivo::CSTransform {

// With a position of (1, 2, 3), an x of 5 writes (5, 2, 3).
void SetX(const Ref<GameObject>& transform, float x) {
  if (transform) transform->SetPosition(transform->Position().WithX(x));
}

void SetY(const Ref<GameObject>& transform, float y) {
  if (transform) transform->SetPosition(transform->Position().WithY(y));
}

void SetZ(const Ref<GameObject>& transform, float z) {
  if (transform) transform->SetPosition(transform->Position().WithZ(z));
}

// One write covers both parts, with z taken from the current position.
void SetXAndY(const Ref<GameObject>& transform, Vector2 xy) {
  if (transform) transform->SetPosition({xy, transform->Position().z});
}

// The local setters read and write the position relative to the parent, so the result in the world
// moves with it.
void SetLocalX(const Ref<GameObject>& transform, float x) {
  if (transform) transform->SetLocalPosition(transform->LocalPosition().WithX(x));
}

void SetLocalY(const Ref<GameObject>& transform, float y) {
  if (transform) transform->SetLocalPosition(transform->LocalPosition().WithY(y));
}

void SetLocalZ(const Ref<GameObject>& transform, float z) {
  if (transform) transform->SetLocalPosition(transform->LocalPosition().WithZ(z));
}

void SetLocalXAndY(const Ref<GameObject>& transform, Vector2 xy) {
  if (transform) transform->SetLocalPosition({xy, transform->LocalPosition().z});
}

// The other two angles are those that LocalEulerAngles reports at this moment.
void SetLocalEulerAngleX(const Ref<GameObject>& transform, float degrees) {
  if (transform) transform->SetLocalEulerAngles(transform->LocalEulerAngles().WithX(degrees));
}

void SetLocalEulerAngleY(const Ref<GameObject>& transform, float degrees) {
  if (transform) transform->SetLocalEulerAngles(transform->LocalEulerAngles().WithY(degrees));
}

void SetLocalEulerAngleZ(const Ref<GameObject>& transform, float degrees) {
  if (transform) transform->SetLocalEulerAngles(transform->LocalEulerAngles().WithZ(degrees));
}

void SetWorldEulerAngleX(const Ref<GameObject>& transform, float degrees) {
  if (transform) transform->SetEulerAngles(transform->EulerAngles().WithX(degrees));
}

void SetWorldEulerAngleY(const Ref<GameObject>& transform, float degrees) {
  if (transform) transform->SetEulerAngles(transform->EulerAngles().WithY(degrees));
}

void SetWorldEulerAngleZ(const Ref<GameObject>& transform, float degrees) {
  if (transform) transform->SetEulerAngles(transform->EulerAngles().WithZ(degrees));
}

// Scale is set in local terms only; a parent's scale still applies on top.
void SetLocalScaleX(const Ref<GameObject>& transform, float x) {
  if (transform) transform->SetLocalScale(transform->LocalScale().WithX(x));
}

void SetLocalScaleY(const Ref<GameObject>& transform, float y) {
  if (transform) transform->SetLocalScale(transform->LocalScale().WithY(y));
}

void SetLocalScaleZ(const Ref<GameObject>& transform, float z) {
  if (transform) transform->SetLocalScale(transform->LocalScale().WithZ(z));
}

void SetLocalScaleXAndY(const Ref<GameObject>& transform, Vector2 xy) {
  if (transform) transform->SetLocalScale({xy, transform->LocalScale().z});
}

// The object must exist, since nothing here checks it. It lands on its parent's own pose, because
// all three parts are local. Scale takes One, as a scale of zero would flatten the object to
// nothing.
void Reset(const Ref<GameObject>& transform) {
  transform->SetLocalPosition({});
  transform->SetLocalRotation({});
  transform->SetLocalScale(Vector3::One());
}

}  // namespace kivo::CSTransform
