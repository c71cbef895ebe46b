/*
 * Lets a tap queue the next animation and puts it on the prop once the current one has had time to
 * play. Tapped stores the new index and a countdown, Update runs the countdown down, and
 * SwitchAnimation then changes the stateless tappable of the effect object and raises the event.
 * The second component stands apart: it jumps its animator to a random frame on each release.
 */
#include "interactions/tappables/animation_switcher.h"

#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/show_animation.h"
#include "render/animation/mesh_animator.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(AnimationSwitcher, Component, switchType, animations, individualSounds);
REGISTER_STATE(AnimationSwitcher, currentAnimationIndex, postAnimationTimer, hasTapped);
REGISTER_COMPONENT(RandomFrameOnTap, Component, Animator, Animation);

void AnimationSwitcher::OnEnable() {
  effectObject = GetComponent<EffectObject>();
  if (!effectObject) return Log::Warning("AnimationSwicher attached to object without effectObject!");
  if (!individualSounds.empty() && individualSounds.Count() != animations.Count())
    return Log::Warning("The number of sounds dont match the number of animations! It needs to!");
  if (switchType == SwitchType::Cycle) {
    Subscribed.To(effectObject->StatelessTappable.OnTapped, this, &AnimationSwitcher::CycleTapped);
  }
}

void AnimationSwitcher::Tapped() {
  if (animations.empty()) return;
  // With three animations, index 2 gives (2 + 1) % 3 = 0, so the list starts over.
  Tapped((currentAnimationIndex + 1) % animations.Count());
}

void AnimationSwitcher::Tapped(int index) {
  // The index moves on at once, while the old animation is still showing, and another tap during
  // the wait moves it on again and restarts the timer.
  currentAnimationIndex = index;
  // The switch waits for the animation that this tap plays.
  const Ref<MeshAnimationAsset>& playing = effectObject ? effectObject->StatelessTappable.Animation : nullptr;
  postAnimationTimer = playing ? playing->Duration() : 0;
  hasTapped = true;
}

void AnimationSwitcher::Update() {
  if (!hasTapped) return;
  postAnimationTimer -= Time::Delta();
  if (postAnimationTimer <= 0) SwitchAnimation();
}

void AnimationSwitcher::SwitchAnimation() {
  Show(currentAnimationIndex);
  // Cleared before the event, so a listener that calls Tapped starts a new wait that is not wiped.
  hasTapped = false;
  SwitchedAnimation(this, currentAnimationIndex);
}

void AnimationSwitcher::SwitchInstant(int index) {
  currentAnimationIndex = index;
  Show(index);
}

void AnimationSwitcher::Show(int index) {
  // An index from a damaged save shows nothing new rather than failing.
  if (!effectObject || !animations.HasIndex(index)) return;
  StatelessTappableObject& tappable = effectObject->StatelessTappable;
  // The tappable and its animator change together, because OnTap turns a tap away while the
  // animator shows anything but Animation.
  tappable.Animation = animations[index];
  if (tappable.Animator) {
    ShowAnimation(*tappable.Animator, tappable.Animation);
    tappable.Animator->Jump(0);
  }
  if (individualSounds.HasIndex(index)) tappable.TapSounds.Parameters.Clip = individualSounds[index];
}

void RandomFrameOnTap::OnEnable() {
  if (Animator && Animation) ShowAnimation(*Animator, Animation);
  touchParser = GetComponent<TouchInputParser>();
  if (touchParser) Subscribed.To(touchParser->OnRelease, this, &RandomFrameOnTap::RandomFrame);
}

void RandomFrameOnTap::RandomFrame(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (!Animator || !Animation) return;
  Animator->Jump(Random::Range(0, Animation->frameReferences.Count()));
}

}  // namespace kivo
