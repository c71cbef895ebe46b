/*
 * Checks what surfaces keep track of: whether the scene has ice, which item they belong to, what
 * is attached to them, and the effects they start. Most tests attach and detach things by direct
 * calls, without dragging, and read the state back at once. A step is taken where objects have to
 * start up, or where Destroy has to be carried out before the next check. What matters throughout
 * is that turning off, detaching and destroying undo exactly what was done before, in whatever
 * order they come.
 */
#include <gtest/gtest.h>

#include "core/items/item.h"
#include "core/items/test_items.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/application.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"
#include "world/surfaces/world_surface.h"

namespace kivo {
namespace {

using test::Step;

// The doubled braces are fmt's escapes for the single ones of the scene text; only the two bare
// pairs are filled in.
Ref<WorldSurface> AddSurface(std::string_view name, std::string_view kind) {
  return test::AddObjects(fmt::format("{{name: {}, from: world/base/surface, with: {{kind: {}}}}}", name, kind))
      ->GetComponent<WorldSurface>();
}

TEST(Surfaces, TheSceneHasIceWhileAnyIceSurfaceIsEnabled) {
  const Ref<WorldSurface> rink = AddSurface("Rink", "Ice");
  const Ref<WorldSurface> pond = AddSurface("Pond", "Ice");
  // A surface of another kind, which must not count as ice once both ice surfaces are off.
  AddSurface("Floor", "Counter");
  Step();
  EXPECT_TRUE(WorldSurface::SceneContainsIceSurface);
  // No step follows this or the next two changes, so the flag has to be right as soon as a surface
  // goes off or on. The rink goes off with its whole object and the pond by its component alone,
  // and both ways must count.
  rink->GetObject()->SetActive(false);
  EXPECT_TRUE(WorldSurface::SceneContainsIceSurface);
  pond->SetEnabled(false);
  EXPECT_FALSE(WorldSurface::SceneContainsIceSurface);
  rink->GetObject()->SetActive(true);
  EXPECT_TRUE(WorldSurface::SceneContainsIceSurface);
  // The pond is still disabled, so the rink is the last ice. Destroying it has to clear the flag
  // just as turning it off did.
  Destroy(rink->GetObject());
  Step();
  EXPECT_FALSE(WorldSurface::SceneContainsIceSurface);
}

// A thing's surfaces stand in its list of them while they live; one that outlives its thing leaves nothing behind.
TEST(Surfaces, ASurfaceStandsInItsThingsListWhileBothLive) {
  const Ref<Item> tray = test::AddItem({.name = "Tray",
                                        .children = "{name: Top, from: world/base/surface, with: {kind: Counter}},"
                                                    "{name: Side, from: world/base/surface, with: {kind: Shelf}}"});
  const Ref<WorldSurface> top = test::ComponentAt<WorldSurface>("Tray/Top");
  const Ref<WorldSurface> side = test::ComponentAt<WorldSurface>("Tray/Side");
  EXPECT_EQ(tray->MyWorldSurfaces, (List<Ref<WorldSurface>>{top, side}));
  side->GetObject()->SetActive(false);
  EXPECT_EQ(tray->MyWorldSurfaces.Count(), 2) << "off, but still the tray's";
  side->GetObject()->SetActive(true);
  // Unlike a surface that is merely off, a destroyed one leaves the list at once, before any step.
  DestroyImmediate(top->GetObject());
  EXPECT_EQ(tray->MyWorldSurfaces, (List<Ref<WorldSurface>>{side}));

  // Moved out of the tray, the side outlives it and is destroyed afterwards. Nothing is compared
  // here: the point is that the side's end gets by without the tray it once belonged to.
  side->GetObject()->SetParent(nullptr, Keep::WorldPose);
  DestroyImmediate(tray->GetObject());
  Step();
  DestroyImmediate(side->GetObject());
  Step();
}

TEST(Surfaces, OnlyWhatWasAttachedIsUncounted) {
  const Ref<WorldSurface> shelf = AddSurface("Shelf", "Shelf");
  const Ref<ComponentContainer> cup =
      test::AddObjects("{name: Cup, ComponentContainer: {}}")->GetComponent<ComponentContainer>();
  const Ref<ComponentContainer> jug =
      test::AddObjects("{name: Jug, ComponentContainer: {}}")->GetComponent<ComponentContainer>();
  Step();
  shelf->AttachThing(cup);
  // Attached and taken off again within one frame: its attach was never delivered.
  shelf->DetachThing(jug);
  shelf->DetachThing(cup);
  // Three detaches against one attach. A count lowered by each of them would stand at -2 here, and
  // attaching the jug below would bring it only to -1.
  shelf->DetachThing(cup);
  EXPECT_EQ(shelf->AttachedThingsCount(), 0);
  shelf->AttachThing(jug);
  EXPECT_EQ(shelf->AttachedThingsCount(), 1);
  EXPECT_EQ(shelf->GetAttachedThings().Count(), 1);
}

// An item that a surface holds off can be attached no way while anything is on the surface, and gets back each of
// its own ways, and only those, once the surface is empty again.
TEST(Surfaces, AnItemHeldOffGetsBackEachWayOfAttachingItHad) {
  const Ref<WorldSurface> shelf = AddSurface("Shelf", "Shelf");
  const Ref<Item> lamp = test::AddItem({.name = "Lamp"});
  const Ref<ComponentContainer> cup =
      test::AddObjects("{name: Cup, ComponentContainer: {}}")->GetComponent<ComponentContainer>();
  Step();
  // From here on the lamp's ways of attaching depend on whether the shelf holds anything.
  shelf->AttachableToDisable = lamp;
  AttachableComponent& ways = lamp->Attachable;
  // Pointers to the seven flags, so that each can be set and checked in turn without naming it
  // again.
  const std::array<bool AttachableComponent::*, 7> all{
      &AttachableComponent::AttachToHand,       &AttachableComponent::AttachToHead, &AttachableComponent::AttachToFace,
      &AttachableComponent::AttachToSaddleSpot, &AttachableComponent::Hangable,     &AttachableComponent::Magnetic,
      &AttachableComponent::AttachToContainer};
  for (const auto only : all) {
    // Each round leaves a single way on. Giving back all seven would fail the last check, and so
    // would giving back what was remembered from an earlier round.
    for (const auto way : all) ways.*way = way == only;
    shelf->AttachThing(cup);
    for (const auto way : all) EXPECT_FALSE(ways.*way);
    shelf->DetachThing(cup);
    for (const auto way : all) EXPECT_EQ(ways.*way, way == only);
  }
}

// Sizzling that went out by itself is forgotten, so the next time on the heat sizzles again.
TEST(Surfaces, AStoveSizzlesAgainAfterItsSizzleWentOut) {
  test::AddCamera();
  // Doesn't play on awake, so it is up to the stove to start the sizzle when something cookable
  // arrives.
  test::AddResource("Effects/Sizzle", "{name: Sizzle, ParticleSystem: {PlayOnAwake: false}}");
  const Ref<WorldSurface> stove =
      test::AddObjects(
          "{name: Stove, from: world/base/surface, with: {kind: CookingSurface}, CollisionArea: {}, WorldSurface: "
          "{DepthSorting: {SortingType: Base, SortArea: .}, OnAttachedParticles: "
          "Effects/Sizzle}}")
          ->GetComponent<WorldSurface>();
  const Ref<Item> egg = test::AddItem({.name = "Egg", .item = "CookableComponent: {Enabled: true}"});
  Step();
  // Counts the effects under the stove, so a sizzle left behind by an earlier attach would show as
  // 2.
  const auto sizzles = [&] { return stove->GetObject()->GetComponentsInChildren<ParticleSystem>().Count(); };

  stove->AttachThing(egg);
  EXPECT_TRUE(egg->CookableComponent.IsCooking);
  // Stops the test if there is no sizzle, as the next line uses the one it finds.
  ASSERT_EQ(sizzles(), 1);
  // Stands in for a sizzle that ends by itself while the egg is still on the stove. The stove is
  // left with a reference to something that is gone and must not take it for a running sizzle.
  Destroy(stove->GetObject()->GetComponentInChildren<ParticleSystem>()->GetObject());
  Step();
  stove->DetachThing(egg);
  EXPECT_FALSE(egg->CookableComponent.IsCooking);
  stove->AttachThing(egg);
  EXPECT_EQ(sizzles(), 1);
  // Turning the heat off has to remove the sizzle even though the egg stays attached.
  stove->TurnOnCooking(false);
  Step();
  EXPECT_EQ(sizzles(), 0);
}

// A puff that plays once on each landing has to clear itself away, or every landing would leave one behind.
TEST(Surfaces, AOneOffLandingPuffMustClearItselfAway) {
  test::AddResource("Effects/Puff", "{name: Puff, ParticleSystem: {Loop: false}, AutoKillParticleSystem: {}}");
  // Differs from the puff only in lacking the component that clears it away; neither of them
  // loops.
  test::AddResource("Effects/Dust", "{name: Dust, ParticleSystem: {Loop: false}}");
  test::AddObjects(
      "{name: Rug, from: world/base/surface, WorldSurface: {PlayParticlesOnHitSurface: true, OnAttachedParticles: "
      "Effects/Puff}}");
  // Set up after the rug is added and before the mat, so the warning is expected for the mat
  // alone.
  test::ExpectLog("Mat's OnAttachedParticles isn't looping but doesn't have AutoKillParticles!");
  test::AddObjects(
      "{name: Mat, from: world/base/surface, WorldSurface: {PlayParticlesOnHitSurface: true, OnAttachedParticles: "
      "Effects/Dust}}");
}

}  // namespace
}  // namespace kivo
