/*
 * Drives a paged horizontal scroll view with scripted calls and fingers, then checks where its
 * content ends up, which page it reports and what its listeners hear. The fixture builds the view,
 * registers a listener and runs two frames before a test body starts. A test scrolls, lets frames
 * pass where the change needs time and reads the content's world position back. The last two tests
 * use no fixture and cover the shared UI manager and the screen's aspect ratio.
 */
#include <gtest/gtest.h>

#include "support/expected_log.h"
#include "ui_fixture.h"
#include "uikit/toolkit/kivo_scroll_view.h"

namespace kivo {
namespace {

using test::AddObjects, test::Step, test::StepSeconds, test::ComponentAt, test::ObjectAt;

/// Four pages of 10 units side by side, shown one at a time.
class Paging : public testing::Test {
 protected:
  Paging() {
    test::AddInterface();
    AddObjects(R"(
      name: Pages
      CollisionArea: {BoxTestRect: [0, 0, 10, 4]}
      KivoScrollView: {scrollDirection: Horizontal, _isPaged: true}
      children:
        - {name: Content, CollisionArea: {BoxTestRect: [0, 0, 40, 4]}, KivoView: {anchor: MiddleLeft}}
    )");
    Scroll()->AddListener(&sum);
    Step(2);
  }

  Ref<KivoScrollView> Scroll() { return ComponentAt<KivoScrollView>("Pages"); }
  // Content hangs by its middle left, so this is its left edge in world units. The view spans -5
  // to 5, which puts page n at -5 - 10n.
  float Left() { return ObjectAt("Pages/Content")->Position().x; }

  /// Hears every move from the start.
  struct Sum : Tracked, IKivoScrollListener {
    explicit Sum(float& moved) : moved(moved) {}
    void OnScrollPerformed(Vector2 movement) override { moved += movement.x; }
    float& moved;
  };

  // Stands before sum because members are initialised in order and sum keeps a reference to this
  // one.
  float moved = 0;
  Sum sum{moved};
};

TEST_F(Paging, PagesAreCountedAndTheClosestIsChosen) {
  EXPECT_EQ(Scroll()->GetRespondsToTouchTypesMask(), static_cast<int>(TouchType::HorizontalPan));
  Scroll()->ScrollToPage(2, false);
  Step();
  EXPECT_NEAR(Left(), -25, 1e-3f);
  EXPECT_EQ(Scroll()->GetCurrentPage(), 2);
  EXPECT_EQ(Scroll()->GetClosestPage(false), 2);
  EXPECT_EQ(Scroll()->GetPageCount(), 4);
  EXPECT_NEAR(Scroll()->GetPagePosition(), 2, 1e-4f);
  EXPECT_NEAR(moved, -20, 1e-3f) << "listeners hear every move";
}

/// Adds up the moves that it hears, may take a listener off the view as it hears one, and may write its letter into
/// a line at each.
struct MoveSum : Tracked, IKivoScrollListener {
  void OnScrollPerformed(Vector2 movement) override {
    moved += movement.x;
    if (line) *line += letter;
    // The pointer is cleared before the view is called, so the removal is asked for once only, in
    // the midst of the view's round of listeners.
    if (leaving) view->RemoveListener(std::exchange(leaving, nullptr));
  }

  float moved = 0;
  KivoScrollView* view = nullptr;
  IKivoScrollListener* leaving = nullptr;
  std::string* line = nullptr;
  char letter = 0;
};

TEST_F(Paging, ARemovedListenerHearsNoMoreMovesAndRemovingWhatIsNotThereDoesNothing) {
  MoveSum kept, removed, leavesAsItHears;
  leavesAsItHears.view = &*Scroll();
  leavesAsItHears.leaving = &leavesAsItHears;
  // The leaver stands between the other two: if its removal during the round made the view skip a
  // place, removed would miss the first move.
  for (MoveSum* listener : {&kept, &leavesAsItHears, &removed}) Scroll()->AddListener(listener);
  Scroll()->AddListener(nullptr);
  Scroll()->ScrollToPage(1, false);
  Step();
  EXPECT_NEAR(removed.moved, -10, 1e-3f);
  EXPECT_NEAR(leavesAsItHears.moved, -10, 1e-3f) << "it hears the move in which it leaves";

  Scroll()->RemoveListener(&removed);
  Scroll()->RemoveListener(&removed);
  Scroll()->RemoveListener(nullptr);
  Scroll()->ScrollToPage(3, false);
  Step();
  EXPECT_NEAR(kept.moved, -30, 1e-3f);
  EXPECT_NEAR(moved, -30, 1e-3f);
  EXPECT_NEAR(removed.moved, -10, 1e-3f);
  EXPECT_NEAR(leavesAsItHears.moved, -10, 1e-3f);
}

TEST_F(Paging, AListenerAddedTwiceIsRemovedFromItsFirstPlace) {
  std::string line;
  MoveSum a, b;
  a.line = b.line = &line;
  a.letter = 'a';
  b.letter = 'b';
  for (MoveSum* listener : {&a, &b, &a}) Scroll()->AddListener(listener);
  Scroll()->ScrollToPage(1, false);
  EXPECT_EQ(line, "aba");
  Scroll()->RemoveListener(&a);
  Scroll()->ScrollToPage(2, false);
  // Without its first a the list is b, a, which adds "ba". Had the last a gone instead, the line
  // would read "abaab".
  EXPECT_EQ(line, "ababa");
}

TEST_F(Paging, AnAnimatedPageChangeGlidesThereAndLeavesThePageToTheNextSearch) {
  Scroll()->ScrollToPage(1, true);
  EXPECT_EQ(Scroll()->GetCurrentPage(), 0);
  StepSeconds(4);
  EXPECT_NEAR(Left(), -15, 1e-3f);
  EXPECT_TRUE(Scroll()->IsIdle());
  Scroll()->UpdateCurrentPage();
  EXPECT_EQ(Scroll()->GetCurrentPage(), 1);
}

TEST_F(Paging, AReleaseSnapsToTheNearestPage) {
  test::FingerDown(0, {2, 0});
  // The finger goes from 2 to -4, 6 units of a 10 unit page, so page 1 is nearer than page 0. It
  // then rests before it lifts, so the snap follows from the position rather than from a flick.
  for (int step = 1; step <= 12; ++step) test::FingerMove(0, {2 - 0.5f * step, 0});
  StepSeconds(0.2f);
  test::FingerUp(0);
  StepSeconds(3);
  EXPECT_EQ(Scroll()->GetCurrentPage(), 1);
  EXPECT_NEAR(Left(), -15, 0.01f);
}

TEST_F(Paging, DrivenFromOutsideItIgnoresFingers) {
  Scroll()->SetExternallyDriven(true);
  test::FingerDown(0, {2, 0});
  test::FingerMove(0, {-2, 0});
  test::FingerUp(0);
  EXPECT_NEAR(Left(), -5, 1e-3f);
  // A UI position of -20 from the view's left edge is world x -25, which is page 2. Giving control
  // back must find that page with no frame in between.
  test::ComponentAt<KivoView>("Pages/Content")->SetUIPosition({-20, 0});
  Scroll()->SetExternallyDriven(false);
  EXPECT_TRUE(Scroll()->IsIdle());
  EXPECT_EQ(Scroll()->GetCurrentPage(), 2);
  Scroll()->ResetScroll();
  EXPECT_NEAR(Left(), -5, 1e-3f);
}

TEST_F(Paging, ARubberBandGivesLessAndLess) {
  // Here 10 comes out as about 3.55. The sign follows the first argument, and zero gives exactly
  // zero.
  EXPECT_NEAR(KivoScrollView::RubberDelta(10, 10), 10 * (1 - 1 / 1.55f), 1e-4f);
  EXPECT_NEAR(KivoScrollView::RubberDelta(-10, 10), -10 * (1 - 1 / 1.55f), 1e-4f);
  EXPECT_EQ(KivoScrollView::RubberDelta(0, 10), 0);
}

TEST(UIManager, ASecondManagerIsAnErrorButServes) {
  test::AddCamera();
  AddObjects("{name: First, KivoUIManager: {}}");
  test::ExpectLog("There appears to be two ui managers alive at this moment");
  AddObjects("{name: Second, KivoUIManager: {}}");
  EXPECT_EQ(KivoUIManager::GetSharedSceneInstance(), ComponentAt<KivoUIManager>("Second"));
  ObjectAt("First")->SetActive(false);
  EXPECT_TRUE(KivoUIManager::GetSharedSceneInstance()) << "found again in the scene";
  EXPECT_TRUE(KivoUIManager::ShouldRelayoutLayoutGroups() && KivoUIManager::ShouldRelayoutContentSizeFitters());
}

TEST(UIManager, AnUnmatchedScreenShapeIsWarnedOfOnce) {
  Screen::SetSize(1500, 1000);
  test::AddCamera();
  Screen::SetSize(1500, 1000);
  // Expected once for two calls: the second must answer None again without another warning. 1500 /
  // 1000 is the 1.5 in the line.
  test::ExpectLog("No aspect ratio matching aspect 1.5");
  EXPECT_EQ(KivoAspectRatioExtensions::GetCurrentAspectRatio(), KivoAspectRatio::None);
  EXPECT_EQ(KivoAspectRatioExtensions::GetCurrentAspectRatio(), KivoAspectRatio::None);
  EXPECT_THROW(KivoAspectRatioExtensions::FloatValue(KivoAspectRatio::None), Exception);
  Screen::SetSize(1600, 900);
  EXPECT_EQ(KivoAspectRatioExtensions::GetCurrentAspectRatio(), KivoAspectRatio::iPhone16x9);
}

}  // namespace
}  // namespace kivo
