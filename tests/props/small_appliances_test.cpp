/*
 * Builds small scenes from text and checks how three props react: a slime that changes shape with
 * its holder, a shredder that picks its particles by what is thrown in, and a button that controls
 * a tree and its lights. Each test adds a camera and its objects, runs two frames, then calls the
 * component's handlers directly and reads the result from the scene objects. The calls within a
 * test build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include "characters/spots/mask_spot.h"
#include "core/containers/container.h"
#include "engine/particles/particle_system.h"
#include "interactions/tappables/effect_object.h"
#include "props/machines/appliances/paper_shredder.h"
#include "props/machines/appliances/slime_item.h"
#include "props/machines/appliances/xmas_tree_button.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step;

// Each shape pairs one graphics child with one collision area, and the live area takes over the
// rectangle of the current shape. The three rectangles differ in size, so a width or height is
// enough to tell which one was taken.
TEST(SlimeItem, TakesTheLookAndTheSizeOfWhereItIs) {
  test::AddCamera();
  test::AddObjects(R"(
- name: Slime
  CollisionArea#normal: {BoxTestRect: [0, 0, 1, 0.5]}
  CollisionArea#contained: {BoxTestRect: [0, 0.1, 0.6, 0.3]}
  CollisionArea#smear: {BoxTestRect: [0, 0.5, 1.2, 0.8]}
  CollisionArea#live: {}
  TouchInputParser: {}
  SlimeItem:
    initializeWithShape: Contained
    normalGraphics: ./Normal
    containedGraphics: ./Contained
    smearedOnFaceGraphics: ./Smear
    normalArea: ".#normal"
    containedArea: ".#contained"
    smearedOnFaceArea: ".#smear"
    dynamicallySetArea: ".#live"
    DepthSorting: {SortingType: Base, SortArea: ".#normal"}
    WorldCollisionDetector: {GroundCollisionBox: ".#normal"}
    ScaleComponent: {ScaleTransform: ./Scale}
  children: [{name: Scale}, {name: Normal}, {name: Contained}, {name: Smear}]
- {name: Bowl, Container: {}, AcceptableTagsBehaviour: {AcceptableTags: [Slime], Owner: .}}
- {name: Jar, Container: {}}
- {name: Face, CollisionArea: {}, MaskSpot: {MaskArea: .}}
)");
  Step(2);
  const Ref<SlimeItem> slime = ComponentAt<SlimeItem>("Slime");
  const auto live = [&] { return slime->dynamicallySetArea->BoxTestRect; };
  // True only when the named look is active and the other two are not, so two looks shown at once
  // also fail.
  const auto shows = [&](const char* look) {
    for (const char* each : {"Slime/Normal", "Slime/Contained", "Slime/Smear"}) {
      if (ObjectAt(each)->ActiveSelf() != (std::string_view(each) == look)) return false;
    }
    return true;
  };
  // Nothing has been attached yet, so this look and size come from initializeWithShape alone.
  EXPECT_TRUE(shows("Slime/Contained"));
  EXPECT_NEAR(live().Size.x, 0.6f, 1e-4f);
  EXPECT_NEAR(live().Center().y, 0.1f, 1e-4f);

  slime->OnDetachFrom(ComponentAt<Container>("Bowl"));
  EXPECT_TRUE(shows("Slime/Normal"));
  EXPECT_NEAR(live().Size.y, 0.5f, 1e-4f);
  // The jar has no list of accepted tags, unlike the bowl, which names Slime. Only a container of
  // the second kind changes the shape.
  slime->OnAttachTo(ComponentAt<Container>("Jar"));
  EXPECT_TRUE(shows("Slime/Normal")) << "a jar for anything leaves the shape";
  slime->OnAttachTo(ComponentAt<Container>("Bowl"));
  EXPECT_TRUE(shows("Slime/Contained"));
  slime->OnAttachTo(ComponentAt<MaskSpot>("Face"));
  EXPECT_TRUE(shows("Slime/Smear"));
  EXPECT_NEAR(live().Size.x, 1.2f, 1e-4f);
  // 7 matches none of the shapes, and ChangeShape throws instead of leaving the slime without a
  // look.
  EXPECT_THROW(slime->ChangeShape(static_cast<SlimeItem::ShapeEnum>(7)), Exception);
}

// The Paper tag selects the paper particles, an edible item the food particles, and an item with
// neither gets the misc ones.
TEST(PaperShredder, ShredsPaperFoodAndTheRestEachInItsOwnWay) {
  test::AddCamera();
  test::AddObjects(R"(
- name: Shredder
  PaperShredder: {PostTrashParticles: ./Paper, PostTrashFoodParticles: ./Food, PostTrashMiscParticles: ./Misc}
  children:
    - {name: Paper, ParticleSystem: {PlayOnAwake: false}}
    - {name: Food, ParticleSystem: {PlayOnAwake: false}, children: [{name: Crumbs, ParticleSystem: {PlayOnAwake: false}}]}
    - {name: Misc, ParticleSystem: {PlayOnAwake: false}}
- {name: Letter, from: items/base/item, art: food/apple, TagBehaviour: {Tags: [Paper], Owner: .}}
- {name: Banana, from: items/base/item, art: food/apple, Item: {Trashable: {Edible: true, FoodPrimary: ffff00, FoodSecondary: 996600}}}
- {name: Spoon, from: items/base/item, art: food/apple}
)");
  Step(2);
  const Ref<PaperShredder> shredder = ComponentAt<PaperShredder>("Shredder");
  const auto playing = [](const char* path) { return ComponentAt<ParticleSystem>(path)->IsPlaying(); };
  shredder->OnTrashed(ComponentAt<Item>("Letter"));
  EXPECT_TRUE(playing("Shredder/Paper"));
  EXPECT_FALSE(playing("Shredder/Misc"));
  // The order of the three items matters. No frames run between the calls and a started system
  // still counts as playing, so each check that a system is idle must come before the item that
  // starts it.
  shredder->OnTrashed(ComponentAt<Item>("Spoon"));
  EXPECT_TRUE(playing("Shredder/Misc"));
  EXPECT_FALSE(playing("Shredder/Food"));
  shredder->OnTrashed(ComponentAt<Item>("Banana"));
  EXPECT_TRUE(playing("Shredder/Food"));
  // The colours are read from the nested system, which shows that they reach the children of the
  // food particles too. The primary colour ffff00 becomes the lower end of the start colour and
  // the secondary 996600 the upper end.
  const Ref<ParticleSystem> crumbs = ComponentAt<ParticleSystem>("Shredder/Food/Crumbs");
  EXPECT_EQ(Color32(crumbs->StartColor.Min), Color32(255, 255, 0));
  EXPECT_EQ(Color32(crumbs->StartColor.Max), Color32(0x99, 0x66, 0));
}

TEST(XmasTreeButton, TheLightsFollowTheButtonOnceTheTreeHasShaken) {
  test::AddCamera();
  test::AddObjects(R"(
- {name: Button, EffectObject: {Tappable: {Enabled: true}}}
- {name: Tree, TouchInputParser: {}, EffectObject: {Tappable: {Enabled: true}}}
- {name: Lights, active: false}
- {name: Switch, XmasTreeButton: {buttonObject: /Button, treeObject: /Tree, lightsObjects: [/Lights]}}
)");
  Step(2);
  const Ref<EffectObject> button = ComponentAt<EffectObject>("Button");
  const Ref<EffectObject> tree = ComponentAt<EffectObject>("Tree");
  const Ref<XmasTreeButton> control = ComponentAt<XmasTreeButton>("Switch");
  const auto busy = [&] { return ComponentAt<TouchInputParser>("Tree")->TouchBusy; };
  // While the button is off the tree is off too, and its touch parser is marked busy from the
  // start.
  EXPECT_FALSE(tree->Tappable.IsOn());
  EXPECT_TRUE(busy());

  button->Tappable.TurnOn(true);
  // Called by hand in place of the end of the tree's shaking. This is the step after which the
  // tree is on, its parser is free and the lights are active.
  control->AnimationComplete();
  EXPECT_TRUE(tree->Tappable.IsOn());
  EXPECT_FALSE(busy());
  EXPECT_TRUE(ObjectAt("Lights")->ActiveSelf());

  // Switching off needs neither AnimationComplete nor a frame: the lights, the tree and the busy
  // mark are all back to their first state when the call returns.
  button->Tappable.TurnOff(true);
  EXPECT_FALSE(ObjectAt("Lights")->ActiveSelf()) << "at once";
  EXPECT_FALSE(tree->Tappable.IsOn());
  EXPECT_TRUE(busy());
}

}  // namespace
}  // namespace kivo
