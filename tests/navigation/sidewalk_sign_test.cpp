/*
 * Checks the sign that switches the street view from one character group to the next, and the
 * onboarding that scales its button. A switch waits for a moment, loads the next group and goes on
 * past groups with nobody in them, so results are read after a second of simulated time. The sign
 * shares the strip's switching state and must not start while a chunk is moving. The onboarding
 * test builds its own small objects and needs no street view.
 */
#include "navigation/sidewalk/sidewalk_onboarding_behaviour.h"
#include "navigation/sidewalk_test.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::StepSeconds;

class SidewalkSign : public test::StreetView {
 protected:
  // Opens the street view and lets the sign slide in, so the tests start with a sign that takes
  // taps.
  SidewalkSign() {
    toggle->ToggleSideWalk();
    StepSeconds(1);
  }

  CategoryID Current() const { return SideWalkCategorySign::currentCategoryID; }
  // The sign blocks taps by marking its touch parser busy, so this turns true again only when that
  // mark is taken off.
  bool TakesTaps() const { return !sign->touchParser->TouchBusy; }
};

TEST_F(SidewalkSign, TheGroupsGoRoundAndFantasyIsFollowedByEveryone) {
  Wait("adult", 1, CategoryID::FantasyCharacters);
  Wait("kid", 2, CategoryID::Kids);
  world->LoadSideWalkCharacters(false);
  SideWalkCategorySign::SetCurrentCategory(CategoryID::Babies);
  sign->SwitchCategory(false);
  EXPECT_FALSE(TakesTaps()) << "a second tap during the wait is ignored";
  StepSeconds(1);
  EXPECT_EQ(Current(), CategoryID::FantasyCharacters);
  EXPECT_EQ(floor->CharactersOnSidewalk.Count(), 1);
  EXPECT_TRUE(TakesTaps());
  // After the last group the round starts again at Favourite, which lists both characters whatever
  // their category.
  sign->SwitchCategory(false);
  StepSeconds(1);
  EXPECT_EQ(Current(), CategoryID::Favourite);
  EXPECT_EQ(floor->CharactersOnSidewalk.Count(), 2);
  EXPECT_FALSE(SideWalkCategorySign::SwitchingCategory);
}

TEST_F(SidewalkSign, AnEmptyGroupIsSkippedAtOnce) {
  for (int stamp = 1; stamp <= 3; ++stamp) Wait("adult", stamp, CategoryID::Adults);
  world->LoadSideWalkCharacters(false);
  // Starts from Favourite. UserCreated comes next and is empty, so one switch has to end two
  // groups further on.
  sign->SwitchCategory(false);
  StepSeconds(1);
  EXPECT_EQ(Current(), CategoryID::Adults) << "UserCreated had nobody";
  EXPECT_EQ(floor->CharactersOnSidewalk.Count(), 3);
  for (const Ref<Character>& character : floor->CharactersOnSidewalk) {
    // A wide bound: it tells a character in the row from one left far outside the view.
    EXPECT_LT(Abs(character->GetObject()->LocalPosition().x), 100) << "shown at its place";
  }
}

TEST_F(SidewalkSign, AnEmptyStreetViewAlwaysShowsEveryone) {
  SideWalkCategorySign::SetCurrentCategory(CategoryID::Kids);
  sign->SwitchCategory(false);
  StepSeconds(1);
  EXPECT_EQ(Current(), CategoryID::Favourite);
  EXPECT_FALSE(SideWalkCategorySign::SwitchingCategory);
}

TEST_F(SidewalkSign, CharactersThatNoGroupListsEndTheRoundOnEveryone) {
  // Records of unused creator slots: user-created, without a stored avatar.
  Wait("adult", 1, CategoryID::UserCreated);
  Wait("kid", 2, CategoryID::UserCreated);
  // Favourite lists neither record, so no group can end the search for a filled one. The round has
  // to stop there by itself and clear its skip and busy marks, or the sign would stay blocked.
  sign->SwitchCategory(false);
  StepSeconds(1);
  EXPECT_EQ(Current(), CategoryID::Favourite);
  EXPECT_FALSE(SideWalkCategorySign::SwitchingCategory);
  EXPECT_FALSE(sign->skip);
  EXPECT_TRUE(TakesTaps());
}

TEST_F(SidewalkSign, NoSwitchWhileTheStripMoves) {
  Wait("adult", 1);
  world->LoadSideWalkCharacters(false);
  // The strip counts as switching from this call on, so the tap that follows must leave the
  // category alone.
  strip->DragInNewChunk(true);
  sign->SwitchCategory(false);
  EXPECT_FALSE(SideWalkCategorySign::SwitchingCategory);
  EXPECT_EQ(Current(), CategoryID::Favourite);
}

TEST_F(SidewalkSign, TheSignSlidesInWhileShownAndOutAfter) {
  // The holder slides, not the sign inside it. Shown, it rests 2.35 to the left of
  // originalPosition.
  const Ref<GameObject> holder = sign->GetObject()->Parent();
  EXPECT_NEAR(holder->LocalPosition().x, sign->originalPosition.x - 2.35f, 1e-3f);
  EXPECT_TRUE(TakesTaps());
  toggle->ToggleSideWalk();
  // Taps are refused as soon as closing begins, before the sign has slid out.
  EXPECT_FALSE(TakesTaps());
  StepSeconds(1);
  EXPECT_NEAR(holder->LocalPosition().x, sign->originalPosition.x, 1e-3f);
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST(SidewalkOnboarding, TheButtonHidesForTheFirstVisitsAndPopsUpOnTheSecond) {
  test::AddCamera();
  test::AddObjects("{name: Package, ResourcePackageGeneral: {}}");
  const struct {
    int loads;
    // The first load keeps the button at scale 0, the second starts at 0 and grows to 1, and from
    // the third it is full size at once.
    float scaleAtStart, scaleLater;
  } cases[] = {{1, 0, 0}, {2, 0, 1}, {3, 1, 1}};
  for (const auto& each : cases) {
    const Ref<GameObject> holder = test::AddObjects(
        "{name: Holder, children: [{name: Anchor, children: [{name: Button}]}],"
        " SidewalkOnboardingBehaviour: {_sidewalkButtonAnchor: ./Anchor, _sidewalkButton: ./Anchor/Button}}");
    holder->GetComponent<SidewalkOnboardingBehaviour>()->DecideForLoadCount(each.loads);
    const Ref<GameObject> anchor = holder->Find("Anchor");
    test::Step();
    EXPECT_FLOAT_EQ(anchor->LocalScale().y, each.scaleAtStart) << each.loads;
    test::StepSeconds(3);
    EXPECT_NEAR(anchor->LocalScale().y, each.scaleLater, 1e-3f) << each.loads;
    // Each case gets a fresh holder, so no scale carries over from the case before.
    Destroy(holder);
    test::Step();
  }
}

}  // namespace
}  // namespace kivo
