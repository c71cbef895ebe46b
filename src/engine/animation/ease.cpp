/*
 * Maps progress from 0 to 1 onto easing curves. Only the In form of each family is written out;
 * Eased mirrors it for Out and joins two halves for InOut.
 */
#include "engine/animation/ease.h"

#include "engine/math/math.h"

namespace kivo {
namespace {

// Four parabolas whose low points rise from 0 to 0.984, each meeting the next at 1.
float BounceOut(float t) {
  const auto hop = [x = t * 2.75f](float middle, float low) { return (x - middle) * (x - middle) + low; };
  if (t < 1 / 2.75f) return hop(0, 0);
  if (t < 2 / 2.75f) return hop(1.5f, 0.75f);
  if (t < 2.5f / 2.75f) return hop(2.25f, 0.9375f);
  return hop(2.625f, 0.984375f);
}

float EaseIn(Ease family, float t, float overshoot) {
  switch (family) {
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return t * t * t * t;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::InExpo: return std::exp2(10 * (t - 1));
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::InElastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f);
    case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::InBounce: return 1 - BounceOut(1 - t);
    default: return t;
  }
}

}  // namespace

float Eased(Ease ease, float t, float overshoot) {
  // The ends are exact this way; InExpo alone would give about 0.001 at 0.
  if (ease == Ease::Linear || t <= 0 || t >= 1) return Clamp01(t);
  // Relies on Ease listing In, Out and InOut of each family in that order from InSine on. At 0.25
  // the quadratic forms give 0.0625, 0.4375 and 0.125.
  const int form = (static_cast<int>(ease) - static_cast<int>(Ease::InSine)) % 3;
  const auto family = static_cast<Ease>(static_cast<int>(ease) - form);
  if (form == 0) return EaseIn(family, t, overshoot);
  if (form == 1) return 1 - EaseIn(family, 1 - t, overshoot);
  // Each half covers half of the way, so it needs more overshoot to go as far.
  overshoot *= 1.525f;
  return t < 0.5f ? EaseIn(family, 2 * t, overshoot) / 2 : 1 - EaseIn(family, 2 - 2 * t, overshoot) / 2;
}

}  // namespace kivo
