/*
 * Keeps a banner at one side of a button and folds or unfolds it with tweens. ShowBanner and
 * FoldBanner only set a debounced flag; ManagedUpdate polls that flag and starts the matching
 * animation when it reports a change. Before either animation starts, the tracked tweens are
 * killed. OnEnable has to run first, since it creates the flag.
 */
#include "navigation/map/ftue_banner_behaviour.h"

#include "core/update/behaviour_updater.h"
#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {

namespace {

constexpr float kFoldSeconds = 0.3f;
constexpr float kFoldedAngle = 30;
constexpr float kUnfoldXSeconds = 0.5f;
constexpr float kUnfoldYSeconds = 0.45f;
constexpr float kUnfoldTurnSeconds = 0.35f;

}  // namespace

REGISTER_COMPONENT(FTUEBannerBehaviour, CountedBehaviour, button, bannerTransform, particles, side);

void FTUEBannerBehaviour::OnEnable() {
  if (bannerTransform) {
    bannerTransform->SetLocalScale(Vector3::Zero());
    bannerTransform->SetLocalEulerAngles({0, 0, kFoldedAngle});
  }
  if (particles) particles->Stop();
  // A fresh debouncer starts at true, folded, which matches the zero scale set above, so a banner
  // that is enabled again begins folded whatever it showed before.
  bannerIsFolded.emplace(kDebounceSeconds, true);
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
}

void FTUEBannerBehaviour::OnDisable() { StopTweens(); }

void FTUEBannerBehaviour::ShowBanner(float delay) {
  // Without a debouncer, that is before the first OnEnable, the request is dropped and not kept
  // for later.
  if (!bannerIsFolded) return;
  bannerIsFolded->SetValue(false);
  showBannerDelay = delay;
}

void FTUEBannerBehaviour::FoldBanner() {
  if (bannerIsFolded) bannerIsFolded->SetValue(true);
}

Vector2 FTUEBannerBehaviour::GetRectTransformWorldLeftOrRightCenter(const Ref<RectTransform>& rect, Side side) {
  const Vector2 size = rect->GetSize();
  // Corners are measured from the pivot: a size of 200 by 100 with pivot (0.5, 0.5) gives min
  // (-100, -50) and max (100, 50). Both then go to world space, and their mean y is the middle of
  // the edge.
  const Vector2 min{-size.x * rect->pivot.x, -size.y * rect->pivot.y};
  const Vector2 max = min + size;
  const Ref<GameObject> object = rect->GetObject();
  const Vector3 bottomLeft = object->TransformPoint({min.x, min.y, 0});
  const Vector3 topRight = object->TransformPoint({max.x, max.y, 0});
  return {side == Side::Left ? bottomLeft.x : topRight.x, (bottomLeft.y + topRight.y) / 2};
}

void FTUEBannerBehaviour::ManagedUpdate() {
  if (!bannerTransform || !bannerIsFolded) return;
  if (button) {
    const Vector2 edge = GetRectTransformWorldLeftOrRightCenter(button, side);
    // Only x and y follow the button; the banner keeps its own z.
    bannerTransform->SetPosition({edge.x, edge.y, bannerTransform->Position().z});
  }
  // Waits until neither scale tween plays, as both would write the same scale. Half of the
  // button's own scale is then evened out: at 0.8, 1 / 0.8 is 1.25 and the banner gets 1.125. A
  // zero scale is skipped to avoid dividing by it.
  if (!bannerIsFolded->Value() && !Plays(scaleTween1) && !Plays(scaleTween2) && button) {
    const float buttonScale = button->GetObject()->LocalScale().x;
    if (buttonScale != 0) bannerTransform->SetLocalScale(Vector3::One() * Lerp(1.0f, 1 / buttonScale, 0.5f));
  }
  if (!bannerIsFolded->Update()) return;
  if (bannerIsFolded->Value()) {
    FoldBannerImmediate();
  } else {
    ShowBannerImmediate(showBannerDelay);
  }
}

void FTUEBannerBehaviour::StopTweens() {
  for (Tween* tween : {&scaleTween1, &scaleTween2, &rotationTween}) {
    if (*tween) tween->Kill();
  }
}

void FTUEBannerBehaviour::FoldBannerImmediate() {
  StopTweens();
  if (particles) particles->Stop();
  scaleTween1 = Tweens::Scale(bannerTransform, 0.0f, kFoldSeconds).SetEase(Ease::InBack);
  Tweens::LocalRotate(bannerTransform, {0, 0, kFoldedAngle}, kFoldSeconds).SetEase(Ease::InBack);
}

void FTUEBannerBehaviour::ShowBannerImmediate(float delay) {
  StopTweens();
  scaleTween1 = Tweens::ScaleX(bannerTransform, 1, kUnfoldXSeconds).SetEase(Ease::OutBack).SetDelay(delay);
  scaleTween2 = Tweens::ScaleY(bannerTransform, 1, kUnfoldYSeconds).SetEase(Ease::OutBack).SetDelay(delay);
  // The turn is the shortest of the three tweens, so the particles are started after 0.35 seconds
  // plus the delay, while the banner is still growing to its full width.
  rotationTween = Tweens::LocalRotate(bannerTransform, Vector3::Zero(), kUnfoldTurnSeconds)
                      .SetEase(Ease::OutBack)
                      .SetDelay(delay)
                      .OnComplete(this, Tied(this, [this, delay] {
                                    if (!particles) return;
                                    particles->StartDelay = delay;
                                    particles->Play();
                                  }));
}

}  // namespace kivo
