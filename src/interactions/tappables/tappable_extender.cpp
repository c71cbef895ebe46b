/*
 * Ties extra touch areas and extra animations to the switch of an effect object, a scene object or
 * both. A pick on an extra area flips isOn and calls the same handlers that the props' own
 * OnTurnedOn and OnTurnedOff events reach, so both ways end in PlayAnimation. When there are extra
 * areas, the handlers also bring each prop that lags behind into the new state. That raises the
 * events again from inside the handler, and the IsOn tests are what ends the recursion.
 */
#include "interactions/tappables/tappable_extender.h"

#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"
#include "interactions/tappables/show_animation.h"
#include "render/animation/mesh_animator.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(TappableExtender, CountedBehaviour, EffectObjectExtendee, SceneObjectExtendee, ExtraTouchParsers,
                   ExtraAnimators, OnAnimation, OnAnimationLoop, OffAnimation, OffAnimationLoop, ExtraOnAnimationLoops,
                   JumpFrameWhenOff);
REGISTER_STATE(TappableExtender, isOn);

namespace {

/// The switches that this extender works, effect object first.
List<TappableObject*> Extendees(const Ref<EffectObject>& effect, const Ref<SceneObject>& scene) {
  // The pointers lead into the props themselves, so the list is meant for use on the spot. It is
  // empty when neither prop is set, and the loops over it then do nothing.
  List<TappableObject*> tappables;
  if (effect) tappables.Add(&effect->Tappable);
  if (scene) tappables.Add(&scene->Tappable);
  return tappables;
}

}  // namespace

void TappableExtender::Awake() {
  // A registered extender may switch the prop while its animator shows the extender's animations.
  for (TappableObject* tappable : Extendees(EffectObjectExtendee, SceneObjectExtendee))
    tappable->TappableExtender = this;
}

void TappableExtender::OnEnable() {
  CountedBehaviour::OnEnable();
  for (TappableObject* tappable : Extendees(EffectObjectExtendee, SceneObjectExtendee)) {
    if (tappable->IsEnabled()) tappable->MarkStarted();
    Subscribed.To(tappable->OnTurnedOn, this, &TappableExtender::OnTurnedOn);
    Subscribed.To(tappable->OnTurnedOff, this, &TappableExtender::OnTurnedOff);
  }
  for (const Ref<TouchInputParser>& parser : ExtraTouchParsers) {
    if (parser) Subscribed.To(parser->OnPick, this, &TappableExtender::OnTouch);
  }
}

void TappableExtender::OnTouch(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  // The exchange yields the old value: a touch while on goes to OnTurnedOff, with isOn already
  // false.
  if (std::exchange(isOn, !isOn)) {
    OnTurnedOff(false, false);
  } else {
    OnTurnedOn(false, false);
  }
}

void TappableExtender::OnTurnedOn(bool /*silently*/, bool /*remotely*/) {
  isOn = true;
  // Only the extra areas switch the prop from here; the prop's own switch has already happened.
  if (!ExtraTouchParsers.empty()) {
    for (TappableObject* tappable : Extendees(EffectObjectExtendee, SceneObjectExtendee)) {
      // With both props off, the effect object's TurnOn raises OnTurnedOn and re-enters this
      // handler, which finds that prop on and turns on the scene object. Back in the outer loop
      // both are on and nothing is switched twice.
      if (!tappable->IsOn()) tappable->TurnOn(false, true);
    }
  }
  PlayAnimation(true);
}

void TappableExtender::OnTurnedOff(bool /*silently*/, bool /*remotely*/) {
  isOn = false;
  if (!ExtraTouchParsers.empty()) {
    for (TappableObject* tappable : Extendees(EffectObjectExtendee, SceneObjectExtendee)) {
      if (tappable->IsOn()) tappable->TurnOff(false, true);
    }
  }
  PlayAnimation(false);
}

void TappableExtender::PlayAnimation(bool isTurnedOn) {
  Ref<MeshAnimator> animator;
  // The effect object's animator comes first; the scene object's serves only when the effect
  // object is missing or has none.
  if (EffectObjectExtendee && EffectObjectExtendee->Tappable.Animator) {
    animator = EffectObjectExtendee->Tappable.Animator;
  } else if (SceneObjectExtendee) {
    animator = SceneObjectExtendee->Tappable.Animator;
  }
  const Ref<MeshAnimationAsset>& once = isTurnedOn ? OnAnimation : OffAnimation;
  // The one-shot wins over the loop when both are set, and the loop count below follows that
  // choice.
  const Ref<MeshAnimationAsset>& animation = once ? once : (isTurnedOn ? OnAnimationLoop : OffAnimationLoop);
  if (animation && animator) {
    ShowAnimation(*animator, animation);
    animator->Jump(0);
    animator->SetLoop(once ? 0 : MeshAnimator::kEndless);
    animator->Play(1.0f);
  }
  if (isTurnedOn) {
    // Entries pair up by index and the shorter list sets the end: with three side animators and
    // two loops, the third animator is left alone.
    for (int i = 0; i < ExtraOnAnimationLoops.Count() && i < ExtraAnimators.Count(); ++i) {
      const Ref<MeshAnimator>& side = ExtraAnimators[i];
      if (!side) continue;
      ShowAnimation(*side, ExtraOnAnimationLoops[i]);
      side->Jump(0);
      side->SetLoop(MeshAnimator::kEndless);
      side->Play(1.0f);
    }
  } else {
    for (int i = 0; i < JumpFrameWhenOff.Count() && i < ExtraAnimators.Count(); ++i) {
      const Ref<MeshAnimator>& side = ExtraAnimators[i];
      if (!side) continue;
      side->Stop();
      ShowAnimation(*side, JumpFrameWhenOff[i]);
      side->Jump(0);
    }
  }
}

}  // namespace kivo
