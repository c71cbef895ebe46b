#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace kivo {

class Camera;

/// A rectangle of the interface layer, anchored to its parent's rectangle or, at the top, to the interface camera's
/// view. It places its object, and resizes a collision area beside it so that touches find it.
class RectTransform : public Component {
 public:
  /// Fractions of the parent's rectangle; apart, they stretch this one with it.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// Of the pivot from the point between the anchors, in world units.
  Vector2 anchoredPosition;
  /// Added to the span of the anchors.
  Vector2 sizeDelta{1, 1};
  /// The point of the rectangle that its object stands on.
  Vector2 pivot{0.5f, 0.5f};

  /// Raised with the new size whenever the size changes.
  Event<Vector2> OnResized;

  /// In the parent's space, or in the world at the top.
  Rect GetRect();
  Vector2 GetSize() { return GetRect().Size(); }
  Vector2 offsetMin() const { return anchoredPosition - Scaled(sizeDelta, pivot); }
  Vector2 offsetMax() const { return anchoredPosition + Scaled(sizeDelta, Vector2::One() - pivot); }
  void SetOffsetMin(Vector2 offset);
  void SetOffsetMax(Vector2 offset);
  /// Places the object now rather than at the end of the frame.
  void Apply();
  /// The interface camera: the one marked as such, else the main camera.
  static Ref<Camera> InterfaceCamera();
  /// The camera that shows an element: the own camera of an overlay that is kept across scenes,
  /// else the interface camera.
  static Ref<Camera> CameraFor(const Component& element);

 protected:
  void OnEnable() override { Apply(); }

 private:
  void LateUpdate() override { Apply(); }
  static Vector2 Scaled(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  /// The parent's rectangle in the parent's space; the camera's view in the world at the top.
  Rect ParentRect(bool& at_top);
  /// Within the parent's rectangle `outer`.
  Rect RectIn(const Rect& outer) const;

  Vector2 appliedSize_{-1, -1};
};

}  // namespace kivo
