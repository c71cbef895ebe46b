#pragma once

#include "engine/animation/tween.h"
#include "engine/math/vector.h"

namespace kivo {

class KivoView;

/// Moves and resizes views with tweens, through the views' own setters, so that each step also places the view.
class KivoUITweeningExtensions {
 public:
  static Tween DOMove(const Ref<KivoView>& view, Vector2 endValue, float duration);
  static Tween DOMoveX(const Ref<KivoView>& view, float endValue, float duration);
  static Tween DOMoveY(const Ref<KivoView>& view, float endValue, float duration);
  static Tween DOResize(const Ref<KivoView>& view, Vector2 endValue, float duration);
  static Tween DOResizeX(const Ref<KivoView>& view, float endValue, float duration);
  static Tween DOResizeY(const Ref<KivoView>& view, float endValue, float duration);
};

}  // namespace kivo
