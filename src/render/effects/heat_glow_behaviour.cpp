/*
 * Fades a list of graphics with an item's switch and makes them pulse in size. Awake sees that
 * each graphic glows in the dark, and Update polls the switch, restarts the fade when it changes,
 * and writes alpha and scale each frame.
 */
#include "render/effects/heat_glow_behaviour.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "render/effects/glow_in_the_dark.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

REGISTER_STRUCT(HeatGlowBehaviour::GlowObject, SVGMeshInterface, ShouldChangeScale);
REGISTER_COMPONENT(HeatGlowBehaviour, Behaviour, tappable, glows, alphaSpeed, scaleSpeed, minMaxScale);

bool HeatGlowBehaviour::IsOn() const { return tappable->Tappable.IsOn(); }

void HeatGlowBehaviour::Awake() {
  for (const GlowObject& glow : glows) {
    const Ref<GameObject> object = glow.SVGMeshInterface->GetObject();
    const auto covers = [&](const Ref<GlowInTheDark>& other) {
      return other->applyToAllChildSVGs || other->GetObject() == object;
    };
    // A parent's GlowInTheDark counts if it reaches its children's graphics; one on the object
    // itself counts either way.
    if (std::ranges::none_of(object->GetComponentsInParent<GlowInTheDark>(), covers))
      object->AddComponent<GlowInTheDark>();
  }
}

void HeatGlowBehaviour::Start() { was_on_ = IsOn(); }

void HeatGlowBehaviour::Update() {
  if (std::exchange(was_on_, IsOn()) != IsOn()) {
    targetAlpha = IsOn() ? 1 : 0;
    timeAtSetState = Time::Now();
    // Starting from the alpha reached keeps a switch in mid-fade from making the glow jump.
    startAlpha = currentAlpha;
  }
  currentAlpha = Lerp(startAlpha, targetAlpha, (Time::Now() - timeAtSetState) * alphaSpeed);
  // Abs makes two pulses of each sine wave, so a scaleSpeed of 2 gives one about every 1.57
  // seconds. The factor of alpha lets the pulse die away with the glow.
  const float pulse = Abs(std::sin(Time::Now() * scaleSpeed)) * currentAlpha;
  const float scale = Lerp(minMaxScale.GetMin(), minMaxScale.GetMax(), pulse);
  for (const GlowObject& glow : glows) {
    glow.SVGMeshInterface->SetAlpha(currentAlpha);
    const Ref<GameObject> object = glow.SVGMeshInterface->GetObject();
    if (glow.ShouldChangeScale) object->SetLocalScale({scale, scale, object->LocalScale().z});
  }
}

}  // namespace kivo
