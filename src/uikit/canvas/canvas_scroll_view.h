#pragma once

#include <unordered_map>

#include "engine/input/touch.h"
#include "engine/math/geometry.h"
#include "uikit/canvas/pointer_events.h"

namespace kivo {

class Renderer;
class RectTransform;

/// A window onto a taller column: a finger or the mouse wheel moves the content up and down inside the view's
/// rectangle, which cuts the rows off at its edges; what lies outside it is not drawn and takes no touches.
class CanvasScrollView : public Component, public IPointerHandler {
 public:
  /// Anchored to the view's top; its anchored height is how far it is scrolled.
  Ref<RectTransform> content;
  /// Units per notch of the wheel.
  float wheelStep = 1.2f;

  float ScrollY() const;
  /// Clamped to what there is to scroll.
  void SetScrollY(float offset);
  float MaxScroll();
  void ScrollToEnd() { SetScrollY(MaxScroll()); }
  /// Scrolls as little as it takes for the object, which lies in the content, to show whole.
  void ScrollToShow(const GameObject& object);

  /// Whether this finger has moved a list since it came down.
  static bool Scrolled(int finger);
  /// Whether no scroll view above the element hides it at this world point.
  static bool ShowsAt(const Component& element, Vector2 worldPoint);

  bool WantsPointer(Vector2 worldPoint) override { return Contains(worldPoint); }
  bool Contains(Vector2 worldPoint) override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override { dragging_ = -1; }

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  /// The view's rectangle in the world.
  Rect WorldRect() const;
  void Clip();
  /// Draws the renderer only inside the view's mask; false when its look has no masked form.
  bool Mask(const Ref<Renderer>& renderer);

  void Follow(const Touch& touch);

  /// How far a finger goes before it scrolls rather than taps.
  static constexpr float kDragSlop = 0.25f;
  int dragging_ = -1;
  bool scrolling_ = false;
  float drag_from_ = 0;
  float drag_offset_ = 0;
  static inline List<int> scrolled_fingers_;
  /// Rows that cannot be cut off are hidden while they do not fit wholly.
  std::unordered_map<const Renderer*, Ref<Renderer>> hidden_;
  /// The view's own value in the stencil, which its mask writes over its rectangle.
  int stencil_ = 0;
  static inline int views_made_ = 0;
  Ref<GameObject> mask_;
};

/// A bar with a handle that a finger slides from 0 at its left end to 1 at its right.
class CanvasScrollBar : public Component, public IPointerHandler {
 public:
  float value = 0;
  Ref<RectTransform> handle;
  /// Methods called by name after each change.
  List<PointerBinding> onValueChanged;
  Event<float> OnValueChanged;

  void SetValue(float next);
  void SetValueWithoutNotify(float next);

  bool WantsPointer(Vector2 worldPoint) override { return Contains(worldPoint); }
  bool Contains(Vector2 worldPoint) override { return ElementContains(*this, worldPoint); }
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override { dragging_ = -1; }

 protected:
  void OnEnable() override { PlaceHandle(); }
  void Update() override;
  /// The bar may take its size after it was enabled.
  void LateUpdate() override { PlaceHandle(); }

 private:
  void Follow(Vector2 screenPoint);
  void PlaceHandle();

  int dragging_ = -1;
};

}  // namespace kivo
