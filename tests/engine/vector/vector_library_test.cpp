/*
 * Takes drawings from SVG text through a bundle and a slot to a mesh, and checks the
 * KivoSVGRuntime functions that a caller would use for this. Parse and BundleOf make the input,
 * and Convert loads it into slot 1 and builds the mesh. The functions that count and copy out
 * vertices, colours and gradients then speak of the latest conversion, so a test must convert
 * before it asks. The slots are shared in the same way, and Convert sets them up afresh for the
 * tests that use it.
 */
#include "engine/vector/vector_library.h"

#include <malloc.h>

#include <gmock/gmock.h>

#include <fstream>

#include "engine/vector/bundle.h"
#include "engine/vector/gradient_atlas.h"
#include "engine/vector/packing.h"
#include "engine/vector/svg/document.h"
#include "support/folders.h"

namespace kivo {
namespace {

using testing::ElementsAre;

constexpr uint32_t kName = 0xcbf43926;  // CRC-32's check value, that of "123456789"

svg::Document Parse(std::string_view body) {
  return svg::ParseSvg(fmt::format("<svg viewBox='0 0 9 9'>{}</svg>", body));
}

std::string BundleOf(const svg::Drawing& drawing) {
  svg::BundleWriter writer;
  writer.Add(svg::Crc32("123456789"), drawing);
  return writer.Bytes();
}

// Two slots are made, numbered 0 and 1, and only 1 is filled. The last argument is the depth
// between shapes, which shows up as z in the vertices.
bool Convert(const svg::Drawing& drawing, float tolerance = 0.01f) {
  KivoSVGRuntime_CreateBundleSlots(2);
  KivoSVGRuntime_LoadBundleToSlotFromBuffer(1, BundleOf(drawing));
  return KivoSVGRuntime_ConvertToMeshFromBundle(1, kName, tolerance, 0.25f);
}

TEST(VectorLibrary, ShapesCarryTheirRangeDepthUserTypeAndGradient) {
  const svg::Document document = Parse(R"svg(
      <linearGradient id='l'><stop stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>
      <radialGradient id='r' href='#l'/>
      <g class='hair'><rect width='200' height='100' fill='#102030' opacity='.5'/></g>
      <rect x='100' width='200' height='100' fill='url(#l)' class='glow'/>
      <rect width='200' height='100' fill='url(#r)' fill-opacity='.5'/>)svg");
  const svg::GradientAtlas atlas(document.ramps);
  KivoSVGRuntime_LoadGradientInfo(atlas.table);
  ASSERT_TRUE(Convert(document.Assembled()));
  // Three rectangles of 4 corners and 2 triangles each give 12 vertices, 6 triangles and 18
  // indices.
  ASSERT_EQ(KivoSVGRuntime_NumberOfVertices(), 12);
  ASSERT_EQ(KivoSVGRuntime_NumberOfTriangles(), 6);

  std::vector<Vector3> vertices(12);
  std::vector<Color32> colors(12);
  std::vector<int> indices(18), first_vertices(3), first_indices(3);
  std::vector<uint8_t> user_types(3), types(3);
  std::vector<uint32_t> hashes(3);
  // Six numbers a shape, so the second shape's start at p[6] and the third's at p[12].
  std::vector<float> p(18);
  KivoSVGRuntime_GetVerticesAndTriangles(vertices, indices);
  KivoSVGRuntime_GetVertexColors(colors);
  KivoSVGRuntime_GetShapeUserTypes(user_types);
  KivoSVGRuntime_GetShapeIndices(first_vertices, first_indices);
  KivoSVGRuntime_GetGradientData(hashes, types, p);
  EXPECT_THAT(first_vertices, ElementsAre(0, 4, 8));
  EXPECT_THAT(first_indices, ElementsAre(0, 6, 12));
  // The first rectangle has its type from the class of the group around it, and the last has no
  // class, which gives 0.
  EXPECT_THAT(user_types, ElementsAre(2, 11, 0));
  EXPECT_THAT(types, ElementsAre('S', 'l', 'R'));
  // A hundred SVG units are one mesh unit and y points up, so the second rectangle's corner at
  // (300, 100) lands on (3, -1). As the second shape it lies one depth step of 0.25 nearer to
  // negative z.
  EXPECT_THAT(vertices, testing::Contains(Vector3(3, -1, -0.25f)));
  // Half of 255 is 127.5, which rounds to an alpha of 128.
  EXPECT_EQ(colors[0], Color32(0x10, 0x20, 0x30, 128));
  // Indices count from the start of the whole mesh, not of their shape: indices 6 to 11 must name
  // vertices 4 to 7.
  for (int i = 0; i < 18; ++i) EXPECT_EQ(indices[i] / 4, i / 6);

  std::vector<Vector2> uvs(12), offsets(12);
  KivoSVGRuntime_CalculateLinearUV(4, 8, vertices, uvs, offsets, hashes[1], p[6], p[7], p[8] - p[6], 1, 0);
  KivoSVGRuntime_CalculateRadialUV(8, 12, vertices, uvs, offsets, hashes[2], p[12], p[13], p[14], p[15], p[16], p[17]);
  // The second rectangle runs from x = 1 to x = 3, so u goes from 0 at its left edge to 1 at its
  // right.
  for (int i = 4; i < 8; ++i) EXPECT_NEAR(uvs[i].x, (vertices[i].x - 1) / 2, 1e-4);
  // The default circle touches the middle of each side, at length 1, which leaves the corners at
  // the root of 2.
  for (int i = 8; i < 12; ++i) EXPECT_NEAR(uvs[i].Length(), std::sqrt(2), 1e-4);
  // The offset's x is a fraction of the atlas height, and multiplying by the height gives the
  // ramp's row. That row begins with the first stop, red.
  const int row = ToInt(offsets[4].x * static_cast<float>(atlas.height));
  EXPECT_EQ(atlas.pixels.at(row * svg::GradientAtlas::kWidth), Color32(255, 0, 0));
  // The radial gradient takes its stops from the linear one by href, so both share a row, and y
  // alone tells them apart.
  EXPECT_EQ(offsets[8], offsets[4].WithY(1));

  // Without a length there is no direction either, hence the NANs. The result must be the far end
  // of the ramp and not a NAN that spreads into the mesh.
  KivoSVGRuntime_CalculateLinearUV(4, 8, vertices, uvs, offsets, hashes[1], 0, 0, 0, NAN, NAN);
  EXPECT_EQ(uvs[4], Vector2(1, 0));
  // Eleven places for twelve colours: a buffer of the wrong size is refused.
  colors.pop_back();
  EXPECT_THROW(KivoSVGRuntime_GetVertexColors(colors), std::length_error);
}

TEST(VectorLibrary, ToleranceBuysSmoothnessWithFewTriangles) {
  const svg::Drawing circle = Parse("<circle r='100'/>").Assembled();
  for (const float tolerance : {0.01f, 0.001f}) {
    ASSERT_TRUE(Convert(circle, tolerance));
    // The radius is 1 in mesh units, and a chord between n corners strays from the circle by 1 -
    // cos(pi / n). A tolerance of 0.01 thus needs 22.2 corners, so 23 to 27 vertices pass, and
    // 0.001 needs 70.2, so 71 to 87 pass.
    const float fewest_corners = kPi / std::acos(1 - tolerance);
    EXPECT_GE(KivoSVGRuntime_NumberOfVertices(), fewest_corners);
    EXPECT_LE(KivoSVGRuntime_NumberOfVertices(), fewest_corners * 1.25f);
  }
}

TEST(VectorLibrary, OversizedGraphicsFail) {
  const svg::Shape circle = Parse("<circle r='100'/>").Assembled().at(0);
  // The coarse tolerance of 1 keeps the circles to few corners, so that the number of shapes
  // decides here.
  EXPECT_TRUE(Convert(svg::Drawing(kMaxGraphicShapes, circle), 1));
  EXPECT_FALSE(Convert(svg::Drawing(kMaxGraphicShapes + 1, circle), 1));
  // At this tolerance a circle has 71 corners or more, so a thousand of them come to at least
  // 71,000 vertices.
  EXPECT_FALSE(Convert(svg::Drawing(1000, circle), 0.001f));
  // A failed conversion leaves an empty mesh, not the one that the first conversion above built.
  EXPECT_EQ(KivoSVGRuntime_NumberOfVertices(), 0);
}

TEST(VectorLibrary, SlotsAreSeparateAndSurviveDamagedBundles) {
  const svg::Drawing dot = Parse("<circle r='5'/>").Assembled();
  ASSERT_TRUE(Convert(dot));
  const auto finds = [](int slot, uint32_t name) {
    return KivoSVGRuntime_ConvertToMeshFromBundle(slot, name, 0.01f, 0);
  };
  // Slot 0 exists but is empty, while -1 and 2 lie outside the two slots.
  for (const int slot : {-1, 0, 2}) EXPECT_FALSE(finds(slot, kName));
  EXPECT_FALSE(finds(1, kName + 1));

  const std::string bytes = BundleOf(dot);
  // Cuts the bundle at each possible length, from nothing to one byte short of whole.
  for (size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THROW(KivoSVGRuntime_LoadBundleToSlotFromBuffer(1, bytes.substr(0, size)), svg::DamagedData);
  }
  // The failed loads above must not have touched the bundle that the slot already held.
  EXPECT_TRUE(finds(1, kName));
  KivoSVGRuntime_UnloadBundleInSlot(1);
  EXPECT_FALSE(finds(1, kName));
}

TEST(VectorLibrary, BundleFilesAreMappedAndNotCopiedIntoTheHeap) {
  const svg::Drawing dot = Parse("<circle r='5'/>").Assembled();
  svg::Drawing filler = dot;
  filler[0].contours[0].points.resize(1'000'000);
  const std::filesystem::path file = test::TemporaryFolder() / "mapped.svgbundle";
  {
    svg::BundleWriter writer;
    writer.Add(kName, dot);
    writer.Add(svg::Crc32("filler"), filler);
    const std::string bytes = writer.Bytes();
    ASSERT_GT(bytes.size(), 8'000'000u);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is mapped.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  KivoSVGRuntime_CreateBundleSlots(2);
  const size_t before = mallinfo2().uordblks;
  KivoSVGRuntime_LoadBundleToSlot(1, file);
  EXPECT_LT(mallinfo2().uordblks - before, 100'000u);

  // A drawing read from the mapping leaves none of its pages with the process.
  const auto resident = [&] {
    std::ifstream maps("/proc/self/smaps");
    bool ours = false;
    int kilobytes = 0;
    for (std::string line; std::getline(maps, line);) {
      // A mapping opens with a line of its address range, which has a dash before its first space,
      // and its details follow. The file's name on such a line starts the count, and the next
      // mapping's line ends it. Slot 1 has the same file mapped, so its pages are counted too.
      if (line.find(file.filename().string()) != std::string::npos)
        ours = true;
      else if (line.find('-') < line.find(' ') && line.back() != 'B')
        ours = false;
      if (ours && line.starts_with("Rss:")) kilobytes += std::stoi(line.substr(4));
    }
    return kilobytes;
  };
  const svg::Bundle mapped = svg::Bundle::Map(file);
  // Finding the filler reads its million points through the mapping, so the zero below means that
  // the pages were given back.
  EXPECT_EQ(mapped.Find(svg::Crc32("filler"))->at(0).contours[0].points.size(), 1'000'000u);
  EXPECT_EQ(resident(), 0);

  // The mapping outlives the file's name, and a file that cannot be opened leaves the slot as it was.
  std::filesystem::remove(file);
  EXPECT_THROW(KivoSVGRuntime_LoadBundleToSlot(1, file), std::system_error);
  EXPECT_TRUE(KivoSVGRuntime_ConvertToMeshFromBundle(1, kName, 0.01f, 0));
  // Makes the file again with no bytes in it: it can be opened, but holds no bundle.
  std::ofstream(file, std::ios::binary).close();
  EXPECT_THROW(KivoSVGRuntime_LoadBundleToSlot(1, file), svg::DamagedData);
}

}  // namespace
}  // namespace kivo
