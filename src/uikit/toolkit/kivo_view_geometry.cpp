// Where a view stands and how large it is: its anchor, the screen, its parent and its renderer.
#include <cmath>

#include "engine/base/enum_name.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/input/screen.h"
#include "uikit/toolkit/kivo_view.h"
#include "world/collision/collision_area.h"

namespace kivo {
namespace {

// Anchors are numbered row by row from the upper left, so the remainder by three is the column: 0
// left, 1 middle, 2 right. Value 5 gives column 2 and, in Row, row 1. The unsigned cast turns a
// negative value into a large one, so everything outside 0 to 8 falls back to the middle.
int Column(KivoAnchor anchor) {
  const auto value = static_cast<unsigned>(anchor);
  return value > 8 ? 1 : static_cast<int>(value % 3);
}

/// 0 for the upper row, 1 the middle, 2 the lower.
int Row(KivoAnchor anchor) {
  const auto value = static_cast<unsigned>(anchor);
  return value > 8 ? 1 : static_cast<int>(value / 3);
}

bool BothFinite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

// Ratios are width over height in landscape. None ends in Raise, so a new ratio needs a case here
// and an entry in the list that GetCurrentAspectRatio walks.
float KivoAspectRatioExtensions::FloatValue(KivoAspectRatio ratio) {
  switch (ratio) {
    case KivoAspectRatio::iPhone16x9: return 16.0f / 9.0f;
    case KivoAspectRatio::iPad4x3: return 4.0f / 3.0f;
    case KivoAspectRatio::iPhoneX812x375: return 812.0f / 375.0f;
    default: Raise("Float value for aspect ratio {} has not been implemented", EnumName(ratio));
  }
}

KivoAspectRatio KivoAspectRatioExtensions::GetCurrentAspectRatio() {
  const Ref<Camera> camera = Camera::Main();
  const float aspect = camera ? camera->Aspect() : Screen::Aspect();
  // The three values lie much further apart than the tolerance of 0.01, so at most one can match
  // and their order does not matter. An aspect of 1.78 is 0.002 from 16/9 and matches; 1.6 matches
  // none.
  for (const KivoAspectRatio ratio :
       {KivoAspectRatio::iPhone16x9, KivoAspectRatio::iPad4x3, KivoAspectRatio::iPhoneX812x375}) {
    if (Abs(FloatValue(ratio) - aspect) < 0.01f) return ratio;
  }
  if (Abs(_previousFailedAspectRatio - aspect) >= 0.01f) Log::Warning("No aspect ratio matching aspect {}", aspect);
  _previousFailedAspectRatio = aspect;
  return KivoAspectRatio::None;
}

Vector2 KivoView::GetNormalizedVectorFromAnchor(KivoAnchor anchor) {
  // Rows count downwards while viewport height runs upwards, hence the subtraction. Upper left
  // gives (0, 1), and column 2 in row 1 gives (1, 0.5).
  return {static_cast<float>(Column(anchor)) / 2, 1 - static_cast<float>(Row(anchor)) / 2};
}

KivoView::XAnchor KivoView::AnchorToXAnchor(KivoAnchor anchor) { return static_cast<XAnchor>(Column(anchor)); }

// YAnchor counts from the bottom, so row 0, the upper one, becomes 2. The casts here and in
// AnchorToXAnchor rely on the enumerators keeping the values 0 to 2 in that order.
KivoView::YAnchor KivoView::AnchorToYAnchor(KivoAnchor anchor) { return static_cast<YAnchor>(2 - Row(anchor)); }

void KivoView::SetUIPosition(Vector2 position) {
  uiPosition = position;
  Reposition();
}

void KivoView::SetUIPositionX(float x) {
  uiPosition.x = x;
  Reposition();
}

void KivoView::SetUIPositionY(float y) {
  uiPosition.y = y;
  Reposition();
}

void KivoView::Reposition() {
  if (!rect) return;
  if (_parentView)
    PositionRelativeToParent();
  else
    PositionRelativeToScreen();
}

// Gives the inset as a fraction of the viewport, signed so that GetLocalAnchorPosition can
// subtract it from the anchor's fraction. With a camera filling a screen 1000 wide and a safe area
// from 50 to 950, a left anchor yields -0.05 and lands at 0.05, while a right one yields 0.05 and
// lands at 0.95.
Vector3 KivoView::SafeAreaInset() {
  Vector3 inset;
  const Ref<Camera> camera = GetViewportCamera();
  if (!camera || (!_useSafeAreaInsetsX && !_useSafeAreaInsetsY)) return inset;
  const Rect safe = Screen::SafeArea();
  Vector2 point;
  const int column = Column(anchor), row = Row(anchor);
  if (_useSafeAreaInsetsX && column != 1) point.x = column == 0 ? safe.x : safe.x + safe.width;
  if (_useSafeAreaInsetsY && row != 1) point.y = row == 2 ? safe.y : safe.y + safe.height;
  const Vector3 viewport = camera->ScreenToViewportPoint(Vector3(point, 0));
  if (_useSafeAreaInsetsX) inset.x = column == 2 ? 1 - viewport.x : -viewport.x;
  if (_useSafeAreaInsetsY) inset.y = row == 0 ? 1 - viewport.y : -viewport.y;
  return inset;
}

// Without a parent view the result is a world position, and with one it is in the parent's local
// space; PositionRelativeToScreen and PositionRelativeToParent call the matching setter. The
// view's own z is kept in both cases.
Vector3 KivoView::GetLocalAnchorPosition() {
  if (!_parentView) {
    const Ref<Camera> camera = GetViewportCamera();
    const float z = GetObject()->Position().z;
    if (!camera) return Vector3(0, 0, z);
    const Vector2 fraction = GetNormalizedVectorFromAnchor(anchor);
    const Vector3 inset = SafeAreaInset();
    return camera->ViewportToWorldPoint(Vector3(fraction.x - inset.x, fraction.y - inset.y, z)).WithZ(z);
  }
  const float z = GetObject()->LocalPosition().z;
  if (!_parentView->rect) return Vector3(0, 0, z);
  const Vector2 bl = _parentView->rect->BoxTestRect.BlPos, size = _parentView->rect->BoxTestRect.Size;
  const int column = Column(anchor), row = Row(anchor);
  const float x = column == 0 ? bl.x : column == 2 ? bl.x + size.x : bl.x + size.x / 2;
  const float y = row == 0 ? bl.y + size.y : row == 2 ? bl.y : bl.y + size.y / 2;
  return {x, y, z};
}

Vector3 KivoView::TransformUIToLocalPosition(Vector2 position) {
  return GetLocalAnchorPosition() + Vector3(position, 0);
}

Vector3 KivoView::TransformUIToWorldPosition(Vector2 position) {
  const Vector3 local = TransformUIToLocalPosition(position);
  const Ref<GameObject> parent = GetObject()->Parent();
  return parent ? parent->TransformPoint(local) : local;
}

Vector2 KivoView::TransformLocalToUIPosition(Vector3 localPosition) {
  return (localPosition - GetLocalAnchorPosition()).XY();
}

Vector2 KivoView::TransformWorldToUIPosition(Vector3 worldPosition) {
  const Ref<GameObject> parent = GetObject()->Parent();
  const Vector3 local = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
  return (local - GetLocalAnchorPosition()).XY();
}

void KivoView::PositionRelativeToScreen() {
  GetObject()->SetPosition(TransformUIToLocalPosition(uiPosition));
  AlignRect();
}

void KivoView::PositionRelativeToParent() {
  // A layout group places the views that it holds.
  if (_controllingLayoutGroup) return;
  GetObject()->SetLocalPosition(TransformUIToLocalPosition(uiPosition));
  AlignRect();
}

// Shifts the rectangle so that the view's origin lies on the rectangle's own anchor point. Sized
// 100 by 40, an upper right anchor puts the lower left corner at (-100, -40), so the view grows
// left and down from its origin. The corner depends on the size, so this has to run again after a
// size change.
void KivoView::AlignRect() {
  Rectangle& box = rect->BoxTestRect;
  const int column = Column(anchor), row = Row(anchor);
  box.BlPos = {column == 0   ? 0
               : column == 2 ? -box.Size.x
                             : -box.Size.x / 2,
               row == 0   ? -box.Size.y
               : row == 2 ? 0
                          : -box.Size.y / 2};
}

Ref<Renderer> KivoView::GetRenderer() {
  // The flag, not the pointer, marks the lookup as done, so a missing renderer is remembered too
  // and the component search is not repeated. A renderer added after the first call is not found.
  if (!std::exchange(_rendererLookedUp, true)) _renderer = GetComponent<Renderer>();
  return _renderer;
}

// Order matters: sizes that follow the screen or parent come first, because following the parent
// may also change uiPosition, which the positioning step then reads. Fitting to the renderer comes
// next, then fitting renderers to the finished rectangle.
void KivoView::Relayout() {
  if (!rect || !ShouldRelayout()) return;
  if (!_parentView) {
    ScaleToScreen();
    PositionRelativeToScreen();
  } else {
    ScaleToParent();
    PositionRelativeToParent();
  }
  if (_horizontalScaleOption == ScaleOption::FitRenderer || _verticalScaleOption == ScaleOption::FitRenderer)
    ScaleToRenderer();
  ScaleRendererToRect();
  AlignRect();
  if (_parentView) {
    // ScaleToParent compares the parent's size with this record in the next pass, so it must be
    // stored after that call.
    if (_parentView->rect) _previousParentViewSize = _parentView->rect->GetLocalSize();
    _shouldIgnoreNextSizeDelta = false;
  }
}

void KivoView::ScaleRendererToRect() {
  const Ref<GameObject> object = GetObject();
  if (const Ref<Renderer> renderer = GetRenderer(); _scaleRendererToCBArea && renderer) {
    const Vector3 bounds = renderer->GetBounds().size;
    // Both sizes are in world units, so their ratio is the factor for the local scale: a rectangle
    // 200 wide over a renderer 100 wide doubles scale.x.
    const float rx = rect->GetWorldWidth() / bounds.x, ry = rect->GetWorldHeight() / bounds.y;
    const Vector3 scale = object->LocalScale();
    switch (_aspectKeepingOption) {
      case AspectKeepingOption::None:
        // A renderer with nothing to show yet (no text, no mesh) gives no ratio, and must not blow the scale up.
        if (BothFinite(rx, ry) && !(Approximately(rx, 1) && Approximately(ry, 1))) {
          object->SetLocalScale({scale.x * rx, scale.y * ry, scale.z});
          rect->SetSizeToBounds(renderer->GetBounds());
        }
        break;
      case AspectKeepingOption::HorizontalBased:
        if (std::isfinite(rx) && !Approximately(rx, 1)) {
          object->SetLocalScale({scale.x * rx, scale.y * rx, scale.z});
          rect->SetSizeToBounds(renderer->GetBounds());
        }
        break;
      case AspectKeepingOption::VerticalBased: break;
    }
  }
  if (const Ref<Renderer> other = _scaleRendererToView) {
    const Vector3 bounds = other->GetBounds().size;
    const float rx = rect->GetWorldWidth() / bounds.x, ry = rect->GetWorldHeight() / bounds.y;
    if (BothFinite(rx, ry) && !(Approximately(rx, 1) && Approximately(ry, 1))) {
      const Ref<GameObject> target = other->GetObject();
      const Vector3 scale = target->LocalScale();
      target->SetLocalScale({scale.x * rx, scale.y * ry, scale.z});
    }
  }
}

void KivoView::ScaleToScreen() {
  if (_horizontalScaleOption == ScaleOption::FitScreen) FitScreen(Axis::X);
  if (_verticalScaleOption == ScaleOption::FitScreen) FitScreen(Axis::Y);
}

void KivoView::FitScreen(Axis axis) {
  const Ref<Camera> camera = GetViewportCamera();
  if (!camera || !rect) return;
  const Vector3 lo = camera->ViewportToWorldPoint({0, 0, 0}), hi = camera->ViewportToWorldPoint({1, 1, 1});
  const Rect safe = Screen::SafeArea();
  const Vector3 tl = camera->ScreenToWorldPoint({safe.x, safe.y + safe.height, 0});
  const Vector3 br = camera->ScreenToWorldPoint({safe.x + safe.width, safe.y, 0});
  // Dividing the world extent by the accumulated scale gives the local size: 10 units at a scale
  // of 2 need a width of 5.
  const Vector3 lossy = rect->GetObject()->LossyScale();
  if (axis == Axis::X) {
    const float extent = _useSafeAreaInsetsX ? Abs(br.x - tl.x) : Abs(hi.x - lo.x);
    const float old = rect->GetWidth(), width = extent / lossy.x;
    rect->SetWidth(width);
    if (_aspectKeepingOption == AspectKeepingOption::HorizontalBased) rect->SetHeight(rect->GetHeight() * width / old);
  } else {
    const float extent = _useSafeAreaInsetsY ? Abs(tl.y - br.y) : Abs(lo.y - hi.y);
    const float old = rect->GetHeight(), height = extent / lossy.y;
    rect->SetHeight(height);
    if (_aspectKeepingOption == AspectKeepingOption::VerticalBased) rect->SetWidth(rect->GetWidth() * height / old);
  }
}

void KivoView::FitParent(Axis axis) {
  if (!_parentView || !_parentView->rect || !rect) return;
  const Vector3 lossy = GetObject()->LossyScale();
  if (axis == Axis::Y)
    rect->SetHeight(_parentView->rect->GetWorldHeight() / lossy.y);
  else
    rect->SetWidth(_parentView->rect->GetWorldWidth() / lossy.x);
}

void KivoView::ScaleToParent() {
  // After ApplyAspectOverrides the size is already right for the current aspect, and adding the
  // parent's change would resize it twice. This return also skips ScaleToScreen below.
  if (_shouldIgnoreNextSizeDelta || !_parentView->rect) return;
  const Vector2 p = _parentView->rect->GetLocalSize(), q = _previousParentViewSize;
  const Ref<GameObject> object = GetObject();
  // One direction at a time; `partner` is whether its change also drives the other direction.
  const auto follow = [&](bool horizontal, ScaleOption option, bool partner) {
    const float now = horizontal ? p.x : p.y, before = horizontal ? q.x : q.y;
    if (Approximately(before, now)) return;
    Vector3 scale = object->LocalScale();
    float& own = horizontal ? scale.x : scale.y;
    float& other = horizontal ? scale.y : scale.x;
    const auto resize = [&](float change, bool grow) {
      const float size = horizontal ? rect->GetWidth() : rect->GetHeight();
      const float partner_size = horizontal ? rect->GetHeight() : rect->GetWidth();
      const float next = grow ? size + change : size * change;
      const float next_partner = grow ? partner_size + change : partner_size * change;
      horizontal ? rect->SetWidth(next) : rect->SetHeight(next);
      if (partner) horizontal ? rect->SetHeight(next_partner) : rect->SetWidth(next_partner);
    };
    if (option == ScaleOption::Proportional) {
      // If the parent goes from 100 to 150, the factor is 1.5: a width of 40 becomes 60, and the
      // offset in uiPosition grows from 10 to 15, ready for PositionRelativeToParent.
      const float c = now / before;
      if (_scaleObjectWithParent) {
        own *= c;
        if (partner) other *= c;
        object->SetLocalScale(scale);
      } else {
        resize(c, false);
      }
      (horizontal ? uiPosition.x : uiPosition.y) *= c;
    } else if (option == ScaleOption::KeepMargins) {
      const float d = now - before;
      if (_scaleObjectWithParent) {
        // w is the present size with the object's own scale applied, so the factor adds exactly d
        // to it: 40 growing by 20 gives 1.5. The partner direction takes the same factor, not the
        // same amount. w must not be zero.
        const float w = (horizontal ? rect->GetWidth() : rect->GetHeight()) * own;
        const float f = (w + d) / w;
        own *= f;
        if (partner) other *= f;
        object->SetLocalScale(scale);
      } else {
        resize(d, true);
      }
    }
  };
  follow(true, _horizontalScaleOption, _aspectKeepingOption == AspectKeepingOption::HorizontalBased);
  follow(false, _verticalScaleOption, _aspectKeepingOption == AspectKeepingOption::VerticalBased);
  ScaleToScreen();
}

void KivoView::ScaleToRenderer() {
  const Ref<Renderer> renderer = GetRenderer();
  if (!renderer) return;
  const Vector3 size = renderer->GetBounds().size, lossy = GetObject()->LossyScale();
  if (_horizontalScaleOption == ScaleOption::FitRenderer) rect->SetWidth(size.x / lossy.x);
  if (_verticalScaleOption == ScaleOption::FitRenderer) rect->SetHeight(size.y / lossy.y);
}

void KivoView::SetAspectKeepingOption(AspectKeepingOption option) {
  _aspectKeepingOption = option;
  // The direction driven by the other one loses its own scale option, otherwise both would resize
  // it in ScaleToParent. Returning to None does not bring the cleared option back.
  if (option == AspectKeepingOption::VerticalBased) _horizontalScaleOption = ScaleOption::None;
  if (option == AspectKeepingOption::HorizontalBased) _verticalScaleOption = ScaleOption::None;
}

// Picks the nearest entries below and at or above the current aspect and blends between them. With
// entries at 4/3 and 16/9 and an aspect of 1.5, t is 0.375, so positions 0 and 80 give 30.
void KivoView::ApplyAspectOverrides() {
  if (_aspectOverrides.empty()) return;
  const Ref<Camera> camera = GetViewportCamera();
  const float aspect = camera ? camera->Aspect() : Screen::Aspect();
  const KivoAspectOverride *below = nullptr, *above = nullptr;
  float below_value = 0, above_value = 0;
  for (const KivoAspectOverride& entry : _aspectOverrides) {
    const float value = KivoAspectRatioExtensions::FloatValue(entry.aspectRatio);
    if (value < aspect && (!below || value > below_value)) below = &entry, below_value = value;
    if (value >= aspect && (!above || value < above_value)) above = &entry, above_value = value;
  }
  Vector2 position, size;
  if (below && above) {
    const float t = Approximately(below_value, above_value) ? 0 : (aspect - below_value) / (above_value - below_value);
    position = Lerp(below->uiPosition, above->uiPosition, t);
    size = Lerp(below->size, above->size, t);
  } else {
    // Beyond the outermost entry its values are used unchanged, with no extrapolation. The list is
    // not empty, so an ordinary aspect has found at least one of the two.
    const KivoAspectOverride& only = below ? *below : *above;
    position = only.uiPosition;
    size = only.size;
  }
  SetUIPosition(position);
  if (rect) rect->SetSize(size);
  _shouldIgnoreNextSizeDelta = true;
}

bool KivoView::HitTestScreenPosition(Vector3 screenPosition) {
  if (_shouldAlwaysPassHitTest) return true;
  const Ref<Camera> camera = GetViewportCamera();
  return rect && camera && rect->Contains(camera->ScreenToWorldPoint(screenPosition));
}

}  // namespace kivo
