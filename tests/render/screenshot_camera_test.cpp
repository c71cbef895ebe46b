/*
 * Covers the photo camera from its picture size through its colour filters and blur to the bytes
 * that a printout shows. The filters are tried on single pixels and the blur on small grids, so
 * expected values can be worked out by hand. One test then sends a whole picture through filtering
 * and post-processing and passes the result to a printout. The filter is state kept on the camera,
 * so it has to be set before pixels are processed.
 */
#include "render/photo/screenshot_camera.h"

#include "engine/base/enum_name.h"
#include "engine/input/screen.h"
#include "render/drawing/draw_surface_printout.h"
#include "support/scene_fixture.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::ComponentAt;
using Filter = ScreenshotCamera::Filter;

// The area's last two numbers are its width and height, and the camera uses its own collision area
// as the photo area.
Ref<ScreenshotCamera> MakeCamera(std::string_view area = "[0, 0, 4, 3]") {
  test::AddObjects(fmt::format(R"(
- name: PhotoCamera
  Camera: {{}}
  CollisionArea: {{BoxTestRect: {}}}
  ScreenshotCamera: {{photoArea: .}}
)",
                               area));
  return ComponentAt<ScreenshotCamera>("PhotoCamera");
}

TEST(PhotoCamera, ThePhotoHasTheAreasProportionsAtAFifthOfTheScreen) {
  const Ref<ScreenshotCamera> camera = MakeCamera();
  const float screen = static_cast<float>(Screen::Height());
  // On a screen 1080 high this gives a photo 0.2 * 1080 = 216 high and 4 * 216 / 3 = 288 wide.
  // Both are rounded down.
  EXPECT_EQ(camera->Height(), static_cast<int>(std::floor(0.2f * screen)));
  EXPECT_EQ(camera->Width(), static_cast<int>(std::floor(4 * 0.2f * screen / 3)));
}

TEST(PhotoCamera, EachFilterTurnsAPixelAsItShould) {
  const Ref<ScreenshotCamera> camera = MakeCamera();
  // The mean of the three channels is 0.5, which is the expected grey. The sepia values are that
  // grey times 1.25, 0.9375 and 0.625, and the inverted ones are 1 minus each channel.
  const Color c(0.2f, 0.5f, 0.8f, 1);
  const struct {
    Filter filter;
    Color expected;
    bool blurs;
  } cases[] = {
      {Filter::Normal, c, true},
      {Filter::Greyscale, {0.5f, 0.5f, 0.5f, 1}, true},
      {Filter::Sepia, {0.625f, 0.46875f, 0.3125f, 1}, true},
      {Filter::Inverted, {0.8f, 0.5f, 0.2f, 1}, true},
      {Filter::RobotCafe, PhotoFilters::COLOR_CYAN, false},
      {Filter::Cartoon, {1, 1, 1, 1}, false},
  };
  for (const auto& entry : cases) {
    camera->SetCurrentFilter(entry.filter);
    const Color got = camera->ApplyCurrentFilter(c, 0, 0);
    EXPECT_NEAR(got.r, entry.expected.r, 1e-5f) << EnumName(entry.filter);
    EXPECT_NEAR(got.g, entry.expected.g, 1e-5f) << EnumName(entry.filter);
    EXPECT_NEAR(got.b, entry.expected.b, 1e-5f) << EnumName(entry.filter);
    EXPECT_EQ(camera->FilterUsesBlur(entry.filter), entry.blurs) << EnumName(entry.filter);
  }
  camera->SetCurrentFilter(Filter::RobotCafe);
  // This filter sorts pixels by brightness into fixed colours: 0.95 gives yellow, 0.1 gives black,
  // and the sample colour in the table gives cyan.
  EXPECT_EQ(camera->ApplyCurrentFilter({0.95f, 0.95f, 0.95f, 1}, 0, 0), PhotoFilters::COLOR_YELLOW);
  EXPECT_EQ(camera->ApplyCurrentFilter({0.1f, 0.1f, 0.1f, 1}, 0, 0), PhotoFilters::COLOR_BLACK);
  camera->SetCurrentFilter(Filter::Cartoon);
  // Cartoon also works in steps: a dark 0.2 becomes 0.5, while the sample colour in the table
  // becomes white.
  EXPECT_EQ(camera->ApplyCurrentFilter({0.2f, 0.2f, 0.2f, 1}, 0, 0), Color(0.5f, 0.5f, 0.5f, 1));

  // The gradient runs from cyan at the top left to red at the bottom right.
  camera->SetCurrentFilter(Filter::Gradient);
  // The top row is y = Height, so y counts upwards from the bottom. The black, clear pixel lets
  // the gradient's own colour be read.
  const Color topLeft = camera->ApplyCurrentFilter({0, 0, 0, 0}, 0, camera->Height());
  EXPECT_NEAR(topLeft.r, 0, 1e-5f);
  EXPECT_NEAR(topLeft.g, 0.75f, 1e-5f);
  const Color bottomRight = camera->ApplyCurrentFilter({0, 0, 0, 0}, camera->Width(), 0);
  EXPECT_GT(bottomRight.r, 0.5f);
  EXPECT_LT(bottomRight.g, 0.25f);
}

TEST(PhotoCamera, TheBlurSmearsForwardAndKeepsAnEvenPicture) {
  const Ref<ScreenshotCamera> camera = MakeCamera();
  // In an even picture the blur must return the same value, also at the edges, so its weights have
  // to add up to 1 there too.
  List<Color> grey(9, Color(0.5f, 0.5f, 0.5f, 1));
  camera->Blur(grey, 3, 3);
  for (const Color& pixel : grey) EXPECT_FLOAT_EQ(pixel.r, 0.5f);

  List<Color> dot(25, Color(0, 0, 0, 1));
  // Index 12 is row 2, column 2, the centre of the 5 by 5 grid.
  dot[12] = Color(1, 1, 1, 1);
  camera->Blur(dot, 5, 5);
  float left = 0;
  float right = 0;
  for (int row = 0; row < 5; ++row) {
    // Adds up columns 0 and 1 against columns 3 and 4, leaving out the centre column. An
    // even-handed blur would give equal sums.
    left += dot[row * 5].r + dot[row * 5 + 1].r;
    right += dot[row * 5 + 3].r + dot[row * 5 + 4].r;
  }
  EXPECT_GT(right, left) << "the pass carries the light forward";
  EXPECT_FLOAT_EQ(dot[0].r, 0) << "nothing reaches back past the row below";
}

TEST(PhotoCamera, APhotoIsOpaqueBytesThatAPrintoutShows) {
  const Ref<ScreenshotCamera> camera = MakeCamera();
  const int w = camera->Width();
  const int h = camera->Height();
  ASSERT_GT(w * h, 0);
  camera->SetCurrentFilter(Filter::Inverted);
  // The input alpha is 0, so the 255 checked below must come from the processing. The picture is
  // even, so blurring cannot disturb the numbers: red is (1 - 0.2) * 255 = 204 and blue is 1 - 1 =
  // 0.
  camera->ApplyAndPostProcessPixels(List<Color>(static_cast<size_t>(w) * h, Color(0.2f, 0.4f, 1, 0)), w, h);
  const List<uint8_t>& bytes = *camera->FinalTextureData();
  ASSERT_EQ(bytes.size(), static_cast<size_t>(w) * h * 4);
  EXPECT_EQ(bytes[0], 204);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 255) << "photos are opaque";

  test::AddObjects("{name: Photo, MeshRenderer: {}, DrawSurfacePrintout: {}}");
  const Ref<DrawSurfacePrintout> photo = ComponentAt<DrawSurfacePrintout>("Photo");
  camera->ApplyTextureToPrintout(photo);
  // The printout holds the camera's own byte list, not a copy of it.
  EXPECT_EQ(photo->GetPixels(), camera->FinalTextureData());
  EXPECT_EQ(photo->GetDimensions(), Vector2(w, h));
}

TEST(PhotoCamera, TheFilterAfterCartoonIsNormal) {
  const Ref<ScreenshotCamera> camera = MakeCamera();
  camera->SetCurrentFilter(Filter::Cartoon);
  // Cartoon is the last filter in the cycle, so the next one wraps round to the first.
  camera->NextFilter();
  EXPECT_EQ(camera->GetCurrentFilter(), Filter::Normal);
  camera->NextFilter();
  EXPECT_EQ(camera->GetCurrentFilter(), Filter::Greyscale);
}

}  // namespace
}  // namespace kivo
