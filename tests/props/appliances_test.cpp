/*
 * Checks a disc player that plays one disc at a time, a till whose drawer runs on a payment and
 * closes again, and walkie-talkies that answer one another. The scenes are built from YAML, and
 * the tests call the props' methods or attach items directly instead of moving fingers. They then
 * step by frames or seconds and read the state, so the waits have to match the animation lengths
 * and delays: a longer drawer animation, for example, needs longer waits.
 */
#include <gtest/gtest.h>

#include "core/items/item.h"
#include "props/machines/appliances/disc_spot.h"
#include "props/machines/appliances/walkie_talkie.h"
#include "props/machines/shop/cash_register.h"
#include "render/animation/mesh_animator.h"
#include "render/video/tv_animation.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step, test::StepSeconds;

class DiscPlayer : public testing::Test {
 protected:
  DiscPlayer() {
    test::AddCamera();
    // The discs name different video files, so the path on the television tells which of them is
    // playing.
    test::AddObjects(R"(
- {name: Package, ResourcePackageGeneral: {}}
- name: Player
  CollisionArea: {}
  TouchInputParser: {}
  DiscSpot: {TappableObject: {Enabled: true, TouchParser: .}, DiscArea: ., EjectSpot: ./Eject, Screen: ../Tv}
  children: [{name: Eject, at: [2, 0.5]}]
- {name: Tv, MeshRenderer: {}, TvAnimation: {}}
- name: Cartoon
  from: items/base/item
  art: food/apple
  at: [5, 0]
  Item: {Attachable: {VideoFileName: TvAnimations/cartoon/cartoon.mp4}}
- name: Concert
  from: items/base/item
  art: food/apple
  at: [7, 0]
  Item: {Attachable: {VideoFileName: TvAnimations/static/static.mp4}}
)");
    player = ComponentAt<DiscSpot>("Player");
    cartoon = ComponentAt<Item>("Cartoon");
    concert = ComponentAt<Item>("Concert");
    // Discs that come back with the scene are left alone for a moment.
    StepSeconds(0.6f);
  }

  void Insert(const Ref<Item>& disc) {
    // Attaching the disc to the player's depth sorter is how it goes in; the step lets the player
    // take it up.
    disc->DepthSorting.AttachToParentDepthSorter(ObjectAt("Player"));
    Step();
  }

  // Read from the touch lock and not from a renderer: a disc counts as hidden while its touch
  // parser is busy.
  static bool Hidden(const Ref<Item>& disc) { return disc->TouchParser->TouchBusy; }

  Ref<DiscSpot> player;
  Ref<Item> cartoon;
  Ref<Item> concert;
};

TEST_F(DiscPlayer, ADiscSwitchesItOnAndASecondOneEjectsTheFirst) {
  Insert(cartoon);
  EXPECT_TRUE(player->TappableObject.IsOn());
  EXPECT_TRUE(Hidden(cartoon));
  // The disc lay at x = 5 and has been pulled to the player's place at 0.
  EXPECT_NEAR(cartoon->Position().x, 0, 1e-4f);
  const Ref<TvAnimation> tv = ComponentAt<TvAnimation>("Tv");
  EXPECT_EQ(tv->CurrentVideoFilePath(), "TvAnimations/cartoon/cartoon.mp4");

  Insert(concert);
  EXPECT_TRUE(Hidden(concert));
  // The ejected disc must be free in both ways: its touches work again, and it no longer sits
  // below the player.
  EXPECT_FALSE(Hidden(cartoon));
  EXPECT_TRUE(cartoon->TouchParser->IsEnabled());
  // The eject spot is at (2, 0.5) from the player, which stands at 0, and the first disc lands
  // there.
  EXPECT_NEAR(cartoon->Position().x, 2, 1e-4f);
  EXPECT_NEAR(cartoon->Position().y, 0.5f, 1e-4f);
  EXPECT_FALSE(cartoon->GetObject()->IsAtOrBelow(ObjectAt("Player")));

  EXPECT_EQ(tv->CurrentVideoFilePath(), "TvAnimations/static/static.mp4");

  player->TappableObject.TurnOff();
  EXPECT_FALSE(Hidden(concert)) << "a switched-off player shows its disc";
  EXPECT_FALSE(tv->IsPlaying());
  // The reverse of Insert: taking the disc out means detaching it from the player's depth sorter.
  concert->DepthSorting.DetachFromParentDepthSorter();
  Step();
  EXPECT_EQ(tv->CurrentVideoFilePath(), "") << "taken out, its video is unloaded";
  player->TappableObject.TurnOn();
  EXPECT_FALSE(Hidden(concert)) << "taken out, it is no longer played";
  EXPECT_EQ(tv->CurrentVideoFilePath(), DiscSpot::STATIC_VIDEO) << "an empty player shows static";
}

/// A till and its drawer from `objects`, in which {} stands for the drawer's animation of twelve frames a fifth of a
/// second long; started.
void AddTill(std::string_view objects) {
  test::AddCamera();
  std::string frames;
  for (int i = 0; i < 12; ++i) frames += fmt::format("farm/crop_carrot#{},", i);
  // Doubled braces are literal braces to fmt, which leaves the single pair for the frames. The
  // scenes passed in as `objects` follow the same rule.
  const std::string drawer = fmt::format("{{MeshAnimationAsset: {{FPS: 60, frameReferences: [{}]}}}}", frames);
  // fmt::runtime is needed because `objects` is not known at compile time, so a wrong brace in it
  // throws when the test runs.
  test::AddObjects("- {name: Package, ResourcePackageGeneral: {}}" + fmt::format(fmt::runtime(objects), drawer));
  Step(2);
}

TEST(CashRegister, EveryPaymentRingsButARunningDrawerIsNotRestarted) {
  AddTill(R"(
- name: Till
  CollisionArea: {{}}
  CashRegister: {{TappableObject: {{Enabled: true}}, CashArea: ., StatelessAnimator: ./Drawer}}
  children:
    - {{name: Drawer, MeshAnimator: {{AnimationAsset: {}}}}}
)");
  const Ref<CashRegister> till = ComponentAt<CashRegister>("Till");
  const Ref<MeshAnimator> drawer = ComponentAt<MeshAnimator>("Till/Drawer");
  till->EatCash();
  EXPECT_TRUE(till->TappableObject.IsOn());
  // Four frames in, the drawer is still inside its twelve, so the second payment meets it running.
  Step(4);
  const int frame = drawer->CurrentFrame;
  EXPECT_GT(frame, 0);
  till->EatCash();
  Step();
  // A restart would have put it back near frame 0, so a higher number shows that it ran on.
  EXPECT_GT(drawer->CurrentFrame, frame);
  StepSeconds(0.5f);
  EXPECT_FALSE(drawer->IsPlaying);
  // An animation left at its end would stand at frame 11; 0 shows that the drawer was set back.
  EXPECT_EQ(drawer->CurrentFrame, 0) << "the drawer is closed again";
}

// The drawer closes after the till's own play, also when the till is put away meanwhile, and only after that one.
TEST(CashRegister, ADrawerStillClosesWhenTheTillIsPutAwayWhileItPlays) {
  // The drawer stands beside the till here and not below it, since putting the till away would
  // otherwise switch off the drawer too.
  AddTill(R"(
- {{name: Till, CollisionArea: {{}}, CashRegister: {{TappableObject: {{Enabled: true}}, CashArea: ., StatelessAnimator: ../Drawer}}}}
- {{name: Drawer, MeshAnimator: {{AnimationAsset: {}}}}}
)");
  const Ref<CashRegister> till = ComponentAt<CashRegister>("Till");
  const Ref<MeshAnimator> drawer = ComponentAt<MeshAnimator>("Drawer");
  till->EatCash();
  Step(2);
  till->GetObject()->SetActive(false);
  // Makes sure that the till went away while the drawer was running; otherwise the rest would
  // prove nothing.
  ASSERT_TRUE(drawer->IsPlaying);
  StepSeconds(0.5f);
  EXPECT_FALSE(drawer->IsPlaying);
  EXPECT_EQ(drawer->CurrentFrame, 0);
  drawer->Play(0, 1.0f);
  StepSeconds(0.5f);
  // This run was started from outside the till, so it rests on the last of the frames 0 to 11. A
  // closing left over from the payment would have put it at 0.
  EXPECT_EQ(drawer->CurrentFrame, 11) << "only the till's own play closes it, once";
}

TEST(CashRegister, SaysWhenItHasNoCashArea) {
  // Announced before the object is added, so the message is expected whether it comes on adding or
  // in the steps after.
  test::ExpectLog("Till is missing it's cash area!");
  test::AddObjects("{name: Till, CashRegister: {}}");
  Step(2);
}

TEST(WalkieTalkie, TheOthersAnswerOnceAndNobodyAnswersBack) {
  test::AddCamera();
  test::AddObjects(R"(
- {name: Red, from: items/base/item, art: food/apple, at: [0, 0], Item: {StatelessTappable: {Enabled: true}}, WalkieTalkie: {}}
- {name: Blue, from: items/base/item, art: food/apple, at: [3, 0], Item: {StatelessTappable: {Enabled: true}}, WalkieTalkie: {}}
- {name: Green, from: items/base/item, art: food/apple, at: [6, 0], Item: {StatelessTappable: {Enabled: true}}, WalkieTalkie: {}}
- {name: Stone, WalkieTalkie: {}}
)");
  Step(2);
  EXPECT_EQ(WalkieTalkie::AllWalkieTalkies.Count(), 3) << "one without an item takes no part";
  int answers = 0;
  int redTaps = 0;
  Tracked listener;
  // Red makes the call and is counted separately, so replies from Blue and Green do not mix with
  // its own tap.
  for (const char* name : {"Blue", "Green"}) {
    ComponentAt<Item>(name)->StatelessTappable.OnTapped.Add(&listener, [&] { ++answers; });
  }
  ComponentAt<Item>("Red")->StatelessTappable.OnTapped.Add(&listener, [&] { ++redTaps; });
  ComponentAt<Item>("Red")->StatelessTappable.OnTap();
  StepSeconds(0.5f);
  EXPECT_EQ(answers, 0);
  StepSeconds(0.2f);
  // No answer at 0.5 seconds and at least two at 0.7 place the replies between those times.
  EXPECT_GE(answers, 2);
  StepSeconds(0.4f);
  // Read at 1.1 seconds. Three more seconds must add nothing, which would catch an answer that
  // sets off another.
  const int answered = answers;
  StepSeconds(3);
  // The one tap is the test's own; a reply from Red would make it two.
  EXPECT_EQ(redTaps, 1) << "nobody answers back";
  EXPECT_EQ(answers, answered) << "the call is over";
}

}  // namespace
}  // namespace kivo
