#include "render/effects/aurora_borealis.h"
#include "render/lighting/light_source_extender.h"
#include "render/lighting/playset_lit_object.h"
#include "render/lighting/scene_lamp.h"
#include "render/lighting/scene_lighting.h"

#include "engine/graphics/mesh_renderer.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step, test::StepSeconds;

TEST(LitObject, AStillObjectKeepsItsLightWhileNoLightHasCome) {
  test::AddCamera();
  test::AddObjects(R"(
- {name: Lighting, SceneLighting: {minLightColor: 202020, maxLightColor: ffffff}}
- {name: Chair, MeshRenderer: {}, PlaysetLitObject: {minimumBrightness: 0.5}}
)");
  ASSERT_FALSE(SceneLighting::OnlyAmbientLighting);
  const Ref<MeshRenderer> chair = ComponentAt<MeshRenderer>("Chair");
  for (int frame = 0; frame < 4; ++frame) {
    Step();
    ASSERT_FALSE(chair->GetPropertyBlock().IsEmpty()) << "frame " << frame;
    const Color light = chair->GetPropertyBlock().GetColor("_GlobalLight");
    EXPECT_GE(std::max({light.r, light.g, light.b}), 0.5f) << "frame " << frame;
  }
}

TEST(LampExtender, ASwitchOffWithoutATurnOnLeavesTheNextTurnOnWhole) {
  test::AddObjects(R"(
- {name: Lighting, SceneLighting: {}}
- name: Lamp
  CollisionArea: {}
  TouchInputParser: {}
  SceneLamp:
    lightSource: {Enabled: true, ToggleTime: 0.5, sceneBrightnessMax: 10}
    Tappable: {Enabled: true, State: On, TouchParser: .}
  LightSourceExtender: {LightSourceExtendee: .}
)");
  Step();
  const Ref<SceneLamp> lamp = ComponentAt<SceneLamp>("Lamp");
  const Ref<LightSourceExtender> extender = ComponentAt<LightSourceExtender>("Lamp");
  extender->TurnOff();
  EXPECT_FALSE(lamp->lightSource.isTurnedOn);
  EXPECT_EQ(lamp->lightSource.sceneBrightnessCurrent, 0);
  extender->TurnOn();
  StepSeconds(0.7f);
  EXPECT_TRUE(lamp->lightSource.isTurnedOn) << "the lamp is lit, not left dark by an old cancel";
  EXPECT_FLOAT_EQ(lamp->lightSource.sceneBrightnessCurrent, 10);

  extender->TurnOn();
  Step(3);
  extender->TurnOff();
  StepSeconds(0.7f);
  EXPECT_FALSE(lamp->lightSource.isTurnedOn) << "a switch-off during a turn-on ends it";
  EXPECT_EQ(lamp->lightSource.sceneBrightnessCurrent, 0);
}

TEST(Aurora, DisablingOneLeavesTheOthersToBeShownAndHidden) {
  test::AddObjects(R"(
- {name: North, AuroraBorealis: {edgesHorizontal: [{Color: 80ff80}, {PositionYMesh: 1, Color: 80ffff}]}}
- {name: South, AuroraBorealis: {edgesHorizontal: [{Color: 80ff80}, {PositionYMesh: 1, Color: 80ffff}]}}
)");
  Step();
  ObjectAt("North")->SetActive(false);
  AuroraBorealis::ToggleAuroraRenderers(false);
  EXPECT_FALSE(ComponentAt<MeshRenderer>("South")->IsEnabled());
  AuroraBorealis::ToggleAuroraRenderers(true);
  EXPECT_TRUE(ComponentAt<MeshRenderer>("South")->IsEnabled());
  ObjectAt("North")->SetActive(true);
  AuroraBorealis::ToggleAuroraRenderers(false);
  EXPECT_FALSE(ComponentAt<MeshRenderer>("North")->IsEnabled());
  EXPECT_FALSE(ComponentAt<MeshRenderer>("South")->IsEnabled());
}

}  // namespace
}  // namespace kivo
