#include <gtest/gtest.h>

#include "core/audio/sound_fixture.h"
#include "core/items/test_items.h"
#include "support/fingers.h"
#include "world/ice/ice_surface.h"
#include "world/surfaces/world_surface.h"

namespace kivo {
namespace {

using test::FingerDown, test::FingerMove, test::FingerUp, test::Step, test::StepSeconds;

constexpr std::string_view kRink =
    "{name: Rink, from: world/base/surface, with: {area: [0, 0, 60, 6], kind: Ice}, IceSurface: {},"
    " WorldSurface: {DepthSorting: {SortingType: None}}}";

// A wide rink from y -3 to 3, and a mug standing in the middle of it. Things on ice are not attached to it, which
// would end their glide.
class Ice : public testing::Test {
 protected:
  Ice() {
    test::AddCamera();
    test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
    test::AddObjects(kRink);
    mug = test::AddItem({.object = "at: [0, 0]"});
    Step(3);
  }

  float X() const { return mug->Position().x; }

  Ref<Item> mug;
};

TEST_F(Ice, AThingLetGoWhileMovingGlidesOnAndSlowsDown) {
  FingerDown(0, {0, 0});
  for (const float x : {0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f, 2.1f}) FingerMove(0, {x, 0.5f});
  FingerUp(0);
  const float let_go = X();
  StepSeconds(1);
  const float first = X() - let_go;
  StepSeconds(1);
  const float second = X() - let_go - first;
  EXPECT_GT(first, 3);
  EXPECT_GT(second, 2);
  EXPECT_LT(second, first);
  EXPECT_FLOAT_EQ(mug->Position().y, 0.5f);

  // The rink's friction stops it well before its far end.
  StepSeconds(15);
  const float resting = X();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(X(), resting);
  EXPECT_LT(resting, 25);
}

TEST_F(Ice, AThingLetGoAtRestStays) {
  FingerDown(0, {0, 0});
  FingerMove(0, {0, 0.5f});
  StepSeconds(0.5f);
  FingerUp(0);
  StepSeconds(1);
  const float landed = X();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(X(), landed);
  EXPECT_NEAR(landed, 0, 0.3f);
}

// A puck that stands on the ice when the place opens, as the things on a rink do, glides off when a held stick
// sweeps through it.
TEST_F(Ice, AThingThatStartsOnTheIceGlidesWhenPushed) {
  const Ref<Item> puck =
      test::AddItem({.name = "Puck", .item = "FallOnStart: true, canBePushedOnIce: true", .object = "at: [4, 0]"});
  test::AddItem(
      {.name = "Stick", .item = "canPushOnIce: true, icePushTransform: ., icePushRange: 1", .object = "at: [1, 0]"});
  Step(3);
  FingerDown(0, {1, 0});
  for (float x = 1.4f; x < 6; x += 0.4f) FingerMove(0, {x, 0});
  FingerUp(0);
  StepSeconds(1);
  EXPECT_GT(puck->Position().x, 7);
}

// What is put down on the ice is heard landing, as on any other ground, whether it then glides or stays.
class IceSounds : public test::SoundFixture {};

TEST_F(IceSounds, AThingLetGoOnTheIceIsHeardLanding) {
  test::AddObjects("{name: Package, ResourcePackageGeneral: {Sfx_PickUpHard: one}}");
  test::AddObjects(kRink);
  test::AddItem({.item = "AudioType: Hard", .object = "at: [0, 0]"});
  StepSeconds(1.1f);
  // Let go at rest, then while moving.
  for (const float to : {0.0f, 2.1f}) {
    FingerDown(0, {0, 0.2f});
    FingerMove(0, {to, 0.5f});
    StepSeconds(0.5f);
    FingerUp(0);
    StepSeconds(2);
  }
  // Each time: lifted, then landed.
  EXPECT_EQ(Audio::PlayedClips(), (Names{"one", "one", "one", "one"}));
}

}  // namespace
}  // namespace kivo
