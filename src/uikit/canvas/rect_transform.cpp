/*
 * Computes an element's rectangle from its anchors and writes the result to its object, its
 * collision area and its resize listeners. ParentRect climbs through parents that have a
 * RectTransform until it reaches a camera's view, RectIn places this rectangle inside that, and
 * Apply stores the outcome. Nothing is cached except the last applied size, so each query walks up
 * the chain again.
 */
#include "uikit/canvas/rect_transform.h"

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scenes.h"
#include "uikit/scene/scene_cameras.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(RectTransform, Component, anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot);

Ref<Camera> RectTransform::InterfaceCamera() {
  if (const Ref<GUICamera> marked = GUICamera::Find()) {
    if (const Ref<Camera> camera = marked->GetComponent<Camera>()) return camera;
  }
  return Camera::Main();
}

Ref<Camera> RectTransform::CameraFor(const Component& element) {
  const Ref<GameObject> root = element.GetObject()->Root();
  if (root->IsKeptAcrossScenes()) {
    // The overlay's camera is found even while it is inactive.
    if (const Ref<Camera> own = root->GetComponentInChildren<Camera>(Inactive::Include)) return own;
  }
  return InterfaceCamera();
}

Rect RectTransform::ParentRect(bool& at_top) {
  const Ref<GameObject> parent = GetObject()->Parent();
  if (parent) {
    if (const Ref<RectTransform> above = parent->GetComponent<RectTransform>()) {
      at_top = false;
      // An outer rectangle of 200 by 100 with its pivot at the middle becomes (-100, -50, 200,
      // 100).
      const Rect outer = above->GetRect();
      // The parent's rectangle around its own pivot, in its own space.
      return Rect(-Scaled(outer.Size(), above->pivot), outer.Size());
    }
  }
  at_top = true;
  const Ref<Camera> camera = CameraFor(*this);
  if (!camera) return Rect(0, 0, 1, 1);
  const Vector3 lo = camera->ViewportToWorldPoint({0, 0, 0}), hi = camera->ViewportToWorldPoint({1, 1, 0});
  return Rect(lo.XY(), (hi - lo).XY());
}

Rect RectTransform::GetRect() {
  bool at_top = false;
  return RectIn(ParentRect(at_top));
}

// In that rectangle, anchors (0, 0) and (1, 1), sizeDelta (-20, -10), no offset and a centred
// pivot give size (180, 90) and lower corner (-90, -45).
Rect RectTransform::RectIn(const Rect& outer) const {
  const Vector2 low = outer.Min() + Scaled(outer.Size(), anchorMin);
  const Vector2 high = outer.Min() + Scaled(outer.Size(), anchorMax);
  const Vector2 size = high - low + sizeDelta;
  const Vector2 at = low + Scaled(high - low, pivot) + anchoredPosition;
  return Rect(at - Scaled(size, pivot), size);
}

// Moves the lower corner and leaves offsetMax alone. With width 10, pivot 0.5 and position 0,
// going from -5 to -3 makes the width 8 and the position 1, so the upper side stays at 5.
void RectTransform::SetOffsetMin(Vector2 offset) {
  const Vector2 change = offset - offsetMin();
  sizeDelta -= change;
  anchoredPosition += Scaled(change, Vector2::One() - pivot);
  Apply();
}

// The mirror case: the position moves by the pivot's share, which keeps offsetMin where it was.
void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = offset - offsetMax();
  sizeDelta += change;
  anchoredPosition += Scaled(change, pivot);
  Apply();
}

// The object is put on the pivot point, and its own z is kept because the layout is flat.
void RectTransform::Apply() {
  bool at_top = false;
  const Rect own = RectIn(ParentRect(at_top));
  const Vector2 at = own.Min() + Scaled(own.Size(), pivot);
  const Ref<GameObject> object = GetObject();
  if (at_top)
    object->SetPosition(Vector3(at, object->Position().z));
  else
    object->SetLocalPosition(Vector3(at, object->LocalPosition().z));
  if (const Ref<CollisionArea> area = GetComponent<CollisionArea>()) {
    area->BoxTestRect.BlPos = -Scaled(own.Size(), pivot);
    area->BoxTestRect.Size = own.Size();
  }
  // The size starts at (-1, -1), so the first Apply normally raises the event. It is stored before
  // raising, so a listener that calls Apply again does not raise it for the same size.
  if (own.Size() != appliedSize_) {
    appliedSize_ = own.Size();
    OnResized(appliedSize_);
  }
}

}  // namespace kivo
