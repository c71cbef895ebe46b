/*
 * Builds a hen from YAML, with a face, eyes, a beak that eats and a spawner for eggs, and calls
 * its reactions directly instead of playing out touches. The results are read from the scene: the
 * frame its eyes show, the snore object under its face, its seated flag and the number of eggs.
 * Time moves only when a test steps it.
 */
#include <gtest/gtest.h>

#include "characters/face/face_animator.h"
#include "characters/face/mouth.h"
#include "characters/pets/pet.h"
#include "characters/pets/spawn_on_eat.h"
#include "characters/test_wearer.h"
#include "engine/data/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scenes.h"
#include "render/animation/mesh_animator.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

// Holds one hen, built anew for each test.
class Pets : public testing::Test {
 protected:
  Pets() {
    test::AddCamera();
    test::AddCharacterSurroundings();
    test::AddResource("effects/snore", "{ParticleSystem: {Loop: true}}");
    test::AddResource("things/egg", test::ItemYaml({.name = "Egg"}));
    std::string yaml = test::ItemYaml(
        {.name = "Hen",
         .item = "FaceAnimator: ./Face, MouthTransform: ./Face, SleepRotation: 20, SleepParticles: effects/snore",
         .object = "SpawnOnEat: {combineId: GrainForage, thingToSpawn: things/egg, spawnTransform: ., delay: 2}",
         .children = "{name: Face, FaceAnimator: {}, children: [{name: Eyes, MeshAnimator: {}}, {name: Beak, "
                     "CollisionArea: {}, Mouth: {EatParticles: ./Crumbs}, children: [{name: Crumbs, ParticleSystem: "
                     "{Loop: false, PlayOnAwake: false}}]}]}"});
    // ItemYaml writes an Item component, and the hen has to be a Pet. The text searched for is
    // exactly 8 characters long; if it is missing, replace throws std::out_of_range and the
    // fixture fails at once.
    yaml.replace(yaml.find(" Item: {"), 8, " Pet: {");
    pet = test::AddObjects(yaml)->GetComponent<Pet>();
    test::ComponentAt<MeshAnimator>("Hen/Face/Eyes")->SetAnimation(test::Look(7));
    Step();
  }

  // An expression's enum value is also its frame in the eyes' animation, so the tests compare the
  // two as ints.
  int Face() const { return test::ComponentAt<MeshAnimator>("Hen/Face/Eyes")->CurrentFrame; }

  Ref<Pet> pet;
};

// Sleep changes three things together: the expression, the blinking, which stops, and the snore
// effect, a clone placed under Face. Waking has to undo all three.
TEST_F(Pets, ASleepingPetLooksSleepyAndSnoresUntilItWakes) {
  ASSERT_TRUE(pet->MyMouth);
  pet->BedReact(DirectionX::Left, true, false, false, true);
  EXPECT_EQ(Face(), static_cast<int>(FaceExpressionEnum::Sleepy));
  EXPECT_FALSE(pet->BlinkBehaviour.Active);
  ASSERT_TRUE(test::ObjectAt("Hen/Face/snore(Clone)"));
  pet->WakeUp();
  Step();
  EXPECT_EQ(Face(), static_cast<int>(FaceExpressionEnum::Neutral));
  EXPECT_TRUE(pet->BlinkBehaviour.Active);
  EXPECT_FALSE(pet->GetObject()->Find("Face/snore(Clone)"));
}

// Only the object tagged Toilet seats the pet; the untagged Bowl leaves it standing.
TEST_F(Pets, APetPutOnAToiletSitsThereUntilItIsDraggedOff) {
  test::AddObjects("{name: Toilet, tag: Toilet}");
  test::AddObjects("{name: Bowl}");
  pet->SitReact(test::ObjectAt("Bowl"));
  EXPECT_FALSE(pet->SittingOnToilet);
  pet->SitReact(test::ObjectAt("Toilet"));
  EXPECT_TRUE(pet->SittingOnToilet);
  pet->OnRelease(VTouch(), true);
  EXPECT_TRUE(pet->SittingOnToilet) << "a tap keeps it seated";
  // Both releases pass the same arguments. HoldStart alone tells the end of a drag from a tap.
  pet->HoldStart = true;
  pet->OnRelease(VTouch(), true);
  EXPECT_FALSE(pet->SittingOnToilet);
}

// The delay is 2 seconds. After 1.5 there is no egg, after 2.5 there are two: each helping of
// seeds counts, their delays run side by side, and the pebble, which has no GrainForage ID, adds
// nothing.
TEST_F(Pets, AHenLaysAnEggAWhileAfterEatingTheRightFood) {
  const auto eggs = [] {
    int count = 0;
    // Matches the start of the name, as a spawned copy can carry a suffix, like the snore's
    // (Clone).
    for (const Ref<Item>& item : FindAllInScene<Item>()) count += item->Name().starts_with("Egg");
    return count;
  };
  const Ref<Item> pebble = test::AddItem({.name = "Pebble"});
  const Ref<Item> seeds = test::AddItem({.name = "Seeds", .item = "Combine: {CombineID: GrainForage}"});
  Step();
  pet->MyMouth->ReactToEating(pebble);
  pet->MyMouth->ReactToEating(seeds);
  pet->MyMouth->ReactToEating(seeds);
  StepSeconds(1.5f);
  EXPECT_EQ(eggs(), 0);
  StepSeconds(1);
  EXPECT_EQ(eggs(), 2);
}

}  // namespace
}  // namespace kivo
