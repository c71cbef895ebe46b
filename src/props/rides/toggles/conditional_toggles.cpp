/*
 * Switches parts of the scene by a condition: the time of day, the spot a prop stands on, or a
 * tap. The first four behaviours test their condition every frame and mostly write only when
 * something differs from the wanted state, so they need no event and correct themselves after a
 * load. The last one instead waits for the on and off events of the tappable beside it.
 */
#include "props/rides/toggles/conditional_toggles.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/objects/component_container.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"
#include "navigation/scrolling/scrolling_background.h"
#include "render/animation/mesh_animator.h"
#include "render/daynight/sun.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(ToggleDependingOnSunState, Behaviour, affectedObjects, affectOnlyMeshRenderer,
                   affectedParticleSystems, onDuringDay, playOnSwithToDay, playOnSwithToNight, soundTransfrom,
                   waitForSunTransitionDay, waitForSunTransitionNight);
REGISTER_STATE(ToggleDependingOnSunState, previousSunState);
REGISTER_COMPONENT(TreehouseSolarPanel, Behaviour, animator, light);
REGISTER_COMPONENT(ToggleObjectWhenAtPosition, Behaviour, LocalPosition, ToggleObject, On);
REGISTER_COMPONENT(ToggleWhenAtPositionCharacterProof, Behaviour, LocalPosition, ToggleObjects);
REGISTER_COMPONENT(ToggleScrollingAreasOnTap, Behaviour, toggleSurface, howToDoStuff);
REGISTER_STATE(ToggleScrollingAreasOnTap, toggleSurfaceOriginalLayer);

// By day or by night

bool ToggleDependingOnSunState::Target() const { return Sun::IsDay() == onDuringDay; }

// LateUpdate calls this every frame; asking IsPlaying first keeps a running system from being
// started over and over.
void ToggleDependingOnSunState::SetParticles(bool on) const {
  for (const Ref<ParticleSystem>& particles : affectedParticleSystems) {
    if (!particles) continue;
    if (on && !particles->IsPlaying()) particles->Play();
    if (!on && particles->IsPlaying()) particles->Stop();
  }
}

void ToggleDependingOnSunState::OnEnable() {
  // Remembered here so that enabling the object doesn't count as a change of sky and play the
  // sound.
  previousSunState = Sun::IsDay();
  const bool target = Target();
  // OnEnable can run more than once, and the list would otherwise gather the same renderers again.
  meshRenderers.clear();
  for (const Ref<GameObject>& object : affectedObjects) {
    if (!object) continue;
    if (affectOnlyMeshRenderer) {
      if (const Ref<MeshRenderer> renderer = object->GetComponent<MeshRenderer>()) meshRenderers.Add(renderer);
    } else {
      // Applied at once, whatever the two wait flags say; they only hold back later changes in
      // LateUpdate.
      object->SetActive(target);
    }
  }
  SetParticles(target);
}

// The objects are left active whatever the sky, since nothing here would switch them back on while
// this behaviour is disabled.
void ToggleDependingOnSunState::OnDisable() {
  for (const Ref<GameObject>& object : affectedObjects) {
    if (object) object->SetActive(true);
  }
}

void ToggleDependingOnSunState::LateUpdate() {
  const bool target = Target();
  if (affectOnlyMeshRenderer) {
    for (const Ref<MeshRenderer>& renderer : meshRenderers) {
      if (renderer) renderer->SetEnabled(target);
    }
  } else {
    const Ref<Sun> sun = Sun::GetInstance();
    // The blend counts as 0 in full day and 1 in full night; without a sun it jumps between the
    // two.
    const float amount = sun ? sun->GetDayToNightLerp() : (Sun::IsDay() ? 0.0f : 1.0f);
    // With neither flag the objects follow the sky in any frame. With a flag they change only in
    // frames where the blend is exactly at its end: with both set, a blend of 0.5 changes nothing
    // and the objects wait for 0 or 1. Renderers and particles don't wait.
    const bool switchNow = (waitForSunTransitionDay && amount == 0) || (waitForSunTransitionNight && amount == 1) ||
                           (!waitForSunTransitionDay && !waitForSunTransitionNight);
    if (switchNow) {
      for (const Ref<GameObject>& object : affectedObjects) {
        if (object && object->ActiveSelf() != target) object->SetActive(target);
      }
    }
  }
  SetParticles(target);
  // The sound marks the moment the day flips, even if the objects are still waiting for the blend.
  if (Sun::IsDay() != previousSunState) {
    previousSunState = Sun::IsDay();
    PlaySwitchSound(previousSunState);
  }
}

void ToggleDependingOnSunState::PlaySwitchSound(bool day) const {
  // A missing day clip falls back to the night clip, but a missing night clip leaves the nightfall
  // silent.
  const Ref<AudioClip>& clip = day && playOnSwithToDay ? playOnSwithToDay : playOnSwithToNight;
  if (!clip) return;
  const Ref<AudioParams> sound = AudioParams::Create(
      clip, soundTransfrom ? soundTransfrom : GetObject(),
      {.Force2D = false, .Volume = kVolume, .MaxDistance = kMaxDistance, .MinDistance = kMinDistance});
  if (sound) AudioManager::Play(sound);
}

// The solar panel

void TreehouseSolarPanel::Update() {
  if (!animator || !light) return;
  if (Sun::IsDay()) {
    // The animator's own IsPlaying serves as the memory of the last state, so the lamp jumps only
    // when the pinwheel starts or stops.
    if (!animator->IsPlaying) {
      animator->Play(animator->CurrentFrame, 1);
      light->Jump(1);
    }
  } else if (animator->IsPlaying) {
    animator->Stop(0);
    light->Jump(0);
  }
}

// At one spot

namespace {

// Depth is ignored. For the spot (2, 1) and a tolerance of 0.03, (2.02, 1.01) is about 0.022 away
// and counts; (2.03, 1.01) is about 0.032 away and doesn't.
bool AtSpot(const Ref<GameObject>& self, Vector2 spot, float tolerance) {
  const Vector3 local = self->LocalPosition();
  return Distance(Vector2(local.x, local.y), spot) < tolerance;
}

}  // namespace

void ToggleObjectWhenAtPosition::LateUpdate() {
  if (Time::SinceSceneLoad() < kAfterLoad) return;
  const bool at = AtSpot(GetObject(), LocalPosition, kTolerance);
  for (const Ref<ComponentContainer>& container : ToggleObject) {
    if (!container) continue;
    // With On false the meaning turns round: the containers are hidden at the spot and shown
    // elsewhere.
    const bool wanted = at ? On : !On;
    // Skipping containers already in the wanted state keeps the thickness from being worked out
    // again every frame.
    if (container->GetObject()->ActiveSelf() == wanted) continue;
    container->GetObject()->SetActive(wanted);
    container->DepthSorting.CalculateBaseThickness();
  }
}

void ToggleWhenAtPositionCharacterProof::LateUpdate() {
  if (Time::SinceSceneLoad() < ToggleObjectWhenAtPosition::kAfterLoad) return;
  const bool at = AtSpot(GetObject(), LocalPosition, ToggleObjectWhenAtPosition::kTolerance);
  for (const Ref<ComponentContainer>& container : ToggleObjects) {
    if (!container) continue;
    // The container's own x tells whether it is already away: at the spot, 0 is below 450 and it
    // goes to x 500; once the prop leaves, 500 is above 450 and it returns to local zero. Its home
    // must therefore be its parent's origin.
    const float x = container->GetObject()->LocalPosition().x;
    if (at && x < kOutOfViewBeyond) {
      container->GetObject()->SetLocalPosition(kOutOfView);
    } else if (!at && x > kOutOfViewBeyond) {
      container->GetObject()->SetLocalPosition({});
    } else {
      continue;
    }
    container->DepthSorting.CalculateBaseThickness();
  }
}

// Another scroll area

void ToggleScrollingAreasOnTap::Awake() {
  // Read before any tap, because UseAlternativeAreas overwrites the layer.
  if (toggleSurface) toggleSurfaceOriginalLayer = toggleSurface->GetObject()->Layer();
}

TappableObject* ToggleScrollingAreasOnTap::Tappable() const {
  // A scene object wins over an effect object; with neither, OnEnable subscribes to nothing and
  // the areas never switch.
  if (sceneObject) return &sceneObject->Tappable;
  if (effectObject) return &effectObject->Tappable;
  return nullptr;
}

void ToggleScrollingAreasOnTap::OnEnable() {
  sceneObject = GetComponent<SceneObject>();
  if (!sceneObject) effectObject = GetComponent<EffectObject>();
  if (TappableObject* tappable = Tappable()) {
    Subscribed.To(tappable->OnTurnedOn, this, &ToggleScrollingAreasOnTap::OnTurnedOn);
    Subscribed.To(tappable->OnTurnedOff, this, &ToggleScrollingAreasOnTap::OnTurnedOff);
  }
}

void ToggleScrollingAreasOnTap::OnTurnedOn() {
  UseAlternativeAreas(howToDoStuff == HowToDoStuff::UseAlternativeAreasWhenTurnedOn);
}

void ToggleScrollingAreasOnTap::OnTurnedOff() {
  UseAlternativeAreas(howToDoStuff == HowToDoStuff::UseAlternativeAreasWhenTurnedOff);
}

// The surface has its original layer only while the alternative area is in use, and kClosedLayer
// otherwise. With UseAlternativeAreasWhenTurnedOff, turning on passes false and closes it; turning
// off passes true and opens it. Until the first such event the layer is left alone.
void ToggleScrollingAreasOnTap::UseAlternativeAreas(bool use) {
  if (const Ref<ScrollingBackground> scroller = ScrollingBackground::GetInstance()) {
    scroller->SwitchToAlternativeArea(use, true);
  }
  if (toggleSurface) toggleSurface->GetObject()->SetLayer(use ? toggleSurfaceOriginalLayer : kClosedLayer);
}

}  // namespace kivo
