/*
 * Attaching and detaching on the chair switch the button's light and tap sound, and a tap on the
 * button takes a picture. For a picture, the seated character is looked up, mapped to a picture
 * set, and each active screen is stepped one frame within that set. The set and frame are kept in
 * animation and animationIndex, from which Start restores the screens after loading.
 */
#include "props/machines/clinic/x_ray_dentist.h"

#include "characters/character/character.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(XRayDentist, ComponentContainer, xRayPictures, xRayButton, screens, screenToggles, chair,
                   activeTapClip, inactiveTapClip);
REGISTER_SWITCHES(XRayDentist, screens, screenToggles);
REGISTER_STATE(XRayDentist, animation, animationIndex);
REGISTER_RECORD(XRayDentist, XRayDentist::SerializableXRayDentist, 44);
// Its own first frame only: its depth sorter does not start.
PHASE_ORDER(XRayDentist, Start, Start);

void XRayDentist::OnEnable() {
  chairSurface = chair ? chair->GetComponent<WorldSurface>() : nullptr;
  if (chairSurface) {
    Subscribed.To(chairSurface->OnAttachPost, this, &XRayDentist::TurnedOn);
    Subscribed.To(chairSurface->OnDetachPost, this, &XRayDentist::TurnedOff);
  }
  if (xRayButton) Subscribed.To(xRayButton->StatelessTappable.OnTapped, this, &XRayDentist::TakeXRayPicture);
}

// Does nothing when the screen already has this set, so repeated pictures of one person only step
// the frame. The caller checks that screen is not null.
void XRayDentist::ShowSet(const Ref<EffectObject>& screen, const Ref<MeshAnimationAsset>& asset) {
  StepTappableObject& step = screen->StepTappable;
  if (step.Animator && step.Animator->Animation() != asset) {
    step.Animation = asset;
    step.Animator->SetAnimation(asset);
  }
}

void XRayDentist::Start() {
  // A damaged record must not point past the sets or before the first frame.
  if (animation < 0 || animation >= xRayPictures.Count()) {
    Log::Warning("{}: the saved x-ray set {} is not one of the {}; showing the first", Name(), animation,
                 xRayPictures.Count());
    animation = 0;
  }
  if (animationIndex < 0) {
    Log::Warning("{}: the saved x-ray frame {} is before the first; showing the first", Name(), animationIndex);
    animationIndex = 0;
  }
  // The button is lit while someone sits in the chair, also when they sat down before the machine's first frame.
  const bool seated = Seated() != nullptr;
  LightButton(seated, seated ? activeTapClip : inactiveTapClip);
  // With no sets at all, even index 0 would be out of range below.
  if (xRayPictures.empty()) return;
  for (const Ref<EffectObject>& screen : screens) {
    if (!screen || !screen->GetObject()->ActiveInHierarchy()) continue;
    ShowSet(screen, xRayPictures[animation]);
    // The tappable's own counter is set along with the picture, so that the next tap counts on
    // from the saved frame.
    screen->StepTappable.CurrentFrame = animationIndex;
    if (screen->StepTappable.Animator) screen->StepTappable.Animator->Jump(animationIndex, 0);
  }
}

// Looks through the chair's children rather than remembering who was attached, which also works
// before any attach event has come. Inactive characters are passed over, and the first active one
// counts.
Ref<Character> XRayDentist::Seated() const {
  if (!chair) return nullptr;
  for (const Ref<Character>& character : chair->GetComponentsInChildren<Character>()) {
    if (character->GetObject()->ActiveInHierarchy()) return character;
  }
  return nullptr;
}

void XRayDentist::LightButton(bool lit, const Ref<AudioClip>& clip) {
  if (!xRayButton) return;
  // The light is searched for among inactive objects too, otherwise a light that is off that way
  // could not be found to turn it on.
  if (const Ref<Renderer> light = xRayButton->GetObject()->GetComponentInChildren<Renderer>(Inactive::Include)) {
    light->SetEnabled(lit);
  }
  xRayButton->StatelessTappable.TapSounds.Parameters.Clip = clip;
}

void XRayDentist::TurnedOn(Ref<ComponentContainer> /*thing*/) {
  // The event also comes for things that are not characters, so the chair itself is asked.
  if (Seated()) LightButton(true, activeTapClip);
}

void XRayDentist::TurnedOff(Ref<ComponentContainer> /*thing*/) {
  // Someone else may still sit there.
  if (!Seated()) LightButton(false, inactiveTapClip);
}

// Fantasy creatures get their own set whatever their age. The result is also stored in animation,
// so calling this changes what is saved.
int XRayDentist::GetCorrespondingAnimationAsset(const Character& character) {
  Set set = Set::Anyone;
  if (character.MySaveState.SideWalkCategory == CategoryID::FantasyCharacters) {
    set = Set::Fantasy;
  } else {
    switch (character.GetAge()) {
      case AgeSetting::Baby: set = Set::Baby; break;
      case AgeSetting::Kid: set = Set::Kid; break;
      case AgeSetting::Adult: set = Set::Adult; break;
      case AgeSetting::Old: set = Set::Old; break;
      default: set = Set::Anyone; break;
    }
  }
  // The number of the enumerator is the index into xRayPictures, so the list must follow the order
  // of Set: a kid gives 2, a baby 3, a fantasy creature 5.
  animation = static_cast<int>(set);
  return animation;
}

void XRayDentist::TakeXRayPicture() {
  const Ref<Character> character = Seated();
  if (!character) return;
  for (const Ref<EffectObject>& toggle : screenToggles) {
    if (toggle) toggle->Tappable.TurnOn(false, false);
  }
  const int index = GetCorrespondingAnimationAsset(*character);
  // If the list is shorter than the enum, a set without an entry leaves the screens as they are.
  if (index < xRayPictures.Count()) CycleScreens(xRayPictures[index]);
}

void XRayDentist::CycleScreens(const Ref<MeshAnimationAsset>& asset) {
  // The frame counter carries over when the set changes.
  for (const Ref<EffectObject>& screen : screens) {
    if (!screen || !screen->GetObject()->ActiveInHierarchy()) continue;
    ShowSet(screen, asset);
    screen->StepTappable.OnTap(1);
    // One frame number is kept for all screens, so the last active one in the list decides it.
    animationIndex = screen->StepTappable.CurrentFrame;
  }
}

}  // namespace kivo
