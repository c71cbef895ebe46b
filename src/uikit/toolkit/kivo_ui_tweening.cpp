/*
 * Builds tweens that bring a view's position or size to an end value over a duration. Each method
 * hands Tweens::To a getter and a setter for the value, and returns the tween to the caller. Moves
 * go through the view's position setters, resizes through the collision area in its rect.
 */
#include "uikit/toolkit/kivo_ui_tweening.h"

#include "engine/animation/tweens.h"
#include "uikit/toolkit/kivo_view.h"
#include "world/collision/collision_area.h"

namespace kivo {

Tween KivoUITweeningExtensions::DOMove(const Ref<KivoView>& view, Vector2 endValue, float duration) {
  // The lambdas copy the Ref, since they can run after this call has returned and the caller's own
  // Ref is gone.
  return Tweens::To(
      view, [view] { return view->GetUIPosition(); }, [view](Vector2 value) { view->SetUIPosition(value); }, endValue,
      duration);
}

Tween KivoUITweeningExtensions::DOMoveX(const Ref<KivoView>& view, float endValue, float duration) {
  return Tweens::To(
      view, [view] { return view->GetUIPositionX(); }, [view](float value) { view->SetUIPositionX(value); }, endValue,
      duration);
}

Tween KivoUITweeningExtensions::DOMoveY(const Ref<KivoView>& view, float endValue, float duration) {
  return Tweens::To(
      view, [view] { return view->GetUIPositionY(); }, [view](float value) { view->SetUIPositionY(value); }, endValue,
      duration);
}

Tween KivoUITweeningExtensions::DOResize(const Ref<KivoView>& view, Vector2 endValue, float duration) {
  // Taken once, here: rect has to be set before the call, and a rectangle assigned to the view
  // later is not followed.
  const Ref<CollisionArea> rect = view->rect;
  return Tweens::To(
      view, [rect] { return rect->GetLocalSize(); }, [rect](Vector2 value) { rect->SetSize(value); }, endValue,
      duration);
}

Tween KivoUITweeningExtensions::DOResizeX(const Ref<KivoView>& view, float endValue, float duration) {
  const Ref<CollisionArea> rect = view->rect;
  return Tweens::To(
      view, [rect] { return rect->GetWidth(); }, [rect](float value) { rect->SetWidth(value); }, endValue, duration);
}

Tween KivoUITweeningExtensions::DOResizeY(const Ref<KivoView>& view, float endValue, float duration) {
  const Ref<CollisionArea> rect = view->rect;
  return Tweens::To(
      view, [rect] { return rect->GetHeight(); }, [rect](float value) { rect->SetHeight(value); }, endValue, duration);
}

}  // namespace kivo
