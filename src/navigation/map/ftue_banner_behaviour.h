/*
 * Declares a banner whose public calls only record a wish in a debounced flag, which ManagedUpdate
 * later turns into tweens.
 */
#pragma once

#include "core/update/counted_behaviour.h"
#include "core/util/time_utils.h"
#include "engine/animation/tween.h"

namespace kivo {

class ParticleSystem;
class RectTransform;

/// A little banner that unfolds beside a button to show a new player where to tap, and folds away again.
class FTUEBannerBehaviour : public CountedBehaviour {
 public:
  enum class Side { Left, Right };

  static constexpr float kDebounceSeconds = 0.05f;

  Ref<RectTransform> button;
  Ref<GameObject> bannerTransform;
  Ref<ParticleSystem> particles;
  Side side = Side::Left;

  void ShowBanner(float delay);
  void FoldBanner();
  // False until the first OnEnable; afterwards it follows the flag and not the tweens, so it can
  // be true while the banner is still unfolding.
  bool IsVisible() const { return bannerIsFolded && !bannerIsFolded->Value(); }
  static Vector2 GetRectTransformWorldLeftOrRightCenter(const Ref<RectTransform>& rect, Side side);

  void ManagedUpdate() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FoldBannerImmediate();
  void ShowBannerImmediate(float delay);
  void StopTweens();
  static bool Plays(const Tween& tween) { return tween && tween.IsPlaying(); }

  Tween scaleTween1;
  Tween scaleTween2;
  Tween rotationTween;
  // True means folded. Empty until OnEnable, so users test it before reading.
  std::optional<Debounce<bool>> bannerIsFolded;
  // Read when the unfolding starts, so the latest ShowBanner call decides the delay.
  float showBannerDelay = 0;
};

}  // namespace kivo
