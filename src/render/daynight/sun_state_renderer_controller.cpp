/*
 * Switches graphics between their day and night look, driven by the sun. TrySetStateGlobal goes
 * over the enabled controllers at each step of a turn and marks blending ones always, others by
 * chance, so that they switch at scattered moments. A marked controller acts in its own Update,
 * once the animations it waits for have come to rest. The turn's progress is shared by all
 * controllers, while the mark and the wanted visibility belong to each.
 */
#include "render/daynight/sun_state_renderer_controller.h"

#include "engine/data/register.h"
#include "engine/graphics/shader.h"
#include "engine/math/random.h"
#include "render/animation/mesh_animator.h"
#include "render/daynight/sun.h"

namespace kivo {
namespace {

List<Ref<SvgMeshInterface>> InterfacesOf(const List<Ref<GameObject>>& objects) {
  List<Ref<SvgMeshInterface>> interfaces;
  for (const Ref<GameObject>& object : objects) interfaces.Add(object->GetComponent<SvgMeshInterface>());
  return interfaces;
}

}  // namespace

REGISTER_COMPONENT(SunStateRendererController, Behaviour, state, glowInTheDarkSetting, svgTransforms,
                   svgTransformsToSetOppositeState, animatorsToWaitFor, lerpColorDay, lerpColorNight, useColorModifier,
                   colorModifier);

void SunStateRendererController::OnValidate() {
  if (svgTransforms.empty() && GetComponent<SvgMeshInterface>()) svgTransforms.Add(GetObject());
}

void SunStateRendererController::Awake() {
  componentContainer = GetComponent<ComponentContainer>();
  svgMeshInterfaces = InterfacesOf(svgTransforms);
  svgMeshInterfacesOpposite = InterfacesOf(svgTransformsToSetOppositeState);
  // The lists above are filled first, because this return and the one below leave the method
  // early.
  if (!useColorModifier) return;
  const Ref<IShaderPropertySource> skewable = GetComponent<IShaderPropertySource>();
  if (!skewable) return Log::Error("You need a skewable to change color");
  skewable->SetColorModification(colorModifier);
}

void SunStateRendererController::OnEnable() { Subscribed.Join(allSunStateRendererControllers, this); }

void SunStateRendererController::Start() {
  // Applied at once on entering a scene, without waiting for animators as Update does.
  PrepareSetState(!Sun::IsDay());
  SetState();
}

void SunStateRendererController::TrySetStateGlobal(bool isTurningToNight, float rotationProgress,
                                                   const AnimationCurve& distribution) {
  sunRotationProgress = rotationProgress;
  // Shaders get 0 for day and 1 for night whichever way the turn goes: a quarter of the way to day
  // is 0.75.
  Shader::Globals().SetFloat("_GlobalDayNight", isTurningToNight ? rotationProgress : 1 - rotationProgress);
  // A chance for this step alone, not for the whole turn. A controller that has already switched
  // can be drawn again and is then prepared with the same answer.
  const float chance = distribution.Evaluate(rotationProgress);
  for (const Ref<SunStateRendererController>& controller : allSunStateRendererControllers) {
    if (controller->state == RendererState::LerpBetweenDayNight || Random::Value() < chance)
      controller->PrepareSetState(isTurningToNight);
  }
}

void SunStateRendererController::PrepareSetState(bool isTurningToNight) {
  shouldSetState = true;
  // For a turn to night, EnabledNightOnly gives true and EnabledDayOnly false; for a turn to day
  // it is the reverse.
  shouldSetEnabled = state == (isTurningToNight ? RendererState::EnabledNightOnly : RendererState::EnabledDayOnly);
}

void SunStateRendererController::Update() {
  const auto is_busy = [](const Ref<MeshAnimator>& animator) {
    // An animator that still counts as playing but stands on its last frame does not hold the
    // switch back.
    return animator->IsPlaying && animator->CurrentFrame != animator->LastFrame();
  };
  if (shouldSetState && std::ranges::none_of(animatorsToWaitFor, is_busy)) SetState();
}

void SunStateRendererController::SetState() {
  const bool blends = state == RendererState::LerpBetweenDayNight;
  // The sun changes its state at the start of a turn, so IsDay names the colour being blended to.
  // At progress 0.25 towards night the result is a quarter of the way from lerpColorDay to
  // lerpColorNight, and the opposite list is three quarters of the way.
  const Color to = Sun::IsDay() ? lerpColorDay : lerpColorNight;
  const Color from = Sun::IsDay() ? lerpColorNight : lerpColorDay;
  for (const Ref<SvgMeshInterface>& svg : svgMeshInterfaces) {
    blends ? svg->SetColor(Lerp(from, to, sunRotationProgress)) : svg->SetVisible(shouldSetEnabled);
  }
  for (const Ref<SvgMeshInterface>& svg : svgMeshInterfacesOpposite) {
    blends ? svg->SetColor(Lerp(to, from, sunRotationProgress)) : svg->SetVisible(!shouldSetEnabled);
  }
  for (const Ref<MeshAnimator>& animator : animatorsToWaitFor) {
    shouldSetEnabled ? animator->Play(animator->CurrentFrame) : animator->Stop(animator->CurrentFrame);
  }
  if (componentContainer) componentContainer->DepthSorting.CalculateBaseThickness();
  // The mark stays set during a blend, so Update comes back until progress reaches 1; only then
  // does the glow change. Graphics that are shown or hidden pass straight through.
  if (blends && sunRotationProgress < 1) return;
  ApplyGlow();
  shouldSetState = false;
}

void SunStateRendererController::ApplyGlow() {
  if (svgMeshInterfaces.empty()) return;
  bool glows = false;
  switch (glowInTheDarkSetting) {
    // None leaves the light shader as it is, while Never goes on and sets the graphics to take the
    // scene's light.
    case GlowInTheDarkSetting::None: return;
    case GlowInTheDarkSetting::Never: break;
    case GlowInTheDarkSetting::GlowDuringNight: glows = !Sun::IsDay(); break;
    case GlowInTheDarkSetting::GlowDuringDay: glows = Sun::IsDay(); break;
    case GlowInTheDarkSetting::Always: glows = true; break;
    default: Raise("invalid value of glowInTheDarkSetting: {}", static_cast<int>(glowInTheDarkSetting));
  }
  // The argument says whether the scene's light applies, so what glows gets false. The opposite
  // graphics are left alone.
  for (const Ref<SvgMeshInterface>& svg : svgMeshInterfaces) svg->UpdateLightShader(!glows);
}

}  // namespace kivo
