/*
 * Fits a view's collision area to the box around its child views plus the layout group's paddings.
 * While enabled, the component is registered with the view on its own object. A relayout fetches
 * the layout group again, locks the fitted axes against editing, then recomputes the size and
 * reports whether it changed.
 */
#include "uikit/toolkit/kivo_content_size_fitter.h"

#include "engine/data/register.h"
#include "uikit/toolkit/kivo_layout_group.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(KivoContentSizeFitter, Component, _horizontalFit, _verticalFit);

void KivoContentSizeFitter::Awake() { _kivoView = GetComponent<KivoView>(); }

void KivoContentSizeFitter::OnEnable() {
  if (_kivoView) _kivoView->SetContentSizeFitter(this);
}

void KivoContentSizeFitter::OnDisable() {
  if (_kivoView) _kivoView->SetContentSizeFitter(nullptr);
}

bool KivoContentSizeFitter::Relayout() {
  _layoutGroup = GetComponent<KivoLayoutGroup>();
  if (!_kivoView || !_kivoView->rect) return false;
  _kivoView->rect->isHorizontallyEditable = !_horizontalFit;
  _kivoView->rect->isVerticallyEditable = !_verticalFit;
  return RecalculateSize();
}

bool KivoContentSizeFitter::RecalculateSize() {
  if (!_horizontalFit && !_verticalFit) return false;
  const float left_pad = _layoutGroup ? _layoutGroup->paddingLeft : 0;
  const float right_pad = _layoutGroup ? _layoutGroup->paddingRight : 0;
  const float bottom_pad = _layoutGroup ? _layoutGroup->paddingBottom : 0;
  const float top_pad = _layoutGroup ? _layoutGroup->paddingTop : 0;
  const Ref<CollisionArea> area = _kivoView->rect;
  const Vector2 old = area->GetLocalSize();
  Vector2 size = old;
  const List<Ref<KivoView>>& children = _kivoView->GetChildViews();
  if (children.empty()) {
    if (_horizontalFit) size.x = 1;
    if (_verticalFit) size.y = 1;
  } else {
    float left = kInfinity, bottom = kInfinity, right = -kInfinity, top = -kInfinity;
    for (const Ref<KivoView>& child : children) {
      if (!child->rect) continue;
      const Vector2 bl = child->rect->GetBottomLeftWorldPoint(), tr = child->rect->GetTopRightWorldPoint();
      left = Min(left, bl.x), bottom = Min(bottom, bl.y), right = Max(right, tr.x), top = Max(top, tr.y);
    }
    const Vector3 lossy = GetObject()->LossyScale();
    // World extents are divided by the object's scale because the area takes a local size; a zero
    // scale gives 0 instead of a division by zero. Children from x 2 to 8 under scale 2 give 4 - 1
    // = 3, before paddings.
    const float horizontal = lossy.x == 0 ? 0 : right / lossy.x - left / lossy.x;
    const float vertical = lossy.y == 0 ? 0 : top / lossy.y - bottom / lossy.y;
    if (_horizontalFit) size.x = left_pad + horizontal + right_pad;
    if (_verticalFit) size.y = bottom_pad + vertical + top_pad;
    // Children that all lack an area leave the extent at minus infinity, which becomes 0 here.
    size = {Max(size.x, 0.0f), Max(size.y, 0.0f)};
  }
  area->SetSize(size);
  // The length is squared, so changes up to about 0.001 units count as none.
  return (old - size).LengthSquared() > 0.000001f;
}

}  // namespace kivo
