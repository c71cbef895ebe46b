/*
 * Sets a graphic's opacity each frame from how far day has turned to night.
 */
#include "render/daynight/fade_on_sun_switch_state.h"

#include "engine/data/register.h"
#include "render/daynight/sun.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

REGISTER_COMPONENT(FadeOnSunSwitchState, Behaviour, showAtNight, svg, targetOpacity);

void FadeOnSunSwitchState::Start() {
  if (!svg) svg = GetComponent<SvgMeshInterface>();
  svg->UpdateTransparencyShader(true);
}

void FadeOnSunSwitchState::Update() {
  const float night = Sun::GetInstance()->GetDayToNightLerp();
  // At a night value of 0.25 and a target of 0.8, a night graphic gets 0.2 and a day graphic 0.6.
  svg->SetAlpha(targetOpacity * (showAtNight ? night : 1 - night));
}

}  // namespace kivo
