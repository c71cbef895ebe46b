/*
 * Feeds items to mouths and checks the face shown, the effect on the eater, the particles and what
 * becomes of the food. MouthOf builds a face with eyes and a mouth below it, and SetupOwner ties
 * the mouth to a character where a test needs an eater. ReactToEating does the work and returns
 * what its caller has to do with the item. The digesting mouth handles the item itself and looks
 * its tags up in a table of rules.
 */
#include <gtest/gtest.h>

#include "characters/face/face_animator.h"
#include "characters/face/mirel_mouth.h"
#include "characters/face/mouth.h"
#include "characters/test_wearer.h"
#include "core/tags/tag_behaviour.h"
#include "engine/particles/particle_system.h"
#include "render/animation/mesh_animator.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Step;

class Eating : public testing::Test {
 protected:
  Eating() {
    test::AddCamera();
    test::AddCharacterSurroundings();
  }

  // The kind picks which mouth component is created, but it is looked up as a Mouth, so a derived
  // one has to be cast by the caller. The crumbs do not loop and are over after about half a
  // second: 0.3 of play and up to 0.2 of particle life.
  Ref<Mouth> MouthOf(std::string_view name, std::string_view kind = "Mouth") {
    test::AddObjects(
        fmt::format("{{name: {}, CollisionArea: {{}}, FaceAnimator: {{DepthSorting: {{SortingType: Base, SortArea: "
                    ".}}}}, children: [{{name: Eyes, "
                    "MeshAnimator: {{}}}}, {{name: Mouth, CollisionArea: {{}}, {}: {{FaceAnimator: .., "
                    "EatParticles: ./Crumbs}}, children: [{{name: Crumbs, ParticleSystem: {{Loop: false, "
                    "Duration: 0.3, StartLifetime: 0.2, Bursts: 3}}}}]}}]}}",
                    name, kind));
    test::ComponentAt<MeshAnimator>(fmt::format("{}/Eyes", name))->SetAnimation(test::Look(7));
    Step();
    return test::ComponentAt<Mouth>(fmt::format("{}/Mouth", name));
  }

  // The eyes' current frame number stands for the expression, so it can be compared with the enum
  // value cast to int.
  static int FaceShown(const Ref<Mouth>& mouth) {
    return mouth->FaceAnimator->GetObject()->Find("Eyes")->GetComponent<MeshAnimator>()->CurrentFrame;
  }

  static Ref<Item> Food(std::string_view name, std::string_view tags = "") {
    const Ref<Item> food = test::AddItem({.name = name, .object = fmt::format("TagBehaviour: {{Tags: [{}]}}", tags)});
    Step();
    return food;
  }
};

TEST_F(Eating, TheRaisinHaterLooksAngryAtRaisinsAndEveryoneElseIsHappy) {
  // The second and third rows each change one thing, the food or the eater, so neither raisins nor
  // Brenik alone cause anger. The first row also shows that the suffix of a cloned object does not
  // hide who is eating.
  const struct {
    const char* eater;
    const char* food;
    FaceExpressionEnum face;
  } cases[] = {
      {"Brenik(Clone)", "Raisins", FaceExpressionEnum::Angry},
      {"Brenik", "Biscuit", FaceExpressionEnum::Happy},
      {"Tavu", "Raisins", FaceExpressionEnum::Happy},
  };
  for (const auto& row : cases) {
    const Ref<Mouth> mouth = MouthOf(row.eater);
    const Ref<Character> eater = test::AddWearer("Eater");
    mouth->SetupOwner(eater);
    // The wearer is created as Eater and renamed after SetupOwner, so by the time of the meal both
    // the face and its owner carry the row's name.
    eater->GetObject()->SetName(row.eater);
    int eaten = 0;
    mouth->OnEat.Add(mouth, [&](const Ref<ComponentContainer>&) { ++eaten; });
    EXPECT_EQ(mouth->ReactToEating(Food(row.food)), Mouth::EnumPostEatAction::Destroy);
    EXPECT_EQ(FaceShown(mouth), static_cast<int>(row.face)) << row.eater << " " << row.food;
    EXPECT_EQ(eaten, 1);
    EXPECT_GT(eater->InteractedWithTimeStamp, 0);
    // Destroyed at once and not at the end of a frame, so the next row's lookups by name cannot
    // meet objects of this one.
    DestroyImmediate(mouth->GetObject()->Parent());
    DestroyImmediate(eater->GetObject());
  }
}

TEST_F(Eating, WhatMakesIllReachesTheEatersHealth) {
  test::AddObjects("{name: Illnesses, HealthManager: {}}");
  const Ref<Mouth> mouth = MouthOf("Face");
  const Ref<Character> eater = test::AddWearer("Eater");
  mouth->SetupOwner(eater);
  Step();
  // The disease is a tag on the food. It reaches the character only through the owner set on the
  // mouth.
  mouth->ReactToEating(Food("Old fish", "Disease2"));
  EXPECT_TRUE(eater->Health.IsSick());
}

TEST_F(Eating, TheAfterMealParticlesWaitForTheCrumbsThatWereJustMade) {
  const Ref<Mouth> mouth = MouthOf("Face");
  // The inactive object serves as a template. What plays is a copy placed below the mouth, which
  // the lookups find by its (Clone) suffix.
  test::AddObjects("{name: Stars, active: false, ParticleSystem: {Loop: false, Duration: 0.1}}");
  mouth->PostEatParticles = test::ComponentAt<ParticleSystem>("Stars");
  // The mouth's own crumbs have long since played out.
  test::StepSeconds(1);
  mouth->PlayParticles();
  const auto afterwards = [&] { return static_cast<bool>(mouth->GetObject()->Find("Stars(Clone)")); };
  EXPECT_TRUE(mouth->GetObject()->Find("Crumbs(Clone)"));
  // At 0.2 seconds the new crumbs are still playing, so the stars must not be there yet. After 1.2
  // seconds in all the crumbs are over and the stars have come.
  test::StepSeconds(0.2f);
  EXPECT_FALSE(afterwards()) << "came with the crumbs";
  test::StepSeconds(1);
  EXPECT_TRUE(afterwards());
}

TEST_F(Eating, TheDigestingMouthPassesWhatMatchesARuleAndTheRestVanishes) {
  const Ref<MirelMouth> mouth = MouthOf("Yeti", "MirelMouth").As<MirelMouth>();
  ASSERT_TRUE(mouth);
  test::AddObjects("{name: Exit, at: [5, -2]}");
  mouth->bungholeTransform = test::ObjectAt("Exit");
  // Two rules share a tag, and each rule that matches counts. The bun carries both Disease1 and
  // Cure1 and so gets 2 + 1 = 3 candidates, while the plate's tag is in no rule.
  mouth->foodToPoopTable = {{Tag::Disease1, KivoPrefabReference::FromPath("wrappers/a")},
                            {Tag::Disease1, KivoPrefabReference::FromPath("wrappers/b")},
                            {Tag::Cure1, KivoPrefabReference::FromPath("wrappers/c")}};
  const Ref<Item> plate = Food("Plate", "Disease4");
  const Ref<Item> bun = Food("Bun", "Cure1, Disease1");
  // The bun lies on the plate, so eating the plate must also deal with what is attached to it.
  bun->GetObject()->SetParent(plate->GetObject());
  EXPECT_EQ(mouth->FindPossiblePoops(bun).Count(), 3);
  EXPECT_TRUE(mouth->FindPossiblePoops(plate).empty());

  // DoNothing tells the caller to leave the item alone, since this mouth disposes of it itself.
  EXPECT_EQ(mouth->ReactToEating(plate), Mouth::EnumPostEatAction::DoNothing);
  Step();
  EXPECT_FALSE(plate) << "nothing comes of a plate";
  // The bun has a matching rule and outlives its plate. It must have been detached before the
  // plate was destroyed, or it would have gone with its parent, and it waits switched off.
  ASSERT_TRUE(bun);
  EXPECT_FALSE(bun->GetObject()->Parent());
  EXPECT_FALSE(bun->GetObject()->ActiveSelf());
}

}  // namespace
}  // namespace kivo
