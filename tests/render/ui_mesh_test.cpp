/*
 * Covers the canvas graphic that draws SVG art stretched to its layout rectangle, or a plain
 * coloured rectangle when it has no art. Scales are read from the component and the outcome is
 * checked on pixels of a screenshot. The scene therefore has to be stepped before a picture is
 * taken, and a changed rectangle has to be applied first.
 */
#include "render/mesh/ui_mesh.h"

#include <gmock/gmock.h>

#include "engine/graphics/display.h"
#include "engine/graphics/image.h"
#include "engine/graphics/mesh.h"
#include "engine/input/screen.h"
#include "engine/vector/svg/document.h"
#include "render/inline_art.h"
#include "support/scene_fixture.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {
namespace {

constexpr Color32 kRed(255, 0, 0);
constexpr Color32 kWhite(255, 255, 255);

/// A camera that sees 16 by 9 world units at 160 by 90 pixels, on white, and a red graphic 2 wide and 1 high whose
/// top left corner is its origin, drawn by a canvas graphic in a 4 by 4 rectangle at the middle of the view.
Ref<UIMesh> AddRedBanner() {
  // 200 by 100 SVG units become 2 by 1 world units. The art has to be in place before the objects
  // that name it are created.
  const svg::Document document =
      svg::ParseSvg("<svg viewBox='0 0 9 9'><rect width='200' height='100' fill='#ff0000'/></svg>");
  test::PutInlineArt(document.Assembled(), svg::GradientAtlas(document.ramps));
  Screen::SetSize(160, 90);
  test::AddObjects(
      fmt::format("[{{name: Camera, z: -10, Camera: {{OrthographicSize: 4.5, BackgroundColor: ffffff}}}},"
                  " {{name: Banner, RectTransform: {{sizeDelta: [4, 4]}}, SVGMeshComponent: {{m_svgBundle: {}, "
                  "m_svgFilename32: {}}},"
                  " UIMesh: {{}}}}]",
                  kAppBundle, test::kInlineArt));
  return test::ComponentAt<UIMesh>("Banner");
}

// The view is 9 units high on 90 pixels, so a unit is 10 pixels, and the world's origin is at
// pixel (80, 45). For example, (0.5, -0.5) is read at (85, 40).
Color32 PixelAt(const Image& picture, Vector2 world) {
  return picture.At(ToInt(80 + world.x * 10), ToInt(45 + world.y * 10));
}

TEST(UIMesh, DrawsItsGraphicScaledToItsRectangle) {
  const Ref<UIMesh> banner = AddRedBanner();
  test::Step();
  // The rectangle's 4 by 4 over the graphic's 2 by 1 gives the scales 2 and 4.
  EXPECT_FLOAT_EQ(banner->MeshScaleX(), 2);
  EXPECT_FLOAT_EQ(banner->MeshScaleY(), 4);
  Image picture = Display::Screenshot();
  EXPECT_EQ(PixelAt(picture, {0.5f, -0.5f}), kRed);
  EXPECT_EQ(PixelAt(picture, {3.5f, -3.5f}), kRed);
  // The rectangle spans -2 to 2 on both axes, but the graphic starts at its middle and covers x 0
  // to 4 and y 0 to -4. This point is inside the first and outside the second.
  EXPECT_EQ(PixelAt(picture, {-1, 1}), kWhite) << "the graphic's own shape, not its rectangle";
  EXPECT_EQ(PixelAt(picture, {4.5f, -1}), kWhite);

  // A wider rectangle stretches it anew.
  const Ref<RectTransform> rect = test::ComponentAt<RectTransform>("Banner");
  rect->sizeDelta = {6, 4};
  rect->Apply();
  test::Step();
  picture = Display::Screenshot();
  EXPECT_FLOAT_EQ(banner->MeshScaleX(), 3);
  // 6 / 2 = 3, so the graphic now reaches x 6 and covers a point that lay beyond its old edge at
  // 4.
  EXPECT_EQ(PixelAt(picture, {5.5f, -1}), kRed);
}

TEST(UIMesh, KeepingTheAspectResizesTheRectangle) {
  const Ref<UIMesh> banner = AddRedBanner();
  const Ref<RectTransform> rect = test::ComponentAt<RectTransform>("Banner");
  rect->sizeDelta = {2, 1};
  rect->Apply();
  // Takes effect at once, without a step: the scales and the rectangle's new height can be read
  // right away.
  banner->SetResizeMode(UIMesh::ResizeMode::MaintainAspectKeepGUIWidth);
  EXPECT_FLOAT_EQ(banner->MeshScaleX(), 2);
  EXPECT_FLOAT_EQ(banner->MeshScaleY(), 2);
  EXPECT_EQ(rect->GetSize(), Vector2(2, 2)) << "one mesh unit at the rectangle's width, on both axes";
  test::Step();
  const Image picture = Display::Screenshot();
  // Scaled by 2, the graphic is 4 wide and 2 high, so its lower edge is at y -2, between the two
  // points checked.
  EXPECT_EQ(PixelAt(picture, {3.5f, -1.5f}), kRed) << "the graphic is 2 units wide, scaled by 2";
  EXPECT_EQ(PixelAt(picture, {3.5f, -2.5f}), kWhite);
}

TEST(UIMesh, WithoutAGraphicItIsAPlainRectangle) {
  Screen::SetSize(160, 90);
  test::AddObjects(
      "[{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}},"
      " {name: Panel, RectTransform: {sizeDelta: [4, 2]}, UIMesh: {color: 0000ff}}]");
  test::Step();
  const Image picture = Display::Screenshot();
  // The 4 by 2 panel is centred and spans x -2 to 2, so the first point is inside and the second
  // just past its left edge.
  EXPECT_EQ(PixelAt(picture, {-1.5f, 0.5f}), Color32(0, 0, 255));
  EXPECT_EQ(PixelAt(picture, {-2.5f, 0}), kWhite);
}

}  // namespace
}  // namespace kivo
