/*
 * Renders SVG files to preview pictures and checks both the drawing, against a second renderer,
 * and the errors for files that cannot be drawn.
 */
#include <gmock/gmock.h>

#include "bake/art/svg_file.h"
#include "bake/bake_error.h"
#include "bake/files.h"
#include "support/folders.h"
#include "support/pictures.h"

namespace kivo::bake {
namespace {

Image Decoded(const std::string& png) {
  return *Image::Decode(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
}

TEST(Preview, DrawsTheRoomAsTheIndependentRendererDoes) {
  const std::filesystem::path room = test::SourceFolder() / "tests/data/svg/room.svg";
  const Image preview = Decoded(RenderPreviewPng(room));
  // The comparison below asks the other renderer for 512 by 288, so a wrong width ends the test
  // here.
  ASSERT_EQ(preview.Width, 512);
  EXPECT_EQ(preview.Height, 288);
  EXPECT_LT(test::ShareDiffering(preview, test::RsvgPicture(room, 512, 288), 0.25f), 0.01f);
}

TEST(Preview, RefusesAFileWithItsNameLineAndReason) {
  const std::filesystem::path file = test::TemporaryFolder() / "odd.svg";
  WriteBytes(file, "<svg viewBox='0 0 9 9'>\n<text>hi</text></svg>");
  EXPECT_THAT([&] { RenderPreviewPng(file); }, testing::ThrowsMessage<BakeError>(testing::AllOf(
                                                   testing::HasSubstr("odd.svg:2:"), testing::HasSubstr("text"))));
  // Here the tag breaks off before it is closed, so the file cannot even be parsed.
  WriteBytes(file, "<svg viewBox='0 0 9 9'><rect width='2'");
  EXPECT_THAT([&] { RenderPreviewPng(file); }, testing::ThrowsMessage<BakeError>(testing::HasSubstr("odd.svg")));
}

}  // namespace
}  // namespace kivo::bake
