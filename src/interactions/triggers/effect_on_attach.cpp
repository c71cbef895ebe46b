/*
 * Plays an animation and a sound when the object is attached to a target its mask allows. Start
 * subscribes to the playset object beside it; on attaching, the target is mapped to one flag and
 * tested against flagMask.
 */
#include "interactions/triggers/effect_on_attach.h"

#include "characters/spots/hat_spot.h"
#include "characters/spots/mask_spot.h"
#include "core/attaching/hand.h"
#include "core/playset_object/playset_object.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"
#include "scenes/registry/playset_plugin.h"

namespace kivo {

REGISTER_COMPONENT(EffectOnAttach, Component, flagMask, effectAnimator, soundEffect);

void EffectOnAttach::Start() {
  const Ref<PlaysetObject> object = GetComponent<PlaysetObject>();
  if (!object) return Log::Warning("{} has an effect on attaching but is no movable object", Name());
  object->OnAttachedTo.AddOnce(this, &EffectOnAttach::OnAttachedToSomething);
}

void EffectOnAttach::OnAttachedToSomething(Ref<ComponentContainer> componentContainer) {
  if (!ShouldPlayEffectOn(componentContainer)) return;
  if (effectAnimator) effectAnimator->Play(0, 1.0f);
  soundEffect.Play(-1, false);
}

// A mask of exactly None (1) switches the effect off, so None counts only together with other
// bits. A mask of 20 (4 + 16) accepts a hat spot and the right hand; the left hand gives 20 & 8 =
// 0.
bool EffectOnAttach::ShouldPlayEffectOn(const Ref<ComponentContainer>& componentContainer) const {
  if (flagMask == static_cast<int>(Flag::None) || PlaysetPlugin::CurrentSceneName() == "CharacterCreator") return false;
  Flag target = Flag::None;
  if (componentContainer.As<MaskSpot>()) {
    target = Flag::MaskSpot;
  } else if (componentContainer.As<HatSpot>()) {
    target = Flag::HatSpot;
  } else if (const Ref<Hand> hand = componentContainer.As<Hand>()) {
    target = hand->HandOrientation == Hand::Orientation::Left ? Flag::LeftHand : Flag::RightHand;
  }
  return (flagMask & static_cast<int>(target)) != 0;
}

}  // namespace kivo
