#include "interactions/motion/sway.h"

#include <cmath>

#include "engine/data/register.h"
#include "engine/math/math.h"
#include "engine/math/random.h"

namespace kivo {
namespace {

/// How far the offsets of neighbours differ, so that they flip at nearly the same moment.
constexpr float kLeastOffset = 0.97f;
constexpr float kMostOffset = 1.03f;
/// How fast the timer runs from one side to the other, in a second.
constexpr float kFlipSpeed = 10;

}  // namespace

REGISTER_COMPONENT(Sway, Component, BopAmount, isEnabled);
REGISTER_STATE(Sway, timer, timeOffset);

void Sway::Start() { timeOffset = Random::Range(kLeastOffset, kMostOffset); }

void Sway::LateUpdate() {
  if (isEnabled) {
    const float alpha = std::fmod(GlobalSwayAlpha + timeOffset, 1.0f);
    const float goal = alpha > 0.5f ? -1.0f : 1.0f;
    timer = MoveTowards(timer, goal, kFlipSpeed * Time::Delta());
  }
  SetAngle(BopAmount);
}

void Sway::SetAngle(float amount) {
  const Ref<GameObject> object = GetObject();
  // The timer is taken as radians, so the swing reaches about 0.84 of the amount.
  object->SetEulerAngles(object->EulerAngles().WithZ(std::sin(timer) * amount));
}

}  // namespace kivo
