#include "render/mesh/nine_slice_svg_mesh.h"

#include <gmock/gmock.h>

#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "support/scene_fixture.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {
namespace {

TEST(NineSlice, CornersKeepTheirSizeAndTheMiddleStretches) {
  // A graphic 10 wide and 4 high whose slice rectangle runs from x 2 to 8 and y 1 to 3, made twice as wide.
  const NineSliceSVGMesh::NineSlice slice{Rect(0, 0, 10, 4), Rect(2, 1, 6, 2)};
  const Rect twice(0, 0, 20, 4);
  struct Case {
    Vector2 from, to;
  };
  for (const Case& c : {Case{{1, 0.5f}, {1, 0.5f}}, Case{{9, 3.5f}, {19, 3.5f}}, Case{{5, 2}, {10, 2}},
                        Case{{2, 1}, {2, 1}}, Case{{8, 3}, {18, 3}}}) {
    EXPECT_EQ(slice.Resize(c.from, twice), c.to) << c.from.x << ", " << c.from.y;
  }
  EXPECT_EQ(slice.Resize({7, 2}, slice.outer), Vector2(7, 2)) << "its own size changes nothing";
}

/// A tooltip 6 wide whose layout rectangle drives the nine-slicer below it, which shows `graphic` (may be none).
void AddTooltip(std::string_view graphic) {
  test::AddObjects(fmt::format(R"(
- name: Tooltip
  RectTransform: {{sizeDelta: [6, 1]}}
  SVGNineSliceFitter: {{nineSlicer: ./Bubble}}
  children:
    - name: Bubble
      {}
      NineSliceSVGMesh: {{sliceRectArea: ./Slice}}
      children:
        - {{name: Slice, CollisionArea: {{BoxTestRect: [0, -0.05, 0.8, 0.3]}}}}
)",
                               graphic));
}

TEST(NineSlice, AnInterfaceRectangleStretchesTheGraphicBelowItOnceAllHaveWoken) {
  AddTooltip("SvgMeshInterface: {Art: map/tooltip}");
  test::Step();
  const Bounds stretched = test::ComponentAt<MeshFilter>("Tooltip/Bubble")->SharedMesh->GetBounds();
  EXPECT_NEAR(stretched.size.x, 6, 1e-3);
  EXPECT_NEAR(stretched.size.y, 1, 1e-3);
}

TEST(NineSlice, AnInterfaceRectangleOverASlicerWithoutAGraphicLeavesItAlone) {
  AddTooltip("");
  test::Step();
  test::ComponentAt<RectTransform>("Tooltip")->sizeDelta = {8, 1};
  test::Step();
  EXPECT_FALSE(test::ComponentAt<MeshFilter>("Tooltip/Bubble")) << "nothing is drawn for it";
}

}  // namespace
}  // namespace kivo
