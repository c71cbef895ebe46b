/*
 * Paints on a small canvas and checks the result pixel by pixel in texPixels, the byte buffer that
 * brushes write to. Strokes change that buffer first, and UpdateTexture() or the timed upload then
 * copies it to CurrentTexture, so a test looks at one or the other depending on the step it is
 * about. UpdateTexture() also starts a new painting period, which matters for blending pens. Later
 * tests cover start pictures, random doodles, saved records, and the buttons and eraser that act
 * on boards.
 */
#include "render/drawing/draw_surface.h"
#include "render/drawing/drawing_tools.h"

#include "engine/graphics/texture.h"
#include "engine/math/random.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"
#include "world/collision/collision_area.h"
#include "world/touch/v_touch.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::ComponentAt, test::Step;
using Brush = DrawSurface::BrushSettings;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

/// A board of 2 x 2 world units, so 100 x 100 pixels, centred on the origin.
class DrawingBoard : public testing::Test {
 protected:
  DrawingBoard() { test::AddObjects("{name: Updater, BehaviourUpdater: {}}"); }

  // Brush 0 is round and 20 wide, brush 1 is square and 10 wide, and brush 2 is round, blends and
  // has alpha 0.5. Extra fields are pasted at the end of the DrawSurface block, so any further
  // line in them needs its own four spaces of indent. The Step() lets the board start, which
  // creates its canvas.
  Ref<DrawSurface> Make(std::string_view name = "Board", std::string_view fields = "", float x = 0) {
    test::AddObjects(fmt::format(R"(
- name: {}
  at: [{}, 0]
  MeshRenderer: {{}}
  CollisionArea: {{BoxTestRect: [0, 0, 2, 2]}}
  TouchInputParser: {{}}
  DrawSurface:
    TextureSizeArea: .
    Brushes:
      - {{Diameter: 20}}
      - {{Type: Square, Diameter: 10}}
      - {{Diameter: 20, UseAdditiveColors: true, Sizes: [{{Alpha: 0.5}}]}}
    {}
)",
                                 name, x, fields));
    Step();
    return ComponentAt<DrawSurface>(name);
  }

  // Pixels lie row after row with four bytes each, so on a canvas 100 wide pixel (50, 50) begins
  // at byte 4 * (50 + 50 * 100) = 20200. Both coordinates must lie inside the canvas.
  static Color32 At(const Ref<DrawSurface>& surface, int x, int y) {
    const uint8_t* p = surface->texPixels->data() + 4 * (x + y * surface->texWidth);
    return {p[0], p[1], p[2], p[3]};
  }

  static int CountColumn(const Ref<DrawSurface>& surface, int x, Color32 color) {
    int count = 0;
    for (int y = 0; y < surface->texHeight; ++y) count += At(surface, x, y) == color;
    return count;
  }

  // The touch index is always 0, so successive calls count as moves of one finger.
  static VTouch Touch(TouchPhase phase) {
    VTouch touch;
    touch.TouchIndex = 0;
    touch.Phase = phase;
    return touch;
  }
};

TEST_F(DrawingBoard, StartsAsAWhiteCanvasShownOnItsTexture) {
  const Ref<DrawSurface> board = Make();
  EXPECT_EQ(board->texWidth, 100);
  EXPECT_EQ(board->texHeight, 100);
  ASSERT_EQ(board->texPixels->size(), 100u * 100 * 4);
  EXPECT_EQ(At(board, 0, 0), kWhite);
  ASSERT_TRUE(board->CurrentTexture);
  EXPECT_EQ(board->CurrentTexture->RawBytes().size(), board->texPixels->size());
  // The list is static, so a count of one also shows that no board from another test is left in
  // it.
  EXPECT_EQ(DrawSurface::AllDrawSurfaces.Count(), 1);
}

TEST_F(DrawingBoard, ACircleCoversItsColumnsExactly) {
  const Ref<DrawSurface> board = Make("Board", "PaintColor: 0000ff");
  // The radius is 32, and 1024 below is its square. Column -20 has h = 24, the root of 624 cut
  // down, so it holds 48 pixels from y = 26 to y = 73. Column -32 has h = 0 and stays empty.
  board->Brushes[0].Diameter = 64;
  board->DrawBrush(board->Brushes[0], kBlue, {50, 50});
  for (int i : {-32, -20, 0, 31}) {
    const int h = static_cast<int>(std::sqrt(1024.0f - i * i));
    EXPECT_EQ(CountColumn(board, 50 + i, kBlue), 2 * h) << "column " << i;
    if (h > 0) EXPECT_EQ(At(board, 50 + i, 50 - h), kBlue);
    // The upper end is exclusive: y = 50 + h is the first pixel past the circle.
    EXPECT_EQ(At(board, 50 + i, 50 + h), kWhite);
  }
  EXPECT_EQ(CountColumn(board, 50 + 32, kBlue), 0);
  EXPECT_TRUE(board->TextureNeedsUpdate());
}

TEST_F(DrawingBoard, AStampOutsideTheCanvasPaintsOnlyItsInsidePart) {
  const Ref<DrawSurface> board = Make();
  // The square is 10 wide and centred on the corner, so it spans -5 to 4 and only columns and rows
  // 0 to 4 are on the canvas.
  board->DrawBrush(board->Brushes[1], kBlue, {0, 0});
  EXPECT_EQ(CountColumn(board, 0, kBlue), 5);
  EXPECT_EQ(CountColumn(board, 4, kBlue), 5);
  EXPECT_EQ(CountColumn(board, 5, kBlue), 0);
  // This stamp misses the canvas entirely, and the call just has to return.
  board->DrawBrush(board->Brushes[1], kBlue, {-100, -100});
}

TEST_F(DrawingBoard, BlendingMovesHalfwayAndOverlapsPaintOncePerPeriod) {
  const Ref<DrawSurface> board = Make();
  Brush& pen = board->Brushes[2];
  board->DrawBrush(pen, Color32(0, 0, 0, 255), {50, 50});
  EXPECT_EQ(At(board, 50, 50), Color32(127, 127, 127, 255)) << "255 + (0 - 255) * 0.5 truncates to 127";
  // This circle overlaps the first one at (50, 50). The first stamp marked that pixel, and the
  // mark holds until UpdateTexture(), so a slow stroke does not darken where its stamps overlap.
  board->DrawBrush(pen, Color32(0, 0, 0, 255), {52, 50});
  EXPECT_EQ(At(board, 50, 50), Color32(127, 127, 127, 255)) << "a marked pixel is not painted again";
  board->UpdateTexture();
  board->DrawBrush(pen, Color32(0, 0, 0, 255), {50, 50});
  // In the new period the pixel blends again from 127: 127 - 63.5 = 63.5, cut down to 63.
  EXPECT_EQ(At(board, 50, 50), Color32(63, 63, 63, 255));

  const Color32 seeThrough(0, 0, 0, 0);
  board->UpdateTexture();
  board->DrawBrush(pen, seeThrough, {20, 20});
  EXPECT_EQ(At(board, 20, 20), kWhite) << "a colour of alpha 0 blends nothing";
}

TEST_F(DrawingBoard, AHorizontalStrokeIsABandAsHighAsTheBrush) {
  const Ref<DrawSurface> board = Make();
  // The stroke ends at x = 80 and the brush adds a radius of 10, so column 95 is out of reach.
  board->DrawLine(board->Brushes[0], kBlue, {20, 50}, {80, 50});
  for (int x : {35, 50, 65}) EXPECT_EQ(CountColumn(board, x, kBlue), 20) << "column " << x;
  EXPECT_EQ(CountColumn(board, 95, kBlue), 0);
}

TEST_F(DrawingBoard, ADiagonalSquareStrokeSweepsTheBandBetweenTheSquares) {
  const Ref<DrawSurface> board = Make();
  board->DrawBrush(board->Brushes[1], kBlue, {20, 20});
  board->DrawLine(board->Brushes[1], kBlue, {20, 20}, {60, 60});
  for (int d : {20, 30, 40, 50, 60}) EXPECT_EQ(At(board, d, d), kBlue) << d;
  // A square of half width 5 moved along the diagonal covers the points whose x and y differ by at
  // most about 10. (40, 46) differs by 6 and is painted; (40, 54) differs by 14 and is not.
  EXPECT_EQ(At(board, 40, 46), kBlue);
  EXPECT_EQ(At(board, 40, 54), kWhite);
  EXPECT_EQ(At(board, 20, 60), kWhite);
}

TEST_F(DrawingBoard, TheQuadOfAnEraserStrokeUsesTheEraserNotTheSelectedPen) {
  const Ref<DrawSurface> board = Make();
  board->DrawLine(board->Brushes[0], kBlue, {10, 50}, {90, 50});
  board->UpdateTexture();
  // The selected pen is a poor match on purpose: if the quad between two eraser stamps took its
  // settings, half-blended blue would remain along the stroke.
  board->CurrentBrushIndex = 2;  // a translucent blending pen
  Brush eraser;
  // A brush that is not in the board's Brushes list gets its owner set by hand here.
  eraser.OwnerSurface = board;
  eraser.Diameter = 30;
  board->DrawBrush(eraser, kWhite, {10, 50});
  board->DrawLine(eraser, kWhite, {10, 50}, {90, 50});
  for (int x = 5; x < 95; ++x) ASSERT_EQ(CountColumn(board, x, kBlue), 0) << "streak at column " << x;
}

TEST_F(DrawingBoard, AVerticalQuadEdgeDoesNotCross) {
  int y = -1;
  // A vertical edge has no single y at its own x, so the function reports no crossing. The sloping
  // edge from (0, 0) to (10, 10) gives y = 5 at x = 5.
  EXPECT_FALSE(DrawSurface::TryGetEdgeYUsingMyX(5, {5, 0}, {5, 10}, y));
  EXPECT_TRUE(DrawSurface::TryGetEdgeYUsingMyX(5, {0, 0}, {10, 10}, y));
  EXPECT_EQ(y, 5);
  const Ref<DrawSurface> board = Make();
  EXPECT_TRUE(board->IsPixelInsideRect(5, 5, {0, 0}, {0, 10}, {10, 10}, {10, 0}));
  EXPECT_TRUE(board->IsPixelInsideRect(0, 10, {0, 0}, {0, 10}, {10, 10}, {10, 0})) << "the rim counts";
  EXPECT_FALSE(board->IsPixelInsideRect(5, 11, {0, 0}, {0, 10}, {10, 10}, {10, 0}));
}

TEST_F(DrawingBoard, StrokesUploadAtSixtyFramesASecond) {
  const Ref<DrawSurface> board = Make();
  board->DrawBrush(board->Brushes[0], kBlue, {50, 50});
  Step(4);
  EXPECT_FALSE(board->TextureNeedsUpdate()) << "the gate opens once Latency has passed since it last opened";
  // Reads the texture and not texPixels, to show that the upload took place without a call to
  // UpdateTexture(). The index is that of pixel (50, 50).
  EXPECT_EQ(board->CurrentTexture->GetImage().Pixels[50 + 50 * 100], kBlue);
}

TEST_F(DrawingBoard, AStrokeFromOutsideDrawsTheLineAtItsFirstInsideSample) {
  const Ref<DrawSurface> board = Make();
  Brush& pen = board->Brushes[0];
  // One world unit is 50 pixels and the origin is pixel 50, so x = -1.6 is pixel -30, left of the
  // canvas. Nothing is painted, but the position is kept as the start of the next segment.
  board->TouchPaint(pen, {-1.6f, 0}, kBlue, Touch(TouchPhase::Began), nullptr, false, false, false);
  EXPECT_EQ(CountColumn(board, 0, kBlue), 0) << "outside, nothing is drawn";
  board->TouchPaint(pen, {0, 0}, kBlue, Touch(TouchPhase::Moved), nullptr, false, false, false);
  EXPECT_EQ(CountColumn(board, 1, kBlue), 20) << "the line from the outside sample reaches the edge";
  board->UpdateTexture();
  // x = 1.6 is pixel 130, beyond the right edge, so this segment crosses column 98 on its way out.
  board->TouchPaint(pen, {1.6f, 0}, kBlue, Touch(TouchPhase::Moved), nullptr, false, false, false);
  EXPECT_EQ(CountColumn(board, 98, kBlue), 20) << "leaving, it draws one more segment";
  board->UpdateTexture();
  // Green tells a new segment apart from the blue already there. Both ends of this move are
  // outside, so nothing may be drawn.
  board->TouchPaint(pen, {1.6f, 0.5f}, Color32(0, 255, 0, 255), Touch(TouchPhase::Moved), nullptr, false, false, false);
  EXPECT_EQ(CountColumn(board, 98, Color32(0, 255, 0, 255)), 0) << "and then nothing";
  board->TouchPaint(pen, {1.6f, 0.5f}, kBlue, Touch(TouchPhase::Stationary), nullptr, false, false, false);
}

TEST_F(DrawingBoard, AStartPictureKeepsTheCanvasWhereItIsTransparent) {
  // The image is two pixels wide and only the left one is set. Stretched over the canvas, that one
  // covers columns 0 to 49, and the other, still transparent, leaves columns 50 to 99 white.
  Image image(2, 1);
  image.Pixels[0] = Color32(0, 200, 0, 128);
  const Ref<Texture> picture = MakeAsset<Texture>(image);
  test::AddObjects(R"(
- name: Board
  CollisionArea: {BoxTestRect: [0, 0, 2, 2]}
  DrawSurface: {TextureSizeArea: ., Brushes: [{}]}
)");
  const Ref<DrawSurface> board = ComponentAt<DrawSurface>("Board");
  // The picture has to be set before the first Step(), as that is when the board builds its
  // canvas.
  board->StartTexture = picture;
  Step();
  EXPECT_EQ(At(board, 10, 10), Color32(0, 200, 0, 128)) << "alpha included";
  EXPECT_EQ(At(board, 49, 99), Color32(0, 200, 0, 128));
  EXPECT_EQ(At(board, 50, 10), kWhite);
}

TEST_F(DrawingBoard, DoodlesOfOneSeedAreTheSame) {
  // The line breaks carry four spaces so that the later fields stay inside the DrawSurface block
  // that Make() writes.
  const std::string doodle = "DrawRandomStuffOnStart: true\n    RandomStuffSeed: 12\n    ColorForRandomStuff: 000000";
  const Ref<DrawSurface> first = Make("First", doodle, 0);
  const Ref<DrawSurface> second = Make("Second", doodle, 10);
  EXPECT_EQ(*first->texPixels, *second->texPixels);
  // Three columns of 100 pixels hold 300 white ones on an untouched canvas, so any other sum means
  // that something was painted there.
  EXPECT_NE(CountColumn(first, 0, kWhite) + CountColumn(first, 50, kWhite) + CountColumn(first, 99, kWhite), 300)
      << "something is drawn";
}

TEST_F(DrawingBoard, ADoodleLeavesTheGamesChanceWhereItWas) {
  // Both runs start from seed 77 and differ in whether the board doodles. Equal next numbers mean
  // that the doodle neither used up nor reseeded the shared generator.
  Random::Seed(77);
  Make("Plain");
  const uint32_t without = Random::Generator().NextBits();
  Random::Seed(77);
  Make("Board", "DrawRandomStuffOnStart: true\n    RandomStuffSeed: 12");
  EXPECT_EQ(Random::Generator().NextBits(), without) << "the game's chance is not reseeded by the clock";
}

TEST_F(DrawingBoard, SavedPaintingsComeBackAndCopiesDoNotShareThem) {
  const Ref<DrawSurface> board = Make();
  board->DrawBrush(board->Brushes[0], kBlue, {50, 50});
  const auto record = std::make_shared<DrawSurface::SerializableDrawSurface>();
  // The record shares the board's buffer at this point; no pixels are copied.
  record->DrawSurfacePixels = board->texPixels;
  const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { record->Write(writer); });
  const std::string empty =
      EncodeSaveData(21, [&](SaveDataWriter& writer) { DrawSurface::SerializableDrawSurface().Write(writer); });
  // The empty record writes a count too, so the sizes differ by the pixels alone: 100 * 100 * 4 =
  // 40000 bytes.
  EXPECT_EQ(bytes.size(), empty.size() + 40000) << "a count, the bytes, then the base record";

  const auto read = std::make_shared<DrawSurface::SerializableDrawSurface>();
  SaveDataReader reader(bytes, "Home");
  read->Read(reader);
  EXPECT_EQ(reader.BytesLeft(), 0u);
  ASSERT_TRUE(read->DrawSurfacePixels);
  EXPECT_EQ(*read->DrawSurfacePixels, *board->texPixels);

  const RecordPtr clone = read->Clone();
  const auto& copy = static_cast<const DrawSurface::SerializableDrawSurface&>(*clone);
  // The pointers differ while the contents agree, so painting on one copy cannot change the other.
  EXPECT_NE(copy.DrawSurfacePixels, read->DrawSurfacePixels);
  EXPECT_EQ(*copy.DrawSurfacePixels, *read->DrawSurfacePixels);

  // Loading into a started surface shows the saved painting at once.
  board->texPixels = std::make_shared<List<uint8_t>>(*board->texPixels);
  // The board was just given a buffer of its own, so clearing it does not wipe the first record,
  // which shared the old one. The texture is blank afterwards, and any blue found later must come
  // from Load().
  board->ClearImage();
  board->UpdateTexture();
  // Bind() names the surface that Load() fills, so it comes first. The board then uses the
  // record's buffer itself, and its texture is already up to date.
  read->Bind(board);
  read->Load();
  EXPECT_EQ(board->texPixels, read->DrawSurfacePixels);
  EXPECT_EQ(board->CurrentTexture->GetImage().Pixels[50 + 50 * 100], kBlue);
}

TEST_F(DrawingBoard, ARecordWithANegativeCountOfPixelsIsRefused) {
  const std::string empty =
      EncodeSaveData(21, [&](SaveDataWriter& writer) { DrawSurface::SerializableDrawSurface().Write(writer); });
  DrawSurface::SerializableDrawSurface one;
  one.DrawSurfacePixels = std::make_shared<List<uint8_t>>(1);
  const std::string with_one = EncodeSaveData(21, [&](SaveDataWriter& writer) { one.Write(writer); });
  // Finds the count without knowing the layout: a record with no pixels and one with a single byte
  // first differ where the count is stored. Its four bytes are then overwritten with -3.
  const auto count_at = std::ranges::mismatch(empty, with_one).in1 - empty.begin();
  std::string damaged = empty;
  const int32_t negative = -3;
  damaged.replace(count_at, sizeof negative, reinterpret_cast<const char*>(&negative), sizeof negative);
  SaveDataReader reader(damaged, "Home");
  DrawSurface::SerializableDrawSurface read;
  EXPECT_THROW(read.Read(reader), Exception);
}

TEST_F(DrawingBoard, ARecordWithoutPixelsOrWithDamagedOnesKeepsTheStartCanvas) {
  const Ref<DrawSurface> board = Make("Board", "DrawRandomStuffOnStart: true\n    RandomStuffSeed: 3");
  const List<uint8_t> start = *board->texPixels;
  const auto empty_ptr = std::make_shared<DrawSurface::SerializableDrawSurface>();
  auto& empty = *empty_ptr;
  // The record's pixel pointer is null here, and loading it must not replace the board's buffer
  // with null.
  empty.Bind(board);
  empty.Load();
  ASSERT_TRUE(board->texPixels);
  EXPECT_EQ(*board->texPixels, start);

  test::ExpectLog("the stored drawing has 12 bytes where the canvas takes 40000");
  const auto damaged_ptr = std::make_shared<DrawSurface::SerializableDrawSurface>();
  auto& damaged = *damaged_ptr;
  // A buffer of the wrong length is reported and dropped, because painting and uploading rely on
  // 40000 bytes.
  damaged.DrawSurfacePixels = std::make_shared<List<uint8_t>>(12);
  damaged.Bind(board);
  damaged.Load();
  EXPECT_EQ(*board->texPixels, start);
}

TEST_F(DrawingBoard, ADamagedBufferBeforeStartUpGivesTheStartCanvas) {
  test::ExpectLog("the stored drawing has 8 bytes");
  test::AddObjects(R"(
- name: Board
  CollisionArea: {BoxTestRect: [0, 0, 2, 2]}
  DrawSurface: {TextureSizeArea: ., Brushes: [{}]}
)");
  const Ref<DrawSurface> board = ComponentAt<DrawSurface>("Board");
  // The wrong buffer is in place before the first Step(), so it is the start of the board, not a
  // record's Load(), that has to notice the length and make a new white canvas.
  board->texPixels = std::make_shared<List<uint8_t>>(8);
  Step();
  ASSERT_EQ(board->texPixels->size(), 40000u);
  EXPECT_EQ(At(board, 7, 7), kWhite);
}

TEST_F(DrawingBoard, ButtonsServeTheBoardsStartedAtTheirFirstUse) {
  const Ref<DrawSurface> first = Make("First");
  test::AddObjects(R"(
- {name: Red, DrawSurfaceButton: {Purpose: SetColor, Color: c80000}}
- {name: Big, DrawSurfaceButton: {Purpose: SetSize, SizeIndex: 9}}
)");
  Step();
  // The first press fixes which boards this button serves. The later board is made after it, so
  // the second press does not reach that board and it keeps its red of 255 instead of c8, which is
  // 200.
  ComponentAt<DrawSurfaceButton>("Red")->OnTurnedOn(false, false);
  const Ref<DrawSurface> later = Make("Later", "", 10);
  ComponentAt<DrawSurfaceButton>("Red")->OnTurnedOn(false, false);
  EXPECT_EQ(first->PaintColor, Color32(200, 0, 0, 255));
  EXPECT_EQ(later->PaintColor, Color32(255, 0, 0, 255)) << "started after the first use";

  ComponentAt<DrawSurfaceButton>("Big")->OnTurnedOn(false, false);
  // The steps are set only after the press, so index 9 is limited when the width is read. It falls
  // to the last step, a factor of 2, and 20 * 2 = 40.
  first->Brushes[0].Sizes = {{.SizeMod = 1}, {.SizeMod = 2}};
  EXPECT_EQ(first->Brushes[0].GetWidth(), 40) << "an index past the last step takes the last";
}

TEST_F(DrawingBoard, AnEraserWipesFromTheSecondStepOfADrag) {
  const Ref<DrawSurface> board = Make();
  // Nine strokes, each 10 high and 10 apart, join into one blue area that covers the rows checked
  // below.
  for (int y = 10; y < 100; y += 10) board->DrawLine(board->Brushes[1], kBlue, {0, float(y)}, {99, float(y)});
  board->UpdateTexture();
  test::AddObjects(R"(
- name: Sponge
  at: [-0.5, 0]
  DrawSurfaceEraser: {MyBrush: {Type: Square, Diameter: 30}}
)");
  const Ref<DrawSurfaceEraser> sponge = ComponentAt<DrawSurfaceEraser>("Sponge");
  // The sponge stands at x = -0.5, which is pixel 25. The true passed here marks the first step of
  // the drag.
  sponge->TryEraseDrawings(Touch(TouchPhase::Moved), true);
  EXPECT_EQ(At(board, 25, 50), kBlue) << "the first step only records where the drag starts";
  sponge->GetObject()->SetPosition({0.5f, 0, 0});
  // The drag ends at pixel 75. The square sponge is 30 high, so it wipes about 15 rows to each
  // side of y = 50 and leaves y = 80 blue.
  sponge->TryEraseDrawings(Touch(TouchPhase::Moved), false);
  for (int x = 25; x <= 75; x += 5) EXPECT_EQ(At(board, x, 50), kWhite) << x;
  EXPECT_EQ(At(board, 50, 80), kBlue);
}

}  // namespace
}  // namespace kivo
