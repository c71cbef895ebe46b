/*
 * Builds small scenes from text, steps them frame by frame and checks the light that reaches
 * lamps, lit objects, animated glows and aurora meshes. Lamps feed the global level of
 * `SceneLighting`, a lit object mixes that global colour with the tint of lamps in reach, and the
 * result is read back from `_GlobalLight` in its renderer's property block. Several expectations
 * share one sum: the level is lit brightness over total brightness, and a lamp adds its colour
 * times (1 - distance squared / range squared) times (1 - level). Light is written during a step,
 * so a scene change needs a step before `_GlobalLight` is read.
 */
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "render/effects/aurora_borealis.h"
#include "render/lighting/animation_light_syncer.h"
#include "render/lighting/light_source_extender.h"
#include "render/lighting/min_brightness_controller.h"
#include "render/lighting/playset_lit_object.h"
#include "render/lighting/scene_lamp.h"
#include "render/lighting/scene_lighting.h"

#include "engine/data/register.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/property_block.h"
#include "engine/graphics/sprite_renderer.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step, test::StepSeconds;

// The scene holds no lamp and nothing moves, so no change prompts the object to work out its
// light. It must still have a light in its property block from the first frame on, and keep it
// while at rest.
TEST(LitObject, AStillObjectKeepsItsLightWhileNoLightHasCome) {
  test::AddCamera();
  test::AddObjects(R"(
- {name: Lighting, SceneLighting: {minLightColor: 202020, maxLightColor: ffffff}}
- {name: Chair, MeshRenderer: {}, PlaysetLitObject: {minimumBrightness: 0.5}}
)");
  // The flag is static and shared by the whole program, so the test stops here if ambient-only
  // lighting is on, as the checks below are about the other mode.
  ASSERT_FALSE(SceneLighting::OnlyAmbientLighting);
  const Ref<MeshRenderer> chair = ComponentAt<MeshRenderer>("Chair");
  for (int frame = 0; frame < 4; ++frame) {
    Step();
    ASSERT_FALSE(chair->GetPropertyBlock().IsEmpty()) << "frame " << frame;
    const Color light = chair->GetPropertyBlock().GetColor("_GlobalLight");
    // The floor holds for the brightest channel, not for all three, because a minimum brightness
    // scales the colour as a whole and keeps its hue.
    EXPECT_GE(std::max({light.r, light.g, light.b}), 0.5f) << "frame " << frame;
  }
}

// A switch-off with no turn-on under way has nothing to cancel. If it left a cancel pending, the
// next turn-on would be swallowed and the lamp would stay dark.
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
  // No step lies between the call and these checks: switching off through the extender reaches the
  // lamp at once.
  EXPECT_FALSE(lamp->lightSource.isTurnedOn);
  EXPECT_EQ(lamp->lightSource.sceneBrightnessCurrent, 0);
  extender->TurnOn();
  // 0.7 seconds outlasts the `ToggleTime` of 0.5, so the checks see the finished turn-on, with the
  // brightness at `sceneBrightnessMax`.
  StepSeconds(0.7f);
  EXPECT_TRUE(lamp->lightSource.isTurnedOn) << "the lamp is lit, not left dark by an old cancel";
  EXPECT_FLOAT_EQ(lamp->lightSource.sceneBrightnessCurrent, 10);

  extender->TurnOn();
  // Three steps are far shorter than the `ToggleTime`, so the switch-off arrives while the turn-on
  // is still running. Waiting 0.7 seconds afterwards would expose a turn-on that went on
  // regardless.
  Step(3);
  extender->TurnOff();
  StepSeconds(0.7f);
  EXPECT_FALSE(lamp->lightSource.isTurnedOn) << "a switch-off during a turn-on ends it";
  EXPECT_EQ(lamp->lightSource.sceneBrightnessCurrent, 0);
}

// The ribbon has two vertices a row and one row per horizontal edge, so three edges give 6
// vertices. Two quads lie between the rows, which makes 4 triangles or 12 indices. The three
// objects cover several edges, a single one and none.
TEST(Aurora, BuildsItsRibbonRowByRowWithTheEdgesColours) {
  test::AddObjects(R"(
- name: Three
  AuroraBorealis:
    alphaMod: 0.5
    size: [2, 3]
    edgesHorizontal: [{Color: 80ff80c8}, {PositionYMesh: 0.5, Color: 80ffffc9}, {PositionYMesh: 1, Color: 80ffff00}]
- {name: One, AuroraBorealis: {edgesHorizontal: [{Color: 80ff80ff}]}}
- {name: Bare, AuroraBorealis: {}}
)");
  Step();
  const Ref<Mesh> three = ComponentAt<MeshFilter>("Three")->SharedMesh;
  ASSERT_TRUE(three);
  // One segment of three edges.
  EXPECT_EQ(three->VertexCount(), AuroraBorealis::VERTICES_PER_SEGMENT);
  EXPECT_EQ(three->VertexCount(), ComponentAt<AuroraBorealis>("Three")->GetVertexCountTotal());
  // Rows are numbered in pairs: 0 and 1, 2 and 3, 4 and 5. The first six indices fill the quad
  // between rows one and two, and the other six repeat them shifted by 2.
  EXPECT_EQ(three->Triangles(), (List<int>{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}));
  EXPECT_EQ(three->Triangles().Count(), AuroraBorealis::TRI_POINTS_PER_SEGMENT);
  EXPECT_EQ(three->Vertices()[3], Vector3(2, -4.5f, 0)) << "the second column of the middle row, half way down";
  EXPECT_EQ(three->Vertices()[5], Vector3(2, -9, 0));
  // The last two hex digits of an edge's colour are its alpha: c8 is 200 and c9 is 201. With
  // `alphaMod` 0.5 they become 100 and 100.5, and both end as 100 because the fraction is dropped.
  EXPECT_EQ(three->Colors()[0].a, 100) << "200 halved";
  EXPECT_EQ(three->Colors()[3].a, 100) << "201 halved, truncated";
  EXPECT_EQ(three->Colors()[3].g, 255);

  const Ref<Mesh> one = ComponentAt<MeshFilter>("One")->SharedMesh;
  ASSERT_TRUE(one);
  EXPECT_EQ(one->VertexCount(), 2);
  EXPECT_TRUE(one->Triangles().empty()) << "a single edge has no rows between edges";
  EXPECT_FALSE(ComponentAt<MeshFilter>("Bare")->SharedMesh) << "no edges, no mesh";
}

// The toggle is static and reaches the auroras that are active at the time of the call. An aurora
// must leave that group alone when it is disabled, without taking the others with it, and join it
// again when enabled.
TEST(Aurora, DisablingOneLeavesTheOthersToBeShownAndHidden) {
  test::AddObjects(R"(
- {name: North, AuroraBorealis: {edgesHorizontal: [{Color: 80ff80}, {PositionYMesh: 1, Color: 80ffff}]}}
- {name: South, AuroraBorealis: {edgesHorizontal: [{Color: 80ff80}, {PositionYMesh: 1, Color: 80ffff}]}}
)");
  Step();
  ObjectAt("North")->SetActive(false);
  AuroraBorealis::ToggleAuroraRenderers(false);
  EXPECT_FALSE(ComponentAt<MeshRenderer>("South")->IsEnabled());
  // `IsEnabled` is the renderer's own flag, which stays set although its object is inactive. That
  // is how the test tells an aurora that was skipped from one that was hidden.
  EXPECT_TRUE(ComponentAt<MeshRenderer>("North")->IsEnabled()) << "a hidden aurora is left alone";
  AuroraBorealis::ToggleAuroraRenderers(true);
  EXPECT_TRUE(ComponentAt<MeshRenderer>("South")->IsEnabled());
  // North's renderer was enabled throughout, so the next toggle can only hide it if reactivation
  // has put it back within the toggle's reach.
  ObjectAt("North")->SetActive(true);
  AuroraBorealis::ToggleAuroraRenderers(false);
  EXPECT_FALSE(ComponentAt<MeshRenderer>("North")->IsEnabled());
  EXPECT_FALSE(ComponentAt<MeshRenderer>("South")->IsEnabled());
}

}  // namespace
}  // namespace kivo

namespace kivo {

/// In the logic of each frame, asks one lit thing for its light, as the globe's skewed things do; then turns a lamp
/// on when told.
class LightAsker : public Behaviour {
 public:
  Ref<PlaysetLitObject> Asked;
  Ref<SceneLamp> Switched;
  // Set from test code and good for one frame: `Update` clears it as it reads it.
  bool TurnOn = false;

 protected:
  // The order matters. Asking first makes the lighting answer while the lamp is still off, and
  // only then does the lamp come on, so whatever was worked out for the question is out of date
  // within the same frame.
  void Update() override {
    PropertyBlock block;
    Asked->ApplyShaderPropertiesToPropertyBlock(block);
    if (std::exchange(TurnOn, false)) Switched->lightSource.TurnOnOffInstantly(true);
  }
};

// `Asked` and `Switched` are listed so that scene text can fill them with paths such as `/Probe`.
// `TurnOn` is left out, as tests set it directly.
REGISTER_COMPONENT(LightAsker, Behaviour, Asked, Switched);

namespace {

// Alpha is not compared. The tolerance leaves room for rounding in the interpolated colours.
void ExpectColor(Color actual, Color expected, std::string_view what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4) << what;
}

// Gives the light as the renderer last received it, so a change shows here only once a step has
// written it.
Color LightOf(std::string_view name) {
  return test::ComponentAt<MeshRenderer>(name)->GetPropertyBlock().GetColor("_GlobalLight");
}

/// A lamp of its own colour, on or off, that reaches `range` squared.
std::string Lamp(std::string_view name, Vector2 at, std::string_view light, bool on) {
  // `light` lands inside the braces of `lightSource`, so callers can pass several fields separated
  // by commas. The text starts at column zero and ends with a line break, which lets entries be
  // joined with `+`. Doubled braces come out as single ones.
  return fmt::format(
      "- name: {}\n  at: [{}, {}]\n  CollisionArea: {{}}\n  TouchInputParser: {{}}\n  SceneLamp:\n"
      "    lightSource: {{Enabled: true, {}}}\n    Tappable: {{Enabled: true, State: {}, TouchParser: .}}\n",
      name, at.x, at.y, light, on ? "On" : "Off");
}

// Colours are spread evenly over the frames: with 5 frames and 3 colours, frame f sits at f / 4 *
// 2 in the list. Frame 1 gives 0.5, halfway from red to green, and frame 3 gives 1.5, halfway from
// green to blue.
TEST(AnimationLight, TheColourFollowsTheAnimationAndPastItsEndShowsTheFirst) {
  test::AddObjects(R"(
- name: Ball
  EffectObject: {LightComponent: {Enabled: true, RasterLight: ./Glow}}
  MeshAnimator: {}
  AnimationLightSyncer: {animator: ., colors: [ff0000, 00ff00, 0000ff]}
  children:
    - {name: Glow, SpriteRenderer: {Color: [1, 1, 1, 0.5]}}
)");
  const Ref<MeshAnimator> animator = ComponentAt<MeshAnimator>("Ball");
  const Ref<MeshAnimationAsset> spin = MakeAsset<MeshAnimationAsset>();
  spin->FPS = 12;
  for (int frame = 0; frame < 5; ++frame) spin->frameReferences.Add(SVGMeshResource::Reference::Named("food/apple"));
  animator->SetAnimation(spin);
  animator->SetLoop(-1);
  ASSERT_EQ(animator->LastFrame(), 4);
  const LightSource& light = ComponentAt<EffectObject>("Ball")->LightComponent;
  const Ref<SpriteRenderer> glow = ComponentAt<SpriteRenderer>("Ball/Glow");
  struct Case {
    int frame;
    Color color;
  };
  // A loop played backwards counts from 5 to 9.
  for (const Case& c : {Case{0, {1, 0, 0}}, Case{1, {0.5f, 0.5f, 0}}, Case{2, {0, 1, 0}}, Case{3, {0, 0.5f, 0.5f}},
                        Case{4, {0, 0, 1}}, Case{7, {1, 0, 0}}}) {
    // The frame is set by hand and the animator is not playing, so the step only lets the syncer
    // copy the colour. Frame 7 lies past the last frame, 4, and falls back to red.
    animator->CurrentFrame = c.frame;
    Step();
    ExpectColor(light.lightColor, c.color, fmt::format("light at frame {}", c.frame));
    ExpectColor(glow->Color, c.color, fmt::format("glow at frame {}", c.frame));
    EXPECT_EQ(glow->Color.a, 0.5f) << "the glow keeps its own alpha";
  }

  // With one frame the last frame is 0, so a position taken as frame / last frame would divide by
  // zero. This case pins the first colour instead.
  spin->frameReferences.resize(1);
  ASSERT_EQ(animator->LastFrame(), 0);
  animator->CurrentFrame = 0;
  Step();
  ExpectColor(light.lightColor, {1, 0, 0}, "a single frame shows the first colour");
}

// Near is at distance 1 with a squared range of 4, which leaves 1 - 1/4 = 0.75 of the tint. Far
// has a squared distance of 9, over the range. Spare counts towards the total brightness, but its
// range of 0 tints nothing.
TEST(SceneLight, TheLevelIsTheShareOfLampsLitAndNearOnesTintWhatTheyReach) {
  test::AddCamera();
  test::AddObjects("- {name: Lighting, SceneLighting: {minLightColor: 000000, maxLightColor: ffffff}}\n" +
                   Lamp("Lamp", {0, 0}, "lightColor: ff0000, lightRangeSquared: 4", true) +
                   Lamp("Spare", {30, 0}, "lightRangeSquared: 0", false) +
                   "- {name: Near, at: [1, 0], MeshRenderer: {}, PlaysetLitObject: {}}\n"
                   "- {name: Far, at: [3, 0], MeshRenderer: {}, PlaysetLitObject: {}}\n");
  Step();
  EXPECT_FLOAT_EQ(SceneLighting::instance->globalLightLevel, 0.5f) << "one of two lamps of 20 each";
  ExpectColor(SceneLighting::instance->globalLightColor, {0.5f, 0.5f, 0.5f}, "halfway between the scene's colours");
  // Three quarters of the way in, at half darkness.
  ExpectColor(LightOf("Near"), {0.5f + 0.75f * 0.5f, 0.5f, 0.5f}, "near");
  ExpectColor(LightOf("Far"), {0.5f, 0.5f, 0.5f}, "beyond the reach");
  // There is no step before the next check: the total drops from 40 to 20 as soon as the lamp is
  // disabled, and the level becomes 20 / 20.
  ObjectAt("Spare")->SetActive(false);
  EXPECT_FLOAT_EQ(SceneLighting::instance->globalLightLevel, 1) << "the lamp switched off counts no more at once";

  EXPECT_NEAR(SceneLighting::CalcAdditiveLightingWithDiminishingReturns(0, 70), 0, 1e-6);
  // A plain share would be 20 / 70, about 0.286. The higher result shows that the first lights
  // count for more, and a sum over the limit, as 80 of 70, is held at 1.
  EXPECT_NEAR(SceneLighting::CalcAdditiveLightingWithDiminishingReturns(20, 70), 0.379f, 1e-3);
  EXPECT_EQ(SceneLighting::CalcAdditiveLightingWithDiminishingReturns(80, 70), 1);
  // The brightest channel, 0.2, is raised to 0.6 and the others grow by the same factor of 3,
  // which keeps the hue.
  ExpectColor(PlaysetLitObject::SetMinBrightness({0.2f, 0.1f, 0.1f}, 0.6f), {0.6f, 0.3f, 0.3f}, "raised");
}

// The leg stands at 1.5 in the world, where its own squared distance of 2.25 would give a share of
// 0.4375 and a red of about 0.72. Matching the toy's 0.875 shows that it takes the light worked
// out for the whole.
TEST(SceneLight, APartTakesTheLightOfItsWholeThingInTheSameFrame) {
  test::AddCamera();
  test::AddObjects("- {name: Lighting, SceneLighting: {minLightColor: 000000, maxLightColor: ffffff}}\n" +
                   Lamp("Lamp", {0, 0}, "lightColor: ff0000, lightRangeSquared: 4", true) +
                   Lamp("Spare", {30, 0}, "lightRangeSquared: 0", false) +
                   "- name: Toy\n  at: [1, 0]\n  CollisionArea: {}\n"
                   "  ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}\n"
                   "  MeshRenderer: {}\n  PlaysetLitObject: {}\n"
                   "  children:\n"
                   "  - {name: Leg, at: [0.5, 0], ComponentContainer: {}, MeshRenderer: {}, PlaysetLitObject: {}}\n");
  Step();
  // Three quarters of the way in, at half darkness; the leg alone would be less than half way in.
  ExpectColor(LightOf("Toy"), {0.875f, 0.5f, 0.5f}, "the thing");
  ExpectColor(LightOf("Toy/Leg"), {0.875f, 0.5f, 0.5f}, "its part");
  // At -0.5 the toy's red is 0.5 + 0.5 * 0.9375 = 0.96875, while the leg, right on the lamp, would
  // get 1 by itself. A single step after the move catches a part that lags one frame behind.
  for (const float x : {-0.5f, 1.0f}) {
    test::ObjectAt("Toy")->SetPosition({x, 0, 0});
    Step();
    const Color expected(0.5f + 0.5f * (1 - x * x / 4), 0.5f, 0.5f);
    ExpectColor(LightOf("Toy"), expected, fmt::format("the thing at {}", x));
    ExpectColor(LightOf("Toy/Leg"), expected, fmt::format("its part at {}, in the same frame", x));
  }
}

// Aside has a squared distance of 41, well within the range of 100, so nothing but the cone can
// keep the lamp's blue from it.
TEST(SceneLight, AConeLightsOnlyAlongItsAxis) {
  test::AddCamera();
  test::AddObjects("- {name: Lighting, SceneLighting: {minLightColor: 000000, maxLightColor: ffffff}}\n" +
                   Lamp("Spotlight", {0, 0}, "lightCone: true, lightColor: 0000ff, lightRangeSquared: 100", true) +
                   Lamp("Spare", {30, 0}, "sceneBrightnessMax: 1000, lightRangeSquared: 0", false) +
                   "- {name: Above, at: [0, 5], MeshRenderer: {}, PlaysetLitObject: {}}\n"
                   "- {name: Aside, at: [5, 4], MeshRenderer: {}, PlaysetLitObject: {}}\n");
  Step();
  const float level = SceneLighting::instance->globalLightLevel;
  // Spare is off but weighs 1000 in the total, so the level is 20 / 1020, about 0.02. The tint is
  // scaled by the darkness that remains, and a bright scene would hide the difference between the
  // two objects.
  ASSERT_LT(level, 0.1f);
  EXPECT_NEAR(LightOf("Above").b, level + (1 - 25.0f / 100) * (1 - level), 1e-3) << "straight up its axis";
  EXPECT_NEAR(LightOf("Aside").b, level, 1e-3) << "51 degrees off its axis, outside a cone of 0.25";
}

// Chair never moves, so only the change of the lamp can prompt new light for it. The lighting has
// already been asked in that frame, by way of Probe, and must not keep the answer it gave then.
TEST(SceneLight, ALampTurnedOnAfterALightWasAskedForLightsWhatRestsInTheSameFrame) {
  test::AddCamera();
  test::AddObjects("- {name: Lighting, SceneLighting: {minLightColor: 000000, maxLightColor: ffffff}}\n" +
                   Lamp("Lamp", {0, 0}, "lightColor: ff0000, lightRangeSquared: 4", false) +
                   Lamp("Spare", {30, 0}, "lightRangeSquared: 0", false) +
                   "- {name: Chair, at: [1, 0], MeshRenderer: {}, PlaysetLitObject: {}}\n"
                   "- {name: Probe, at: [8, 0], MeshRenderer: {}, PlaysetLitObject: {}}\n"
                   "- {name: Asker, LightAsker: {Asked: /Probe, Switched: /Lamp}}\n");
  // These steps let Chair settle, so that the frame under test starts with an object at rest.
  Step(3);
  ExpectColor(LightOf("Chair"), {0, 0, 0}, "dark while both lamps are off");
  test::ComponentAt<LightAsker>("Asker")->TurnOn = true;
  Step();
  // Three quarters of the way in, at half darkness.
  ExpectColor(LightOf("Chair"), {0.875f, 0.5f, 0.5f}, "lit by the lamp in the frame it came on");
  ExpectColor(LightOf("Probe"), {0.5f, 0.5f, 0.5f}, "out of its reach");
}

// Guards against judging by the lights alone: they end as they began, but the object's colour was
// worked out in between, under other lights.
TEST(SceneLight, ALampTurnedOnAndOffAgainWhileTheThingMovedLeavesItsLightAsItWas) {
  test::AddCamera();
  test::AddObjects("- {name: Lighting, SceneLighting: {minLightColor: 000000, maxLightColor: ffffff}}\n" +
                   Lamp("Lamp", {0, 0}, "lightColor: ff0000, lightRangeSquared: 4", false) +
                   Lamp("Spare", {30, 0}, "lightRangeSquared: 0", false) +
                   "- {name: Chair, at: [1, 0], MeshRenderer: {}, PlaysetLitObject: {}}\n");
  const Ref<SceneLamp> lamp = test::ComponentAt<SceneLamp>("Lamp");
  Step(3);
  ExpectColor(LightOf("Chair"), {0, 0, 0}, "dark while both lamps are off");
  // Its colour is worked out anew for the move, under the lamp that has just come on.
  lamp->lightSource.TurnOnOffInstantly(true);
  // The new place is as far from the lamp as the old one, so the expected red is again 0.5 + 0.75
  // * 0.5.
  test::ObjectAt("Chair")->SetPosition({-1, 0, 0});
  Step();
  ExpectColor(LightOf("Chair"), {0.875f, 0.5f, 0.5f}, "lit by the lamp beside it");
  // The lights are as they were before the move, and so must its light be.
  lamp->lightSource.TurnOnOffInstantly(false);
  // Chair rests in this step. Comparing the lights with those from before the move would find no
  // change and leave it red.
  Step();
  ExpectColor(LightOf("Chair"), {0, 0, 0}, "dark again once the lamp is off");
}

// The controller sits on an object of its own and lights another, the wall, according to its list
// of switches. The scene's darkest colour, 202020, is about 0.125 a channel, which stays under the
// 0.2 checked while the switch is off.
TEST(LitObject, AWallBrightensAsSoonAsItsSwitchTurnsOn) {
  test::AddCamera();
  // A lamp that is off makes it night.
  test::AddObjects("- {name: Lighting, SceneLighting: {minLightColor: 202020, maxLightColor: ffffff}}\n" +
                   Lamp("Spare", {30, 0}, "lightRangeSquared: 0", false) + R"(
- {name: Switch, CollisionArea: {}, TouchInputParser: {}, SceneObject: {Tappable: {Enabled: true, State: Off, TouchParser: .}}}
- {name: Wall, MeshRenderer: {}, SvgMeshInterface: {}, ComponentContainer: {}}
- {name: Walls, MinBrightnessController: {lightSwitches: [{LightObject: /Switch}], LitUpObject: /Wall, lightLevelForOneLight: 0.6, maxLightLevel: 0.9}}
)");
  const Ref<MeshRenderer> wall = test::ComponentAt<MeshRenderer>("Wall");
  // Takes the brightest channel, the one that a minimum brightness is measured by.
  const auto brightest = [&] {
    const Color light = wall->GetPropertyBlock().GetColor("_GlobalLight");
    return std::max({light.r, light.g, light.b});
  };
  Step(3);
  EXPECT_LT(brightest(), 0.2f) << "dark while the switch is off";
  test::ComponentAt<SceneObject>("Switch")->Tappable.TurnOn();
  Step();
  // With its only switch on, the wall gets `maxLightLevel`, 0.9, and not the 0.6 of
  // `lightLevelForOneLight`.
  EXPECT_NEAR(brightest(), 0.9f, 1e-4) << "lit by its one switch in the next frame";
}

}  // namespace
}  // namespace kivo
