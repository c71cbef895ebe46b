/*
 * Builds small trees of views from scene text, lets a few frames run and checks where the layout
 * puts them and how large it makes them. Positions come from a view's anchor on its parent view,
 * or on the screen of 20 by 10 units centred at the origin if it has none. On top of that come
 * scaling with the parent, blending by screen shape, rows and columns, fitting to the children,
 * and tweens. The steps matter, since much of the layout is done per frame and not when an object
 * is added.
 */
#include <cmath>

#include "engine/text/text_mesh.h"
#include "ui_fixture.h"
#include "uikit/toolkit/kivo_layout_group.h"
#include "uikit/toolkit/kivo_ui_tweening.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::AddObjects, test::Step, test::ObjectAt, test::ComponentAt;

class ViewLayout : public testing::Test {
 protected:
  ViewLayout() { test::AddInterface(); }
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* why = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << why;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << why;
}

TEST_F(ViewLayout, ViewsStandOnTheirAnchorsOfTheScreenOrTheirParent) {
  AddObjects(R"(
    name: Panel
    CollisionArea: {BoxTestRect: [0, 0, 4, 2]}
    KivoView: {anchor: UpperRight, uiPosition: [-1, -1]}
    children:
      - name: Holder
        children:
          - {name: Corner, CollisionArea: {BoxTestRect: [0, 0, 1, 1]}, KivoView: {anchor: LowerLeft, uiPosition: [0.5, 0.25]}}
  )");
  Step(2);
  // The screen's upper right is (10, 5), and the UI position of (-1, -1) leads to (9, 4). The
  // object stands on the panel's own upper right corner, so its box reaches from there by (-4,
  // -2).
  ExpectNear(ObjectAt("Panel")->Position(), {9, 4});
  EXPECT_EQ(test::Box("Panel").BlPos, Vector2(-4, -2));
  // The view under an object without a view becomes the child of the nearest view above, and moves under it.
  const Ref<KivoView> corner = test::ViewAt("Panel/Corner");
  EXPECT_EQ(corner->GetParentView(), test::ViewAt("Panel"));
  EXPECT_EQ(corner->GetObject()->Parent(), ObjectAt("Panel"));
  // The panel's lower left lies at (-4, -2) from its object; adding (0.5, 0.25) gives (-3.5,
  // -1.75).
  ExpectNear(corner->GetObject()->LocalPosition(), {-3.5f, -1.75f});
  EXPECT_EQ(test::Box("Panel/Corner").BlPos, Vector2(0, 0));
  EXPECT_EQ(test::ViewAt("Panel")->GetChildViews().Count(), 1);

  corner->SetUIPositionX(1);
  ExpectNear(corner->GetObject()->LocalPosition(), {-3, -1.75f});
  // The panel's lower left is at (9 - 4, 4 - 2) = (5, 2) in the world, and (1, 0.25) is counted
  // from there.
  ExpectNear(corner->TransformUIToWorldPosition({1, 0.25f}), {6, 2.25f});
}

TEST_F(ViewLayout, ChildrenFollowTheirParentsSize) {
  AddObjects(R"(
    name: Parent
    CollisionArea: {BoxTestRect: [0, 0, 10, 4]}
    KivoView: {}
    children:
      - {name: Margins, CollisionArea: {BoxTestRect: [0, 0, 6, 1]}, KivoView: {_horizontalScaleOption: KeepMargins}}
      - name: Share
        CollisionArea: {BoxTestRect: [0, 0, 5, 1]}
        KivoView: {_horizontalScaleOption: Proportional, uiPosition: [1, 0]}
  )");
  Step(2);
  ComponentAt<CollisionArea>("Parent")->SetWidth(12);
  Step();
  // Margins keeps the 10 - 6 = 4 units around it, so 12 - 4 = 8. Share keeps its half of the
  // width, 6, and its position grows by the same 12 / 10, from 1 to 1.2.
  EXPECT_NEAR(test::Box("Parent/Margins").Size.x, 8, 1e-4f);
  EXPECT_NEAR(test::Box("Parent/Share").Size.x, 6, 1e-4f);
  EXPECT_NEAR(test::ViewAt("Parent/Share")->uiPosition.x, 1.2f, 1e-4f);
  Step();
  EXPECT_NEAR(test::Box("Parent/Margins").Size.x, 8, 1e-4f) << "once only";
}

TEST_F(ViewLayout, AScreenShapeBetweenTwoOverridesBlendsThem) {
  Screen::SetSize(1500, 1000);
  AddObjects(R"(
    name: Blended
    CollisionArea: {BoxTestRect: [0, 0, 1, 1]}
    KivoView:
      _aspectOverrides:
        - {aspectRatio: iPad4x3, size: [2, 2], uiPosition: [0, 0]}
        - {aspectRatio: iPhone16x9, size: [4, 2], uiPosition: [1, 0]}
  )");
  Step(2);
  // The shape 1.5 lies between 1.333 and 1.778 at t = 0.375, which makes the width 2.75 and the
  // position 0.375.
  const float t = (1.5f - 4.0f / 3) / (16.0f / 9 - 4.0f / 3);
  EXPECT_NEAR(test::Box("Blended").Size.x, 2 + 2 * t, 1e-4f);
  EXPECT_NEAR(test::ViewAt("Blended")->uiPosition.x, t, 1e-4f);
}

TEST_F(ViewLayout, ARendererWithNothingToShowLeavesTheScaleAlone) {
  AddObjects(R"(
    name: Empty
    CollisionArea: {BoxTestRect: [0, 0, 2, 1]}
    TextMesh: {Text: ""}
    KivoView: {_scaleRendererToCBArea: true}
  )");
  Step(3);
  const Vector3 scale = ObjectAt("Empty")->LocalScale();
  EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y));
  // An empty text has no size to scale up to the area, and dividing by its zero width would give
  // no finite scale.
  EXPECT_EQ(scale, Vector3::One());
}

TEST_F(ViewLayout, RowsAndColumnsPlaceTheirChildren) {
  AddObjects(R"(
    name: Row
    CollisionArea: {BoxTestRect: [0, 0, 10, 2]}
    KivoView: {}
    KivoHorizontalLayoutGroup: {_childAlignment: MiddleCenter, spacing: 0.5}
    children:
      - {name: A, CollisionArea: {BoxTestRect: [0, 0, 1, 1]}, KivoView: {}}
      - {name: B, CollisionArea: {BoxTestRect: [0, 0, 2, 1]}, KivoView: {}}
      - {name: C, CollisionArea: {BoxTestRect: [0, 0, 1, 1]}, KivoView: {}}
  )");
  AddObjects(R"(
    name: Column
    at: [0, -3]
    CollisionArea: {BoxTestRect: [0, 0, 2, 4]}
    KivoView: {uiPosition: [0, -3]}
    KivoVerticalLayoutGroup: {_childAlignment: UpperRight, paddingTop: 0.2, paddingLeft: 0.1}
    children:
      - {name: A, CollisionArea: {BoxTestRect: [0, 0, 1, 1]}, KivoView: {}}
      - {name: B, CollisionArea: {BoxTestRect: [0, 0, 1, 1]}, KivoView: {}}
  )");
  AddObjects(R"(
    name: Single
    at: [0, 3]
    CollisionArea: {BoxTestRect: [0, 0, 6, 2]}
    KivoView: {uiPosition: [0, 3]}
    KivoHorizontalLayoutGroup: {_childAlignment: MiddleCenter, spacingType: Flexible}
    children:
      - {name: Only, CollisionArea: {BoxTestRect: [0, 0, 2, 1]}, KivoView: {}}
  )");
  Step(2);
  // The widths 1 + 2 + 1 and two gaps of 0.5 make 5, so the row starts at -2.5: A covers -2.5 to
  // -1.5, B -1 to 1 and C 1.5 to 2.5.
  ExpectNear(ComponentAt<CollisionArea>("Row/A")->GetWorldCenter(), {-2, 0});
  ExpectNear(ComponentAt<CollisionArea>("Row/B")->GetWorldCenter(), {0, 0});
  ExpectNear(ComponentAt<CollisionArea>("Row/C")->GetWorldCenter(), {2, 0});
  // Top-aligned columns grow downwards from the top padding; every column adds the left padding.
  ExpectNear(ObjectAt("Column/A")->Position(), {1.1f, -1.2f});
  // The box spans x -1 to 1 and y -5 to -1, and the children stand on their upper right corners: x
  // is 1 + 0.1, A starts at -1 - 0.2 and B one height of 1 below it.
  ExpectNear(ObjectAt("Column/B")->Position(), {1.1f, -2.2f});
  // One child has no gap to share out, and stands in the middle.
  ExpectNear(ComponentAt<CollisionArea>("Single/Only")->GetWorldCenter(), {0, 3});

  const Ref<KivoLayoutGroup> row = ComponentAt<KivoHorizontalLayoutGroup>("Row");
  // Laying out must give the same result however often it runs; an offset added to the current
  // positions would shift A a little further with each call.
  row->Relayout();
  row->Relayout();
  ExpectNear(ComponentAt<CollisionArea>("Row/A")->GetWorldCenter(), {-2, 0}, "again");
  // An alignment the group does not know has to throw and not place the children somewhere.
  row->_childAlignment = static_cast<KivoAnchor>(9);
  EXPECT_THROW(row->Relayout(), Exception);
}

TEST_F(ViewLayout, AFitterEnclosesTheChildrenAndThePaddings) {
  AddObjects(R"(
    name: Fitted
    CollisionArea: {BoxTestRect: [0, 0, 5, 5]}
    KivoView: {}
    KivoVerticalLayoutGroup: {_childAlignment: UpperCenter, paddingBottom: 0.25, paddingTop: 0.5, spacing: 0.5}
    KivoContentSizeFitter: {_verticalFit: true}
    children:
      - {name: A, CollisionArea: {BoxTestRect: [0, 0, 1, 1]}, KivoView: {}}
      - {name: B, CollisionArea: {BoxTestRect: [0, 0, 1, 2]}, KivoView: {}}
  )");
  AddObjects(R"(
    name: Bare
    CollisionArea: {BoxTestRect: [0, 0, 5, 5]}
    KivoView: {}
    KivoContentSizeFitter: {_horizontalFit: true, _verticalFit: true}
  )");
  Step(3);
  EXPECT_NEAR(test::Box("Fitted").Size.x, 5, 1e-4f);
  // Bottom padding, then the heights 1 + 2 with a gap of 0.5, then top padding: 4.25. The width
  // stays at 5 because only the vertical fit is on.
  EXPECT_NEAR(test::Box("Fitted").Size.y, 0.25f + 3.5f + 0.5f, 1e-4f);
  // With no children to enclose, the fitter falls back to one unit each way.
  EXPECT_EQ(test::Box("Bare").Size, Vector2(1, 1));
}

TEST_F(ViewLayout, DisabledViewsLeaveTheTreeAndComeBackInOrder) {
  AddObjects(R"(
    name: Parent
    CollisionArea: {BoxTestRect: [0, 0, 4, 4]}
    KivoView: {}
    children:
      - {name: A, CollisionArea: {}, KivoView: {}}
      - {name: B, CollisionArea: {}, KivoView: {}}
      - {name: C, CollisionArea: {}, KivoView: {}}
  )");
  Step();
  const Ref<KivoView> parent = test::ViewAt("Parent");
  // Takes effect at once: the count is read without a frame in between.
  ObjectAt("Parent/B")->SetActive(false);
  EXPECT_EQ(parent->GetChildViews().Count(), 2);
  ObjectAt("Parent/B")->SetActive(true);
  ASSERT_EQ(parent->GetChildViews().Count(), 3);
  // Back between A and C, and not appended at the end. The ASSERT above guards this index.
  EXPECT_EQ(parent->GetChildViews()[1], test::ViewAt("Parent/B"));
  // Taken out of its parent, a view becomes a root and is placed on the screen from the next frame.
  ObjectAt("Parent/C")->SetParent(nullptr);
  Step();
  // The path is now plain "C", since the object has left Parent.
  EXPECT_EQ(test::ViewAt("C")->GetParentView(), nullptr);
  EXPECT_TRUE(KivoUIManager::GetRootViews()->Contains(test::ViewAt("C")));
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

// Runs a move and a resize on one view at the same time and checks where both end. The fixture is
// the one declared above: the unnamed namespaces of one source file are the same namespace.
TEST_F(ViewLayout, TweensMoveAndResizeThroughTheView) {
  test::AddObjects("{name: Sliding, CollisionArea: {BoxTestRect: [0, 0, 2, 2]}, KivoView: {anchor: MiddleLeft}}");
  test::Step();
  const Ref<KivoView> view = test::ViewAt("Sliding");
  KivoUITweeningExtensions::DOMoveX(view, 4, 0.5f);
  KivoUITweeningExtensions::DOResize(view, {3, 1}, 0.5f);
  // Twice the length of the tweens, so both have finished.
  test::StepSeconds(1);
  EXPECT_NEAR(view->uiPosition.x, 4, 1e-4f);
  // The screen's left edge is at -10, and 4 units from it is -6. The view hangs by its left edge,
  // so the growing width does not shift this point.
  EXPECT_NEAR(test::ObjectAt("Sliding")->Position().x, -6, 1e-4f);
  EXPECT_EQ(test::Box("Sliding").Size, Vector2(3, 1));
}

}  // namespace
}  // namespace kivo
