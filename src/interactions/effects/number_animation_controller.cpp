#include "interactions/effects/number_animation_controller.h"

#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"

namespace kivo {
namespace {

/// Ones up to hundreds of thousands.
constexpr int kMostDigits = 6;

}  // namespace

// The places are filled in by validation and must travel with every copy, as a spawned item is one.
REGISTER_STRUCT(NumberAnimationController::DigitAnimator, Digit, Animator, DigitPlace, NextDigitPlace);
REGISTER_COMPONENT(NumberAnimationController, Component, DigitAnimators);

void NumberAnimationController::OnValidate() {
  if (DigitAnimators.Count() > kMostDigits) {
    return Log::Error(
        "More digits were added than there was support for! Add more in NumberAnimationController if you want more!");
  }
  FillPlaces();
}

void NumberAnimationController::Awake() {
  if (DigitAnimators.Count() <= kMostDigits) FillPlaces();
}

void NumberAnimationController::FillPlaces() {
  int place = 1;
  for (int i = 0; i < DigitAnimators.Count(); ++i, place *= 10) {
    DigitAnimators[i].Digit = static_cast<Digits>(i);
    DigitAnimators[i].DigitPlace = place;
    DigitAnimators[i].NextDigitPlace = place * 10;
  }
}

void NumberAnimationController::Animate(int number) {
  for (const DigitAnimator& digit : DigitAnimators) {
    // Validation and waking fill in the places; without them every digit shows 0.
    if (digit.Animator) digit.Animator->Jump(number % Max(digit.NextDigitPlace, 1) / Max(1, digit.DigitPlace));
  }
}

}  // namespace kivo
