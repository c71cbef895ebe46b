/*
 * Small components that sit beside a prop and adjust how it switches. Two of them call TurnOn and
 * TurnOff themselves, one when a sound source comes or goes and one when the item is attached or
 * detached. Two others listen to OnTurnedOn and OnTurnedOff, to exchange animation frames or to
 * hold off touches, and so act after the TappableObject has changed its State. The remaining two
 * copy step settings at Awake or keep a random wait. References that may be empty are tested
 * first, and the work that needs them is left out.
 */
#include "interactions/tappables/tap_switches.h"

#include <tuple>

#include "characters/spots/mask_spot.h"
#include "core/attaching/attachable_component.h"
#include "core/attaching/hand.h"
#include "core/attaching/hook.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"
#include "render/animation/mesh_animator.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(StepTappableExtender, Component, EffectObjectWithTappable, FramesPerClick, FramesPerClickLowend,
                   UnlockChildrenOnFrameX, UnlockChildrenOnFrame, TouchParserLockOnFrameX, SetTappableOnFrameX,
                   SetTappableState);
REGISTER_COMPONENT(SetTappableByAudio, Component, EffectObjectsToTap);
REGISTER_SWITCHES(SetTappableByAudio, EffectObjectsToTap);
REGISTER_STATE(SetTappableByAudio, oldSourceWasNull);
REGISTER_COMPONENT(SetTappableStateOnAttach, Component, OnAttachTo, State, SetOppositeOnDetach, LockTappableOnAttach);
REGISTER_COMPONENT(SkipToggleAnimationFramesOnTurnOff, Component, numberOfFramesToSkip);
REGISTER_COMPONENT(AutomaticStatelessTap, Component, Interval);
REGISTER_STATE(AutomaticStatelessTap, timeAtLastTap, currentInterval);
REGISTER_COMPONENT(DisableTouchWhileAnimating, Component, touchInputParser, effectObject, animator);

namespace {

// What a prop's own copy of a shared animation takes over: its frames and their pace, and where they come from. The
// asset's name and resource path stay with the shared one.
constexpr std::tuple kAnimationCopied{&MeshAnimationAsset::duration, &MeshAnimationAsset::FPS, &MeshAnimationAsset::Art,
                                      &MeshAnimationAsset::Path, &MeshAnimationAsset::frameReferences};

using Step = StepTappableObject;
using Extender = StepTappableExtender;

/// How the extender sets up the step tappable that it extends.
constexpr auto kStepSettings =
    SAME_NAMED_FIELDS(Step, Extender, FramesPerClick, FramesPerClickLowend, UnlockChildrenOnFrameX,
                      UnlockChildrenOnFrame, TouchParserLockOnFrameX, SetTappableOnFrameX, SetTappableState);

}  // namespace

void StepTappableExtender::Awake() {
  if (!EffectObjectWithTappable) return;
  // Overwrites the seven same-named settings of the step tappable, so values set there directly do
  // not outlast this Awake.
  CopyInto(EffectObjectWithTappable->StepTappable, *this, kStepSettings);
}

void SetTappableByAudio::Awake() { Parameters = GetComponent<AudioParams>(); }

void SetTappableByAudio::Update() {
  // Missing AudioParams count as silence. Since oldSourceWasNull starts as true, a prop without a
  // sound keeps the state it has, while a source that is already there at the first Update
  // switches the props on.
  const bool sourceIsNull = !Parameters || !Parameters->Source;
  if (sourceIsNull == oldSourceWasNull) return;
  // Only the change switches, so a prop that was switched off by hand meanwhile stays off.
  for (const Ref<EffectObject>& effect : EffectObjectsToTap) {
    if (!effect) continue;
    TappableObject& tappable = effect->Tappable;
    // IsOn is tested here because TurnOn has no such test: it would play the click and the
    // animation again on a prop that is already on.
    if (!sourceIsNull && !tappable.IsOn()) {
      tappable.TurnOn(false, false);
    } else if (sourceIsNull && tappable.IsOn()) {
      tappable.TurnOff(false, false);
    }
  }
  oldSourceWasNull = sourceIsNull;
}

void SetTappableStateOnAttach::Awake() { ownerItem = GetComponent<Item>(); }

void SetTappableStateOnAttach::OnEnable() {
  if (!ownerItem) return;
  Subscribed.To(ownerItem->OnAttachedTo, this, &SetTappableStateOnAttach::OnAttach);
  Subscribed.To(ownerItem->OnDetachedTo, this, &SetTappableStateOnAttach::OnDetach);
}

bool SetTappableStateOnAttach::Matches(const Ref<ComponentContainer>& parent) const {
  switch (OnAttachTo) {
    case AttachTypeEnum::None: return false;
    case AttachTypeEnum::All: return true;
    case AttachTypeEnum::Hand: return static_cast<bool>(parent.As<Hand>());
    case AttachTypeEnum::Hook: return static_cast<bool>(parent.As<Hook>());
    // What wears the item is the MaskSpot, so the parent is compared with the spot and not with
    // the character.
    case AttachTypeEnum::Face: return static_cast<bool>(parent.As<MaskSpot>());
  }
  return false;
}

// Applies the rule of OnAttach to the parent that the item already has when it starts. The
// attachable type is asked for as well, because All would otherwise match any container that the
// item merely sits under.
void SetTappableStateOnAttach::Start() {
  if (!ownerItem) return;
  const Ref<GameObject> parentObject = GetObject()->Parent();
  const Ref<ComponentContainer> parent = parentObject ? parentObject->GetComponent<ComponentContainer>() : nullptr;
  if (!parent || !AttachableComponent::ComponentContainerIsAttachableType(parent) || !Matches(parent)) return;
  // Already where it belongs: shown so, without a sound.
  TappableObject& tappable = ownerItem->Tappable;
  // TurnOn and TurnOff do not ask whether the tappable is enabled, so locking it first does not
  // hold up the switch below.
  if (LockTappableOnAttach) tappable.MyEnabled = false;
  if (State == TappableObject::StateEnum::Off) {
    tappable.TurnOff(true, true);
  } else {
    tappable.TurnOn(true, true);
  }
}

void SetTappableStateOnAttach::OnAttach(Ref<ComponentContainer> newParent) {
  if (!Matches(newParent)) return;
  TappableObject& tappable = ownerItem->Tappable;
  if (LockTappableOnAttach) tappable.MyEnabled = false;
  if (State == TappableObject::StateEnum::Off) {
    // The second argument marks the switch as remote, which gets it past TappableObject::Refuses
    // when the item carries the Mechmuffle tag.
    tappable.TurnOff(false, true);
  } else {
    tappable.TurnOn(false, true);
  }
}

void SetTappableStateOnAttach::OnDetach(Ref<ComponentContainer> oldParent) {
  if (!Matches(oldParent)) return;
  TappableObject& tappable = ownerItem->Tappable;
  // Unlocked before the early return, so that an item which keeps its state on detaching can be
  // tapped again too.
  if (LockTappableOnAttach) tappable.MyEnabled = true;
  if (!SetOppositeOnDetach) return;
  // With State On and Hand, taking the item turns it on and letting go turns it off; with State
  // Off it is the other way round.
  if (State == TappableObject::StateEnum::Off) {
    tappable.TurnOn(false, true);
  } else {
    tappable.TurnOff(false, true);
  }
}

void SkipToggleAnimationFramesOnTurnOff::OnEnable() {
  if (!tappable) {
    const Ref<SceneObject> prop = GetComponent<SceneObject>();
    if (!prop) return;
    tappable = &prop->Tappable;
  }
  // A copy of its own, so that the other props that share the animation keep it whole. Made once: a copy taken
  // while the prop is off would already be short.
  if (!ownCopy && tappable->ToggleAnimation) {
    const MeshAnimationAsset& original = *tappable->ToggleAnimation;
    ownCopy = MakeAsset<MeshAnimationAsset>();
    CopyInto(*ownCopy, original, kAnimationCopied);
    originalFrameList = original.frameReferences;
    // With 10 frames and 4 to skip, the shortened list holds frames 0 to 5. Skipping more frames
    // than there are gives an empty list, not a negative count.
    const int kept = Max(originalFrameList.Count() - numberOfFramesToSkip, 0);
    for (int i = 0; i < kept; ++i) truncatedFrameList.Add(originalFrameList[i]);
    // The switch keeps this one asset from now on and only its frame list changes. IsAnimatorTaken
    // compares assets, so it still recognises the animator's picture as the switch's own.
    tappable->ToggleAnimation = ownCopy;
  }
  // TurnOn and TurnOff raise these events after they have set the animator going, so the list is
  // exchanged behind an animation that has already been started.
  Subscribed.To(tappable->OnTurnedOn, this, &SkipToggleAnimationFramesOnTurnOff::UseWholeAnimation);
  Subscribed.To(tappable->OnTurnedOff, this, &SkipToggleAnimationFramesOnTurnOff::UseShortenedAnimation);
}

void SkipToggleAnimationFramesOnTurnOff::UseFrames(const List<SVGMeshResource::Reference>& frames) {
  if (ownCopy) ownCopy->frameReferences = frames;
}

void AutomaticStatelessTap::Awake() { currentInterval = Random::Range(Interval.x, Interval.y); }

void AutomaticStatelessTap::Update() {
  if (Time::Now() - timeAtLastTap < currentInterval) return;
  timeAtLastTap = Time::Now();
  // Drawn anew after each wait, so with an Interval of 2 to 5 one gap may be 2.4 seconds and the
  // next 4.1.
  currentInterval = Random::Range(Interval.x, Interval.y);
}

void DisableTouchWhileAnimating::Start() {
  if (touchInputParser) touchInputParser->TouchBusy = false;
}

void DisableTouchWhileAnimating::OnEnable() {
  if (effectObject) {
    Subscribed.To(effectObject->Tappable.OnTurnedOn, this, &DisableTouchWhileAnimating::DisableTouch);
    Subscribed.To(effectObject->Tappable.OnTurnedOff, this, &DisableTouchWhileAnimating::DisableTouch);
  }
  // The animator has to be the one that plays the switch's animation, because its OnPlayComplete
  // is the only subscription made here that frees the prop.
  if (animator) Subscribed.To(animator->OnPlayComplete, this, &DisableTouchWhileAnimating::EnableTouch);
}

void DisableTouchWhileAnimating::DisableTouch(bool silently, bool /*remotely*/) {
  // A silent switch plays no animation that would free the prop again.
  if (silently || !touchInputParser) return;
  touchInputParser->TouchBusy = true;
}

void DisableTouchWhileAnimating::EnableTouch() {
  if (touchInputParser) touchInputParser->TouchBusy = false;
}

}  // namespace kivo
