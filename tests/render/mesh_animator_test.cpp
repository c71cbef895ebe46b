#include "render/animation/mesh_animator.h"

#include <gmock/gmock.h>

#include "engine/scene/lifecycle.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_set.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

constexpr float kInterval = 1.0f / 12;

/// A door of four frames at 12 a second, counting the frames it shows.
struct Door : testing::Test {
  void SetUp() override {
    test::AddObjects("{name: Door, MeshAnimator: {}}");
    animator = test::ComponentAt<MeshAnimator>("Door");
    const Ref<MeshAnimationAsset> swing = MakeAsset<MeshAnimationAsset>();
    swing->FPS = 12;
    for (const char* art : {"food/apple", "food/apple_bottom", "food/apple_slice", "food/apple"})
      swing->frameReferences.Add(SVGMeshResource::Reference::Named(art));
    animator->SetAnimation(swing);
    animator->OnSwitchFrame.Add(animator.Get(), [this](int frame) { shown.push_back(frame); });
    animator->OnPlayComplete.Add(animator.Get(), [this] { ++completions; });
  }

  Ref<MeshAnimator> animator;
  std::vector<int> shown;
  int completions = 0;
};

TEST_F(Door, ALongFrameStepsSeveralFramesAndKeepsTheRest) {
  animator->SetLoop(-1);
  animator->Play();
  animator->Step(0.3f);
  EXPECT_THAT(shown, testing::ElementsAre(1, 2, 3));
  EXPECT_NEAR(animator->AccumulatedTime, 0.3f - 3 * kInterval, 1e-5);
}

TEST_F(Door, AFinitePlayShowsEachPassAndThenCompletes) {
  animator->SetLoop(2);
  EXPECT_EQ(animator->LastFrame(), 11);
  animator->Play(0);
  shown.clear();
  for (int i = 0; i < 11; ++i) animator->Step(kInterval);
  EXPECT_EQ(animator->CurrentFrame, 11);
  EXPECT_EQ(animator->CurrentIndex(), 3);
  EXPECT_EQ(completions, 0);
  animator->Step(kInterval);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(animator->IsComplete);
  EXPECT_FALSE(animator->IsPlaying);
  EXPECT_EQ(shown.size(), 11u) << "the completing step shows no frame";
}

TEST_F(Door, PlayingBackwards) {
  // Endless: from the first frame back to the last, with a counter that never goes below 0. Backwards it counts
  // in the second round, from 4 to 7.
  animator->SetLoop(-5);
  EXPECT_EQ(animator->Loop(), -1);
  animator->PlayReversed(0);
  EXPECT_EQ(animator->CurrentFrame, 4);
  animator->Step(kInterval);
  EXPECT_EQ(animator->CurrentFrame, 7);
  EXPECT_EQ(animator->CurrentIndex(), 3);

  // One pass, started on the first frame: done at the first step.
  animator->SetLoop(0);
  animator->PlayReversed(0);
  shown.clear();
  animator->Step(kInterval);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(animator->CurrentFrame, 0);
}

TEST_F(Door, OneFrameNeverStepsAndPlayingFromAFrameShowsItTwice) {
  animator->Play(2);
  EXPECT_THAT(shown, testing::ElementsAre(2, 2));

  const Ref<MeshAnimationAsset> still = MakeAsset<MeshAnimationAsset>();
  still->FPS = 12;
  still->frameReferences.Add(SVGMeshResource::Reference::Named("food/apple"));
  animator->Play(still);
  shown.clear();
  animator->Step(1);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(animator->AccumulatedTime, 0);
  EXPECT_EQ(completions, 0);
}

// A stopped animator is not called in every step, and plays as one that always was.
TEST_F(Door, AStoppedAnimatorLeavesTheStepsUntilItPlays) {
  test::Step();
  const int listed = Lifecycle::UpdatesListed();
  const Ref<MeshAnimator> twin = Instantiate(animator);
  test::Step(2);
  EXPECT_EQ(Lifecycle::UpdatesListed(), listed) << "both stopped";

  // A frame at 12 a second is five steps of 60 a second.
  animator->SetLoop(MeshAnimator::kEndless);
  animator->Play();
  test::Step(11);
  EXPECT_EQ(animator->CurrentFrame, 2);
  EXPECT_EQ(Lifecycle::UpdatesListed(), listed + 1);
  animator->Stop();
  test::Step();
  EXPECT_EQ(Lifecycle::UpdatesListed(), listed);

  // Time given to a stopped one is taken back in the next step, as before.
  animator->Jump(1, 0.5f);
  test::Step();
  EXPECT_EQ(animator->AccumulatedTime, 0);
  EXPECT_EQ(animator->CurrentFrame, 1);
  DestroyImmediate(twin->GetObject());
}

TEST(MeshSet, NeverPicksTheSameTwiceInARowUnlessItHasOnlyOne) {
  const Ref<MeshSet> set = MakeAsset<MeshSet>();
  for (const char* art : {"food/apple", "food/apple_bottom", "food/apple_slice"})
    set->meshReferences.Add(SVGMeshResource::Reference::Named(art));
  const SVGMeshResource::Reference* previous = &set->GetRandom();
  for (int i = 0; i < 50; ++i) {
    const SVGMeshResource::Reference* next = &set->GetRandom();
    EXPECT_NE(next, previous);
    previous = next;
  }
  set->meshReferences.resize(1);
  const Ref<MeshSet> single = MakeAsset<MeshSet>();
  single->meshReferences.Add(SVGMeshResource::Reference::Named("food/apple"));
  EXPECT_EQ(single->GetRandom().Name, "food/apple");
  EXPECT_EQ(single->GetRandom().Name, "food/apple") << "one graphic repeats";
}

}  // namespace
}  // namespace kivo
