/*
 * Checks the texture coordinates of a mesh built from SVG art when one gradient has no length. Two
 * rectangles share a gradient, the second one's ends are moved onto each other in the assembled
 * drawing, and the mesh is built from that inline art.
 */
#include "render/vector/svg_mesh.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "engine/graphics/mesh.h"
#include "engine/vector/svg/document.h"
#include "render/inline_art.h"

namespace kivo {
namespace {

TEST(SvgMesh, AGradientThatStartsAndEndsAtOnePointShowsItsLastColour) {
  svg::Document document = svg::ParseSvg(R"svg(<svg viewBox='0 0 9 9'>
      <linearGradient id='g'><stop stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>
      <rect width='200' height='100' fill='url(#g)'/>
      <rect x='300' width='200' height='100' fill='url(#g)'/></svg>)svg");
  svg::Drawing drawing = document.Assembled();
  ASSERT_EQ(drawing.size(), 2u);
  // Art from an older tool may carry a gradient whose ends meet; the reader of SVG files never makes one.
  auto& flat = drawing[1].paint.parameters;
  // Parameters 0 and 1 are the start point and 2 and 3 the end point, so this puts the end on the
  // start.
  flat[2] = flat[0];
  flat[3] = flat[1];
  test::PutInlineArt(drawing, svg::GradientAtlas(document.ramps));
  const SVGMesh mesh(kAppBundle, test::kInlineArt, SVGToleranceLevel::Default, false, nullptr);

  const List<Vector2>& uv = mesh.Mesh()->Uv();
  const List<Vector2>& rows = mesh.Mesh()->Uv2();
  // Four vertices a rectangle: 0 to 3 belong to the sound gradient, 4 to 7 to the collapsed one.
  ASSERT_EQ(uv.size(), 8u);
  for (int i = 4; i < 8; ++i) {
    EXPECT_EQ(uv[i], Vector2(1, 0)) << "the last stop, as SVG paints it, for vertex " << i;
    EXPECT_EQ(rows[i], rows[0]) << "the gradient's own row of the atlas";
  }
  const auto [low, high] = std::ranges::minmax(std::span(uv).first(4), {}, &Vector2::x);
  EXPECT_GT(high.x - low.x, 0.5f) << "the sound gradient still runs across its shape";
}

}  // namespace
}  // namespace kivo
