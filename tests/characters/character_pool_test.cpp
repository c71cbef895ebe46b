/*
 * Checks a pool that keeps a limited number of character bodies and morphs them into whichever
 * template is asked for. The fixture registers a blank body and two templates; a body goes out
 * through Get, joins the scene's list, and comes back through Return with the time stamp that
 * decides when it is reused. The same pool also parks items by ID. Further tests cover what a
 * returned body sheds, how poses are applied by index, and which requests are refused.
 */
#include <gtest/gtest.h>

#include "characters/pools/character_pool.h"
#include "characters/spots/clothing_spot.h"
#include "characters/spots/hat_spot.h"
#include "characters/spots/mask_spot.h"
#include "characters/test_wearer.h"
#include "core/containers/container.h"
#include "engine/particles/particle_system.h"
#include "support/expected_log.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Step;

class Pool : public testing::Test {
 protected:
  explicit Pool(std::string_view bodyParts = "") {
    test::AddCamera();
    test::AddCharacterSurroundings();
    // The blank has to be registered before the pool that names it as its blueprint. bodyParts is
    // pasted into its description, so a derived fixture can give the bodies more parts.
    test::AddResource("characters/blank", test::WearerYaml("Blank", "[0, 0]", ", MySaveState: {}", bodyParts));
    test::AddObjects(
        "{name: Pool, CharacterPool: {CharacterBlueprint: characters/blank, CharacterPoolCache: {CharacterPoolCache: "
        "{PooledCharacters: [{PrefabPath: characters/ann.yaml, Name: ann, SidewalkCategory: Kids},"
        " {PrefabPath: characters/bob, Name: bob, BlinkLength: 0.3}]}}}}");
    pool = CharacterPool::Instance();
    // Runs before any Get, so the bodies and both templates are in place when a test asks for one.
    CharacterPool::LoadPoolCharacters(false);
  }

  // Throws if the path has no template or if no body can be had, so a test that expects either has
  // to catch.
  Ref<Character> Get(const std::string& path) const { return pool->GetCharacter(path)->GetComponent<Character>(); }
  // A body counts as parked by its place in the hierarchy: below CharacterTransform when in the
  // pool, without a parent when handed out.
  bool Parked(const Ref<Character>& body) const { return body->GetObject()->Parent() == pool->CharacterTransform; }
  // The stamp is written before the return because the pool picks among parked bodies by it,
  // lowest first.
  void Return(const Ref<Character>& body, double stamp) const {
    body->InteractedWithTimeStamp = stamp;
    pool->ReturnCharacter(body, false, false);
  }

  Ref<CharacterPool> pool;
};

TEST_F(Pool, AMorphedBodyTakesTheTemplatesNameAndComesBackUnchanged) {
  const Ref<Character> ann = Get("characters/ann.yaml");
  EXPECT_EQ(ann->Name(), "ann");
  EXPECT_EQ(ann->MySaveState.SideWalkCategory, CategoryID::Kids);
  EXPECT_FALSE(ann->GetObject()->Parent());
  EXPECT_TRUE(Character::AllInScene.Contains(ann));
  // The blink length comes from bob's template; ann's entry has none, so a morph has to write the
  // field for each wearer.
  EXPECT_FLOAT_EQ(Get("characters/bob")->BlinkBehaviour.BlinkLength, 0.3f);

  Return(ann, 10);
  EXPECT_TRUE(Parked(ann));
  EXPECT_FALSE(Character::AllInScene.Contains(ann));
  EXPECT_NE(Get("characters/bob"), ann) << "a blank goes before a parked body of another template";
  EXPECT_EQ(Get("characters/ann.yaml"), ann);
}

// The scene's list of characters holds each that the pool handed out, once, until it is taken back or destroyed.
TEST_F(Pool, AHandedOutCharacterStandsInTheScenesListUntilTakenBackOrDestroyed) {
  const Ref<Character> ann = Get("characters/ann.yaml");
  const Ref<Character> bob = Get("characters/bob");
  // The second round would show an entry left behind or added twice by the first.
  for (int again = 0; again < 2; ++again) {
    Return(ann, 10);
    EXPECT_EQ(Character::AllInScene, (List<Ref<Character>>{bob}));
    EXPECT_EQ(Get("characters/ann.yaml"), ann);
    EXPECT_EQ(Character::AllInScene, (List<Ref<Character>>{bob, ann})) << "handed out again, at the end";
  }
  ann->SetEnabled(false);
  EXPECT_EQ(Character::AllInScene.Count(), 2) << "off, but still out of the pool";
  // Switching the component off leaves the list alone; destroying the object takes it out without
  // a return to the pool.
  DestroyImmediate(ann->GetObject());
  EXPECT_EQ(Character::AllInScene, (List<Ref<Character>>{bob}));
  pool->ReturnAllCharacters(false);
  EXPECT_TRUE(Character::AllInScene.empty());
}

TEST_F(Pool, WhatThePoolHandsOutGoesWithTheOpenSceneAndWhatItParksOutlastsIt) {
  // Only what belongs to the open scene is saved with it, also by a pause.
  const Ref<Character> ann = Get("characters/ann.yaml");
  EXPECT_FALSE(ann->GetObject()->IsKeptAcrossScenes());
  Return(ann, 10);
  // A parked body has to survive a change of scene for the pool to hand it out later, so the mark
  // is set on return and cleared on each way out.
  EXPECT_TRUE(ann->GetObject()->IsKeptAcrossScenes());
  EXPECT_FALSE(Get("characters/ann.yaml")->GetObject()->IsKeptAcrossScenes()) << "taken back from the parked ones";

  const Ref<Item> cup = test::AddItem({.name = "Cup"});
  Step();
  // The ID is the key under which the item is found again, so it is set before the item is cached.
  cup->MySaveState.MyID = IDcomponent("Home", 5);
  pool->CacheItem(cup);
  EXPECT_TRUE(cup->GetObject()->IsKeptAcrossScenes());
  pool->GetItemFromCache(IDcomponent("Home", 5));
  EXPECT_FALSE(cup->GetObject()->IsKeptAcrossScenes());
}

TEST_F(Pool, BlanksGoFirstThenTheLeastRecentlyPlayedWith) {
  List<Ref<Character>> bodies;
  // Takes every body there is. No blank is left after this, so the choice below falls on the
  // returned ones.
  for (int i = 0; i < CharacterPool::MAX_CHARACTER_AMOUNT; ++i) bodies.Add(Get("characters/bob"));
  EXPECT_FALSE(CharacterPool::SpaceForMoreCharacters());
  // Stamps 30, 20 and 20 give the order 1, 2, 0: the two older bodies go first, and the most
  // recently played with goes last. All three were bob and are morphed into ann.
  Return(bodies[0], 30);
  Return(bodies[1], 20);
  Return(bodies[2], 20);
  EXPECT_TRUE(CharacterPool::SpaceForMoreCharacters());
  // Of two equal stamps the one returned first goes first.
  EXPECT_EQ(Get("characters/ann.yaml"), bodies[1]);
  EXPECT_EQ(Get("characters/ann.yaml"), bodies[2]);
  EXPECT_EQ(Get("characters/ann.yaml"), bodies[0]);
}

TEST_F(Pool, WhenAllAreInUseTheLeastRecentlyPlayedWithReplaceableBodyIsTaken) {
  List<Ref<Character>> bodies;
  for (int i = 0; i < CharacterPool::MAX_CHARACTER_AMOUNT; ++i) {
    bodies.Add(Get("characters/bob"));
    // Rising stamps, 100 for the first body, so the two set to 5 below are clearly the oldest.
    bodies.back()->InteractedWithTimeStamp = 100 + i;
  }
  bodies[7]->InteractedWithTimeStamp = bodies[9]->InteractedWithTimeStamp = 5;
  // Only listed bodies may be taken while in use. Their stamps are 103, 5 and 5; the tie goes to
  // body 7, handed out before body 9, although 9 stands earlier in this list.
  CharacterPool::CharactersAvailableForReplace = {bodies[3], bodies[9], bodies[7]};
  const Ref<Character> taken = Get("characters/ann.yaml");
  EXPECT_EQ(taken, bodies[7]);
  // The mark tells the character's record that its body was taken. The body also leaves the list,
  // or the next request could take it from its new wearer.
  EXPECT_TRUE(taken->HasBeenReplaced);
  EXPECT_EQ(taken->Name(), "ann");
  EXPECT_FALSE(CharacterPool::CharactersAvailableForReplace.Contains(taken));

  // With every body out and none replaceable, the request throws instead of returning null.
  CharacterPool::CharactersAvailableForReplace.clear();
  try {
    Get("characters/ann.yaml");
    FAIL() << "found a body where there was none";
  } catch (const Exception& error) {
    EXPECT_TRUE(
        std::string_view(error.what()).starts_with("CharacterPool couldn't find a character for characters/ann.yaml"));
  }
}

TEST_F(Pool, AReturnedBodyForgetsWhatItsWearerWore) {
  const Ref<Character> ann = Get("characters/ann.yaml");
  const Ref<Item> coat = test::AddItem({.name = "Coat",
                                        .item = "ClothingComponent: {Enabled: true}",
                                        .children = "{name: Box, Container: {Owner: ..}}"});
  Step();
  // The coat is only named by the spot and never attached below the body, so the return has to
  // clear the field itself.
  ann->MyClothingSpot->CurrentClothingObject = coat->GetObject();
  Return(ann, 1);
  EXPECT_FALSE(ann->MyClothingSpot->CurrentClothingObject);
}

/// Bodies with a head that wears hats and masks.
class PoolOfHeads : public Pool {
 protected:
  // The text starts with a comma because it continues the blank's list of children. From Hat or
  // Mask, ../.. leads over Head to the body, and ../Hat leads from the mask spot to its neighbour.
  PoolOfHeads()
      : Pool(
            ", {name: Head, ComponentContainer: {}, children: [{name: Hat, CollisionArea: {}, HatSpot: {Owner: ../..}},"
            " {name: Mask, CollisionArea: {}, MaskSpot: {Owner: ../.., HatSpotToRaise: ../Hat}}]}") {}

  /// Put on as a loaded record puts it on, without a glide.
  static Ref<Item> PutOn(const Ref<ComponentContainer>& spot, std::string_view name, std::string_view attachable) {
    const Ref<Item> item = test::AddItem({.name = name, .attachable = attachable});
    // Set before the attach, so that the attach already counts as part of a load.
    item->LoadedThis = ComponentContainer::LoadType::LOADING;
    item->DepthSorting.AttachToParentDepthSorter(spot->GetObject(), false, -1);
    return item;
  }
};

TEST_F(PoolOfHeads, ABodyHandedOutAgainAtOnceCountsOnlyWhatItsNewWearerPutsOn) {
  using Show = AttachableComponent::ThingsToShow;
  const Ref<Character> ann = Get("characters/ann.yaml");
  PutOn(ann->MaskSpot, "Snorkel", "ShowWhenMaskIsOn: Hair");
  PutOn(ann->HatSpot, "Beanie", "ShouldHatShowHairAndEars: false");
  Step();
  // Stops here if the snorkel was not counted, since the later checks only mean something when
  // there was an old count to get rid of.
  ASSERT_EQ(ann->MaskSpot->GetThingsToShowFromCounters(), Show::Hair);

  // The street view swaps its people in one frame: the body goes back with the snorkel and the beanie still on, and
  // comes out again dressed in what the next record wears, before the detach of the old things reaches it.
  Return(ann, 1);
  const Ref<Character> again = Get("characters/ann.yaml");
  ASSERT_EQ(again, ann);
  const Ref<Item> goggles = PutOn(again->MaskSpot, "Goggles", "ShowWhenMaskIsOn: Hair");
  const Ref<Item> cap = PutOn(again->HatSpot, "Cap", "ShouldHatShowHairAndEars: false");
  // Gives the late detach of the snorkel and beanie time to arrive. If it were counted against the
  // new wearer, it would cancel the goggles' count and both hair and ears would show.
  Step(2);
  EXPECT_EQ(again->MaskSpot->GetThingsToShowFromCounters(), Show::Hair) << "the ears show through the goggles";
  EXPECT_EQ(again->MaskSpot->GetCurrentMask(), goggles);
  EXPECT_EQ(again->HatSpot->GetCurrentHat(), cap);

  // Taken off by a finger, they come off the count as ever.
  goggles->DepthSorting.DetachFromParentDepthSorter();
  cap->DepthSorting.DetachFromParentDepthSorter();
  Step();
  // With the goggles' count gone nothing is hidden any more, which shows that the count ended at
  // zero and not below.
  EXPECT_EQ(again->MaskSpot->GetThingsToShowFromCounters(), Show::Both);
  EXPECT_FALSE(again->HatSpot->GetCurrentHat());
}

TEST_F(Pool, AReturnedBodyLosesTheEffectsLeftOnItButKeepsItsOwnParticleTemplates) {
  // Morphs copy poses by depth-first index, so a rig part lost on the way back would skew every later wearer.
  const Ref<Character> ann = Get("characters/ann.yaml");
  // Hangs a particle object directly below the body. The doubled braces are fmt's way of writing a
  // single one.
  const auto particles = [&](const char* name, const char* settings) {
    const Ref<GameObject> object =
        test::AddObjects(fmt::format("{{name: {}, ParticleSystem: {{RemoveWhenDone: true, {}}}}}", name, settings));
    object->SetParent(ann->GetObject());
    return object;
  };
  // Three cases: crumbs never plays and so counts as part of the rig, snow loops without end, and
  // fading sends out three particles that live two seconds.
  const Ref<GameObject> crumbs = particles("Crumbs", "Loop: false, PlayOnAwake: false");
  const Ref<GameObject> snow = particles("Snow", "Loop: true, PlayOnAwake: false");
  const Ref<GameObject> fading = particles("Fading", "Loop: false, PlayOnAwake: false, Bursts: 3, StartLifetime: 2");
  snow->GetComponent<ParticleSystem>()->Play();
  fading->GetComponent<ParticleSystem>()->Play();
  Step();
  fading->GetComponent<ParticleSystem>()->Stop();
  // One step is far shorter than the two-second lifetime, so particles are still flying. Without
  // that, fading would not test the stopped but living case.
  ASSERT_TRUE(fading->GetComponent<ParticleSystem>()->IsAlive());
  Return(ann, 1);
  EXPECT_EQ(crumbs->Parent(), ann->GetObject());
  EXPECT_FALSE(snow->Parent());
  EXPECT_FALSE(fading->Parent()) << "stopped, its last particles still fly";
}

TEST_F(Pool, AnUnknownTemplateAndAPoseOfTheWrongLengthAreRefused) {
  try {
    Get("characters/nobody");
    FAIL() << "made a character without a description";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), "character at characters/nobody is missing pool version of itself!");
  }
  PooledCharacter adult;
  adult.PrefabPath = CharacterPool::GetPrefabPathForAge(AgeSetting::Adult);
  adult.Name = "UserCreatedAdult";
  // Two poses, fewer or more than the objects in a blank body, so the lengths cannot match.
  adult.AllChildren.resize(2);
  // Adds to the registered templates and does not replace them, as bob can still be fetched below.
  pool->PopulatePoolRegistry({adult});
  EXPECT_EQ(CharacterPool::GetPrefabPathForAge(AgeSetting::None), "");
  const Ref<Character> bob = Get("characters/bob");
  const Vector3 before = bob->GetObject()->LocalPosition();
  // Announced before the call that writes it. A wrong length is logged, not thrown, and no pose is
  // applied, not even the ones that would fit.
  test::ExpectLog("The transformdata for age 3 of length 2 does not match the length of the character hierarchy");
  pool->ApplyTransformDataForAge(bob->GetObject(), AgeSetting::Adult, 0);
  EXPECT_EQ(bob->GetObject()->LocalPosition(), before);
}

TEST_F(Pool, AMorphedBodyTakesItsClothingSpotsRulesItsStreetCategoryAndEachObjectsPose) {
  PooledCharacter cat;
  cat.PrefabPath = "characters/cat";
  cat.Name = "cat";
  cat.DontRenderTag = Clothing::ClothesTagEnum::Skeleton;
  cat.CanRecieveClothes = false;
  cat.SidewalkCategory = CategoryID::FantasyCharacters;
  // Poses go by depth-first index: 0 is the body itself and 1 the first object below it. Entry 0
  // keeps its default values.
  cat.AllChildren.resize(2);
  cat.AllChildren[1] = {.Enabled = false, .LocalPosition = {1, 2}, .LocalEulerAnglesZ = 30, .LocalScale = {2, 3}};
  cat.AllAreas = {{.BoxRect = {{-1, 0}, {2, 3}}, .RadiusTestCircle = {{0, 1}, 4}, .TestType = AreaTestType::RADIUS}};
  pool->PopulatePoolRegistry({cat});
  const Ref<Character> body = Get("characters/cat");
  EXPECT_EQ(body->MyClothingSpot->DontRenderTag, Clothing::ClothesTagEnum::Skeleton);
  EXPECT_FALSE(body->MyClothingSpot->CanRecieveClothes);
  EXPECT_TRUE(body->IsFantasy());
  // The same walk the pose list follows, so index 1 here is the object that entry 1 describes.
  const Ref<GameObject> scale = DepthFirst(body->GetObject())[1];
  EXPECT_FALSE(scale->ActiveSelf());
  EXPECT_EQ(scale->LocalPosition().XY(), Vector2(1, 2));
  EXPECT_FLOAT_EQ(scale->LocalEulerAngles().z, 30);
  // A pose holds only x and y, so the depth scale is 1 after the morph.
  EXPECT_EQ(scale->LocalScale(), Vector3(2, 3, 1));
  const Ref<CollisionArea> area = body->GetComponent<CollisionArea>();
  EXPECT_EQ(area->BoxTestRect.Size, Vector2(2, 3));
  EXPECT_EQ(area->RadiusTestCircle.Center, Vector2(0, 1));
  EXPECT_EQ(area->TestType, AreaTestType::RADIUS);

  // Described again, the body gives back what it took.
  const PooledCharacter described = PooledCharacter::Describe(body);
  EXPECT_EQ(described.DontRenderTag, Clothing::ClothesTagEnum::Skeleton);
  EXPECT_FALSE(described.CanRecieveClothes);
  EXPECT_EQ(described.SidewalkCategory, CategoryID::FantasyCharacters);
  // Describe lists the objects it finds in the body, so the count is that of the body and not the
  // two given above; the check guards the index below.
  ASSERT_GE(described.AllChildren.Count(), 2);
  EXPECT_FALSE(described.AllChildren[1].Enabled);
  EXPECT_EQ(described.AllChildren[1].LocalPosition, Vector2(1, 2));
  EXPECT_FLOAT_EQ(described.AllChildren[1].LocalEulerAnglesZ, 30);
  EXPECT_EQ(described.AllChildren[1].LocalScale, Vector2(2, 3));
  ASSERT_FALSE(described.AllAreas.empty());
  EXPECT_EQ(described.AllAreas[0].BoxRect.BlPos, Vector2(-1, 0));
  EXPECT_FLOAT_EQ(described.AllAreas[0].RadiusTestCircle.Radius, 4);
  EXPECT_EQ(described.AllAreas[0].TestType, AreaTestType::RADIUS);
}

TEST_F(Pool, ACachedItemIsHandedOutOnceAndOnlyWhatNoCharacterOwnsCanBeTrashedFromIt) {
  const Ref<Item> cup = test::AddItem({.name = "Cup", .object = "at: [3, 4]"});
  const Ref<Item> doll = test::AddItem({.name = "Doll"});
  Step();
  cup->MySaveState.MyID = IDcomponent("Home", 5);
  doll->MySaveState.MyID = IDcomponent("Home", 6);
  doll->MySaveState.OwnedByCharacter = true;
  // Both are marked beforehand, so that the cleared mark on the cup can only come from handing it
  // out.
  cup->DestroyedBySidewalk = doll->DestroyedBySidewalk = true;
  pool->CacheItem(cup);
  pool->CacheItem(doll);
  EXPECT_EQ(cup->GetObject()->Parent(), pool->ItemTransform);
  // The item stood at x = 3; parking moves it to the origin of its new parent.
  EXPECT_FLOAT_EQ(cup->GetObject()->LocalPosition().x, 0);

  EXPECT_EQ(pool->GetItemFromCache(IDcomponent("Home", 5)), cup->GetObject());
  EXPECT_FALSE(cup->GetObject()->Parent());
  EXPECT_FALSE(cup->DestroyedBySidewalk);
  // The first request took the cup out of the cache, so the same ID now finds nothing.
  EXPECT_FALSE(pool->GetItemFromCache(IDcomponent("Home", 5)));

  // The doll belongs to a character and is refused here; the general clean-up below has to leave
  // it in the cache too.
  EXPECT_FALSE(pool->TryRemoveItemFromCache(IDcomponent("Home", 6)));
  pool->RemoveItemsFromCacheIfNeeded();
  EXPECT_EQ(pool->GetItemFromCache(IDcomponent("Home", 6)), doll->GetObject());
  pool->CacheItem(cup);
  // Nobody owns the cup, so it may go. It is switched off and unparented within the same call,
  // before any step.
  EXPECT_TRUE(pool->TryRemoveItemFromCache(IDcomponent("Home", 5)));
  EXPECT_FALSE(cup->GetObject()->ActiveSelf());
  EXPECT_FALSE(cup->GetObject()->Parent());
}

TEST_F(Pool, WhatABodyCarriedStaysInTheSceneWhenNothingIsSaved) {
  const Ref<Character> ann = Get("characters/ann.yaml");
  const Ref<Item> cup = test::AddItem({.name = "Cup"});
  Step();
  cup->DepthSorting.AttachToParentDepthSorter(ann->GetObject(), false, -1);
  Step();
  // The cup gets an ID so that the last check could find it if the return had put it in the cache.
  cup->MySaveState.MyID = IDcomponent("Home", 3);
  Return(ann, 1);
  Step();
  // Return passes false for both options, so the cup is let go into the scene and marked for the
  // sidewalk instead of being parked with the body.
  EXPECT_FALSE(cup->GetObject()->Parent());
  EXPECT_TRUE(cup->DestroyedBySidewalk);
  EXPECT_FALSE(pool->GetItemFromCache(IDcomponent("Home", 3)));
}

TEST_F(Pool, ReturningEveryoneFromAnEmptySceneDoesNothing) {
  pool->ReturnAllCharacters(true);
  Get("characters/bob");
  Get("characters/ann.yaml");
  // Each return takes an entry out of the scene's list, so going through everyone has to cope with
  // a list that shrinks on the way.
  pool->ReturnAllCharacters(false);
  EXPECT_TRUE(Character::AllInScene.empty());
}

}  // namespace
}  // namespace kivo
