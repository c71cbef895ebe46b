/*
 * Turns the sky between day and night and keeps colours, stars, aurora, light and ambience in step
 * with it. The state is a static flag mirrored to the settings, so it can be asked for without a
 * sun in the scene. Awake and Start put the parts into their resting state at once. A tap reaches
 * Toggle, which flips the state first and then records the start of a turn; from there
 * ManagedUpdate calls Turn, which derives angle, tints, alphas and glow from one progress value
 * until that reaches 1.
 */
#include "render/daynight/sun.h"

#include "core/audio/ambience/ambience_day_and_night.h"
#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scenes.h"
#include "engine/storage/settings.h"
#include "render/daynight/celestial_body.h"
#include "render/daynight/sun_state_renderer_controller.h"
#include "render/effects/aurora_borealis.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/serializable_internal_cc.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

constexpr std::string_view kIsDayKey = "SunStateIsDay";
constexpr float kHalfTurn = 180;

// Empty until the state is first asked for or set; from then on IsDay answers from here and no
// longer reads the settings.
std::optional<bool> is_day;

}  // namespace

REGISTER_COMPONENT(Sun, ComponentContainer, SHOW_AURORA_CHANCE, RotationTime, Sky, SunBody, MoonBody, SkyMeshInterfaces,
                   SkyGradientMeshFilter, SkyColorDay, SkyColorDay2, SkyColorNight, SkyColorNight2, CloudMeshInterfaces,
                   CloudColorNight, MiscMeshInterfaces, MiscColorNight, StarParticles, AdditionalParticleSystems,
                   StarMaterial, StarTargetAlpha, auroraTargetAlpha, TurningToDayGlowToggleDistribution,
                   TurningToNightGlowToggleDistribution, AmbienceDayNightList, LightComponent);
REGISTER_STATE(Sun, isRotating, rotationProgress, currentAlphaStars, currentAlphaAurora);
REGISTER_RECORD(Sun, Sun::SerializableSun, 7);
// The light starts in the state of the sky, and the glowing things follow it; it brightens before the sky turns.
PHASE_ORDER(Sun, Start, DepthSorting, Start, LightComponent, StartGlow);
PHASE_ORDER(Sun, Update, LightComponent, ManagedUpdate);

// A place without a sun has the same time of day as the others, so this does not wait for one to wake.
bool Sun::IsDay() {
  // A setting that was never stored counts as 1, so a new game begins by day.
  if (!is_day) is_day = Settings::GetInt(kIsDayKey, 1) == 1;
  return *is_day;
}

void Sun::SetIsDay(bool isDay) {
  is_day = isDay;
  Settings::SetInt(kIsDayKey, isDay ? 1 : 0);
}

Ref<Sun> Sun::GetInstance() {
  // Both outcomes are remembered: a found sun in instance, a failed search in none_found. Awake
  // and OnEnable reset the second, so a sun that appears later is found.
  if (!instance && !none_found) {
    instance = FindInScene<Sun>();
    none_found = !instance;
  }
  return instance;
}

void Sun::OnValidate() {
  // Without a curve nothing would ever switch.
  for (AnimationCurve* curve : {&TurningToDayGlowToggleDistribution, &TurningToNightGlowToggleDistribution}) {
    // Evaluated at progress 1 this gives a chance of 2, which no random value between 0 and 1 can
    // reach, so whatever has not switched by then does so at the end of the turn. Up to 0.3 the
    // chance is 0, and at 0.9 it is 0.1 per step.
    if (curve->Keys().empty()) *curve = {{0.3f, 0}, {0.9f, 0.1f}, {1, 2}};
  }
}

void Sun::Awake() {
  none_found = false;
  SetIsDay(Settings::GetInt(kIsDayKey, 1) == 1);
  // The sky, its sun and moon and what it tints by itself keep their own night colours: the scene's light, which
  // darkens what stands in the place, would darken them twice and dim the moon.
  for (const auto* meshes : {&SkyMeshInterfaces, &CloudMeshInterfaces, &MiscMeshInterfaces}) {
    for (const Ref<SvgMeshInterface>& svg : *meshes) {
      svg->RefreshMesh();
      svg->UpdateLightShader(false);
    }
  }
  if (Sky) {
    for (const Ref<SvgMeshInterface>& svg : Sky->GetComponentsInChildren<SvgMeshInterface>(Inactive::Include))
      svg->UpdateLightShader(false);
  }
  ApplyColors(IsDay() ? 0 : 1);
  ComponentContainer::Awake();
}

void Sun::Start() {
  if (!Sky) Log::Error("Sun script is missing it's sky!");
  if (!SunBody) Log::Error("Sun script in missing it's sun body!");
  if (!MoonBody) Log::Error("Sun script is missing it's moon body!");
  // Read before ApplyStarAlpha below, which writes this colour back with a new alpha; otherwise
  // the stars would lose their tint to the default white.
  if (StarMaterial) starMatCurColor = StarMaterial->MainColor();
  if (AmbienceDayNightList.empty()) AmbienceDayNightList = FindAllInScene<AmbienceDayAndNight>();
  for (const Ref<AmbienceDayAndNight>& ambience : AmbienceDayNightList) ambience->Init(IsDay());

  if (const Ref<CelestialBody>& risen = IsDay() ? SunBody : MoonBody) risen->InitAnimation();
  PauseAnimation();
  // At night the sky rests at -180, the angle where a turn to night ends.
  if (!IsDay()) SetSkyAngle(-kHalfTurn);
  ApplyStarAlpha(IsDay() ? 0 : StarTargetAlpha);
  ApplyAuroraAlpha(IsDay() ? 0 : auroraTargetAlpha);
  // A place entered at night shows the aurora without a roll of chance. The flag has to agree with
  // the alpha set above, since the next turn to day fades from auroraTargetAlpha only while it is
  // set.
  shouldShowAurora = !IsDay();
  for (const Ref<ParticleSystem>& particles : NightParticles()) IsDay() ? particles->Stop() : particles->Play();

  LightComponent.isTurnedOn = IsDay();
}

void Sun::StartGlow() {
  SunStateRendererController::TrySetStateGlobal(!IsDay(), 1, TurningToDayGlowToggleDistribution);
}

void Sun::OnEnable() {
  none_found = false;
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  touchParser = GetSafeComponent<TouchInputParser>();
  if (touchParser) Subscribed.To(touchParser->OnRelease, this, &Sun::OnRelease);
}

void Sun::OnRelease(const VTouch& /*touch*/, bool insidetoucharea) {
  if (insidetoucharea) Toggle();
}

void Sun::Toggle(float speedModifyer) {
  // A tap during a turn is ignored, so a turn runs through from its recorded start angle and time.
  if (isRotating) return;
  // Flipped before the rest, because the lines below and GetDayToNightLerp read IsDay as the state
  // being turned to.
  SetIsDay(!IsDay());
  rotationProgress = 0;
  // A modifier of 2 makes the default turn of 3 seconds last 1.5.
  currentRotationTime = RotationTime / speedModifyer;
  // To night the angle runs from 0 to -180, to day from 180 to 0. Since 180 and -180 are the same
  // pose, the sky does not jump between turns and keeps going round in one direction.
  startRotation = IsDay() ? kHalfTurn : 0;
  targetRotation = startRotation - kHalfTurn;
  // Rolled only on the way to night. On the way to day the old answer stands, so an aurora that
  // was shown fades out and one that was not stays at 0.
  if (!IsDay()) shouldShowAurora = Random::Value() < SHOW_AURORA_CHANCE;
  if (const Ref<CelestialBody>& rising = IsDay() ? SunBody : MoonBody) rising->InitAnimation();
  IsDay() ? LightComponent.TurnOn() : LightComponent.TurnOff();
  startTime = Time::Now();
  for (const Ref<AmbienceDayAndNight>& ambience : AmbienceDayNightList)
    ambience->CrossFade(IsDay(), currentRotationTime);
  isRotating = true;
}

void Sun::ManagedUpdate() {
  if (isRotating) Turn();
}

void Sun::Turn() {
  // A turn without duration is finished in its first step instead of dividing by zero.
  rotationProgress = currentRotationTime > 0 ? Clamp01((Time::Now() - startTime) / currentRotationTime) : 1;
  SetSkyAngle(SmoothStep(startRotation, targetRotation, rotationProgress));
  // Runs from 0 to 1 towards night and from 1 to 0 towards day, so the lines below need no case
  // for the direction. A quarter of the way to day it is 0.75.
  const float night = GetDayToNightLerp();
  ApplyColors(night);
  // The star system stands for the whole group: once it plays, the others are not started again on
  // later steps.
  if (!IsDay() && StarParticles && !StarParticles->IsPlaying()) {
    for (const Ref<ParticleSystem>& particles : NightParticles()) particles->Play();
  }
  SunStateRendererController::TrySetStateGlobal(
      !IsDay(), rotationProgress, IsDay() ? TurningToDayGlowToggleDistribution : TurningToNightGlowToggleDistribution);
  ApplyStarAlpha(SmoothStep(0, StarTargetAlpha, night));
  ApplyAuroraAlpha(SmoothStep(0, shouldShowAurora ? auroraTargetAlpha : 0, night));
  if (rotationProgress < 1) return;

  // The particles go only now, at the end of the turn to day, when the star alpha has already
  // reached 0; cleared earlier, they would vanish instead of fading.
  if (IsDay()) {
    for (const Ref<ParticleSystem>& particles : NightParticles()) {
      particles->Stop();
      particles->Clear();
    }
  }
  isRotating = false;
  PauseAnimation();
}

void Sun::PauseAnimation() {
  // IsDay already names the new state, so by day it is the moon that has gone down.
  if (const Ref<CelestialBody>& set = IsDay() ? MoonBody : SunBody) set->PauseAnimation();
}

void Sun::SetSkyAngle(float degrees) {
  if (Sky) Sky->SetLocalEulerAngles(Sky->LocalEulerAngles().WithZ(degrees));
}

// Builds a new list with the stars in front, leaving out a missing star system;
// AdditionalParticleSystems itself is not changed.
List<Ref<ParticleSystem>> Sun::NightParticles() const {
  List<Ref<ParticleSystem>> systems = AdditionalParticleSystems;
  if (StarParticles) systems.Insert(0, StarParticles);
  return systems;
}

// Takes 0 for full day and 1 for full night. Clouds and misc graphics have white as their day
// tint.
void Sun::ApplyColors(float night) {
  const Color sky = Lerp(SkyColorDay, SkyColorNight, night);
  if (SkyGradientMeshFilter) {
    SetSkyColorGradient(sky, Lerp(SkyColorDay2, SkyColorNight2, night));
  } else {
    for (const Ref<SvgMeshInterface>& svg : SkyMeshInterfaces) svg->SetColor(sky);
  }
  for (const Ref<SvgMeshInterface>& svg : CloudMeshInterfaces)
    svg->SetColor(Lerp(Color::White(), CloudColorNight, night));
  for (const Ref<SvgMeshInterface>& svg : MiscMeshInterfaces)
    svg->SetColor(Lerp(Color::White(), MiscColorNight, night));
}

void Sun::SetSkyColorGradient(Color32 lower, Color32 upper) {
  const Ref<Mesh> mesh = SkyGradientMeshFilter->OwnMesh();
  List<Color32> colors;
  // Only vertices below the mesh's own zero height take the lower colour; one at exactly 0 takes
  // the upper. The blend between them comes from interpolation across the triangles.
  for (const Vector3& vertex : mesh->Vertices()) colors.Add(vertex.y < 0 ? lower : upper);
  mesh->SetColors(colors);
}

void Sun::ApplyStarAlpha(float alpha) {
  // Kept without the modifier, so that a change of modifier can be applied again without adding
  // up: an alpha of 0.5 with a modifier of 0.5 shows 0.25, and back at 1 it shows 0.5.
  currentAlphaStars = alpha;
  if (StarMaterial) StarMaterial->SetMainColor(starMatCurColor.WithAlpha(currentAlphaModStars * alpha));
}

void Sun::ApplyAuroraAlpha(float alpha) {
  // At alpha 0 the renderers are switched off altogether. The test uses the alpha before the
  // modifier, so a modifier of 0 alone leaves them on.
  AuroraBorealis::ToggleAuroraRenderers(alpha != 0);
  currentAlphaAurora = alpha;
  AuroraBorealis::SetGlobalAlphaMod(currentAlphaModAurora * alpha);
}

void Sun::SetStarAlphaModAndApply(float alphaMod) {
  currentAlphaModStars = alphaMod;
  ApplyStarAlpha(currentAlphaStars);
}

void Sun::SetAuroraAlphaModAndApply(float alphaMod) {
  currentAlphaModAurora = alphaMod;
  ApplyAuroraAlpha(currentAlphaAurora);
}

KEPT_OBJECT_RECORD_FIELDS(Sun::SerializableSun, SerializableBaseCC, Sun,
                          records::SavedFrom(&_::IsDay, [](const Sun&) { return Sun::IsDay(); }));

}  // namespace kivo
