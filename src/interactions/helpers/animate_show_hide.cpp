#include "interactions/helpers/animate_show_hide.h"

#include <cmath>

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "interactions/motion/easing_funcs.h"

namespace kivo {
namespace {

/// Bounds of how much wider than tall a changing sign gets.
constexpr float kLeastStretch = -0.05f;
constexpr float kMostStretch = 0.2f;
/// How much a pulse swells, and below which squared size a sign counts as hidden.
constexpr float kPulse = 0.2f;
constexpr float kHiddenSquared = 0.01f;

}  // namespace

REGISTER_COMPONENT(AnimateShowHide, CountedBehaviour, ShouldBeVisible, inCurve, outSpeed, transform);
REGISTER_STATE(AnimateShowHide, visibleCached, lastSwitchTime, scale);
REGISTER_COMPONENT(AnimateShowHidePulsating, AnimateShowHide, interval, duration);
REGISTER_STATE(AnimateShowHidePulsating, lastPulseTime);

void AnimateShowHide::Awake() {
  if (!transform) transform = GetObject();
}

void AnimateShowHide::OnEnable() { Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this); }

void AnimateShowHide::ManagedUpdate() {
  if (ShouldBeVisible != visibleCached) {
    visibleCached = ShouldBeVisible;
    lastSwitchTime = Time::Now();
  }
  float shown;
  if (visibleCached) {
    shown = inCurve.Evaluate(Time::Now() - lastSwitchTime);
  } else {
    // An accelerating shrink that goes on from the present size.
    const float hidden = Clamp01(std::sqrt(1 - Clamp01(scale)) + Time::Delta() * outSpeed);
    shown = 1 - hidden * hidden;
  }
  const float stretch = Clamp(shown - scale, kLeastStretch, kMostStretch);
  scale = shown;
  if (transform) transform->SetLocalScale({shown + stretch, shown, 1});
}

void AnimateShowHide::SkipTransition() {
  lastSwitchTime = 0;
  visibleCached = ShouldBeVisible;
  scale = visibleCached ? 1 : 0;
  if (transform) transform->SetLocalScale({scale, scale, 1});
}

void AnimateShowHidePulsating::ManagedUpdate() {
  AnimateShowHide::ManagedUpdate();
  // The pulses keep to their grid, whether or not the sign showed meanwhile.
  if (Time::Now() - lastPulseTime >= interval) lastPulseTime += interval;
  if (!transform) return;
  const Vector3 size = transform->LocalScale();
  if (size.XY().LengthSquared() <= kHiddenSquared) return;
  const float swell =
      std::sin(EasingFuncs::EaseOutQuad(Clamp01((Time::Now() - lastPulseTime) / duration)) * kPi) * kPulse;
  transform->SetLocalScale(size + Vector3(swell, swell, 0));
}

}  // namespace kivo
