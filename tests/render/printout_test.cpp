/*
 * Covers the picture frame that shows a drawing, and the record that carries its pixels through
 * save data. Pixels reach a frame in three ways: as raw bytes with a size, as a texture to copy,
 * or from a record that is bound to the frame and then loaded. The record and the frame hand the
 * same pixel list around by shared pointer, so several checks compare pointers while others
 * compare contents. A record must be bound before it saves or loads.
 */
#include "render/drawing/draw_surface.h"
#include "render/drawing/draw_surface_printout.h"

#include "core/items/item.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::ComponentAt, test::Step;
using Record = DrawSurfacePrintout::SerializableDrawSurfacePrintout;

// Does not step the scene, so callers see the frame as it is right after creation. The name is
// also the path by which the frame is looked up, so two frames in one test need different names.
Ref<DrawSurfacePrintout> MakePrintout(const std::string& name = "Frame") {
  test::AddObjects(fmt::format("{{name: {}, MeshRenderer: {{}}, DrawSurfacePrintout: {{}}}}", name));
  return ComponentAt<DrawSurfacePrintout>(name);
}

/// A printout standing on its own in the place, as a saved one does.
Ref<DrawSurfacePrintout> MakeSavedPrintout(const std::string& name) {
  // The sort area "." points at the object itself, which is why this variant also carries a
  // CollisionArea.
  test::AddObjects(fmt::format(
      "{{name: {}, CollisionArea: {{}}, MeshRenderer: {{}}, DrawSurfacePrintout: {{DepthSorting: {{SortingType: Base, "
      "SortArea: .}}}}}}",
      name));
  Step();
  return ComponentAt<DrawSurfacePrintout>(name);
}

TEST(Printout, StaysHiddenUntilItHasAPictureAndShowsItsOwnCopy) {
  const Ref<DrawSurfacePrintout> frame = MakePrintout();
  const Ref<MeshRenderer> renderer = ComponentAt<MeshRenderer>("Frame");
  EXPECT_FALSE(renderer->IsEnabled());
  // The list is empty but not null: a picture without bytes leaves the renderer off, yet its size
  // of 7 by 9 is stored.
  frame->ApplyPixels(std::make_shared<List<uint8_t>>(), 7, 9);
  EXPECT_FALSE(renderer->IsEnabled());
  EXPECT_EQ(frame->GetDimensions(), Vector2(7, 9)) << "the size is kept also without a picture";

  const Ref<Texture> drawing = MakeAsset<Texture>(200, 100, Color32(10, 20, 30, 255));
  frame->AssignTexture(drawing);
  EXPECT_TRUE(renderer->IsEnabled());
  EXPECT_TRUE(frame->HasTexture());
  EXPECT_EQ(frame->TextureCopy()->Width(), 200);
  EXPECT_EQ(frame->TextureCopy()->Height(), 100);
  EXPECT_EQ(renderer->SharedMaterial()->MainTexture(), frame->TextureCopy());
  // Changes the source after it was assigned. The frame's first byte must still be the red value
  // 10 and not become 1.
  drawing->EditImage().Pixels[0] = Color32(1, 2, 3, 4);
  EXPECT_EQ((*frame->GetPixels())[0], 10) << "a copy, not the drawing itself";
}

TEST(Printout, ItsRecordKeepsThePictureAndCopiesShareIt) {
  const Ref<DrawSurfacePrintout> frame = MakePrintout();
  // Four bytes a pixel, so 2 by 3 pixels take 24 bytes.
  frame->ApplyPixels(std::make_shared<List<uint8_t>>(2 * 3 * 4, 77), 2, 3);
  const auto record = std::make_shared<Record>();
  record->pixels = frame->GetPixels();
  record->width = 2;
  record->height = 3;
  const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { record->Write(writer); });
  const auto read = std::make_shared<Record>();
  SaveDataReader reader(bytes, "Home");
  read->Read(reader);
  // Nothing may be left over: Read has to consume exactly what Write produced, or whatever follows
  // in the save data would be read from the wrong place.
  EXPECT_EQ(reader.BytesLeft(), 0u);
  EXPECT_EQ(*read->pixels, *frame->GetPixels());
  EXPECT_EQ(read->width, 2);
  EXPECT_EQ(read->height, 3);
  const RecordPtr clone = read->Clone();
  // Compares the pointers, so the clone must share the list. The check on the decoded pixels above
  // compares contents, because reading builds a list of its own.
  EXPECT_EQ(static_cast<const Record&>(*clone).pixels, read->pixels);

  const Ref<DrawSurfacePrintout> other = MakePrintout("Other");
  read->Bind(other);
  read->Load();
  EXPECT_TRUE(ComponentAt<MeshRenderer>("Other")->IsEnabled());
  EXPECT_EQ(other->TextureCopy()->RawBytes()[5], 77);
}

TEST(Printout, ItsSavedRecordLoadsIntoAnotherFrameAndABlankOneSavesNoPixels) {
  const Ref<DrawSurfacePrintout> blank = MakeSavedPrintout("Blank");
  const auto none = std::make_shared<Record>();
  none->Bind(blank);
  none->Save();
  // A blank frame has a null list, but its record gets an empty one, so there is a list whose
  // length can be written.
  ASSERT_TRUE(none->pixels);
  EXPECT_TRUE(none->pixels->empty());
  EXPECT_FALSE(blank->GetPixels()) << "saving leaves the frame as it is";

  const Ref<DrawSurfacePrintout> frame = MakeSavedPrintout("Frame");
  frame->ApplyPixels(std::make_shared<List<uint8_t>>(3 * 2 * 4, 55), 3, 2);
  const auto record = std::make_shared<Record>();
  record->Bind(frame);
  record->Save();
  EXPECT_EQ(record->pixels, frame->GetPixels());
  EXPECT_EQ(record->width, 3);
  EXPECT_EQ(record->height, 2);
  const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { record->Write(writer); });
  // Spells out the byte layout: the number of bytes (3 * 2 * 4 = 24), the bytes, the width, the
  // height, and the base record's fields last. Changing this order would make existing saves
  // unreadable.
  const std::string expected = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    writer.WriteInt(24);
    for (int i = 0; i < 24; ++i) writer.WriteByte(55);
    writer.WriteInt(3);
    writer.WriteInt(2);
    record->SerializableBaseCC::Write(writer);
  });
  EXPECT_EQ(bytes, expected);

  const Ref<DrawSurfacePrintout> other = MakeSavedPrintout("Other");
  const auto read = std::make_shared<Record>();
  SaveDataReader reader(bytes, "Home");
  read->Read(reader);
  read->Bind(other);
  read->Load();
  EXPECT_TRUE(ComponentAt<MeshRenderer>("Other")->IsEnabled());
  EXPECT_EQ(other->GetDimensions(), Vector2(3, 2));
  EXPECT_EQ(other->TextureCopy()->Width(), 3);
  // Index 23 is the last of the 24 bytes, so the picture arrived to its end.
  EXPECT_EQ(other->TextureCopy()->RawBytes()[23], 55);
  // Saved again, it stores what it loaded.
  const auto again = std::make_shared<Record>();
  again->Bind(other);
  again->Save();
  // Pointer equality again: loading gives the record's list to the frame, and saving takes that
  // same list back.
  EXPECT_EQ(again->pixels, read->pixels);
  EXPECT_EQ(again->width, 3);
  EXPECT_EQ(again->height, 2);
}

TEST(Printout, ARecordWhosePixelsDoNotFitItsSizeShowsNoPicture) {
  const Ref<DrawSurfacePrintout> frame = MakePrintout();
  // 2 by 2 pixels need 16 bytes, so 12 cannot be shown. Load reports this in the log and leaves
  // the frame blank instead of throwing.
  test::ExpectLog("the picture has 12 bytes, which is not 2 x 2 pixels");
  const auto record = std::make_shared<Record>();
  record->pixels = std::make_shared<List<uint8_t>>(12);
  record->width = 2;
  record->height = 2;
  record->Bind(frame);
  record->Load();
  EXPECT_FALSE(ComponentAt<MeshRenderer>("Frame")->IsEnabled());
  EXPECT_FALSE(frame->GetPixels());

  // The first integer of a record is its byte count. A negative count makes Read throw, unlike the
  // mismatch above, which is found when loading.
  std::string negative = EncodeSaveData(21, [](SaveDataWriter& writer) { writer.WriteInt(-1); });
  SaveDataReader reader(negative, "Home");
  EXPECT_ANY_THROW(Record().Read(reader));
}

TEST(Printout, AFrameHandedOutByABoardGetsACopyOfTheDrawing) {
  test::AddObjects(R"(
- name: Board
  CollisionArea: {BoxTestRect: [0, 0, 2, 1]}
  DrawSurface: {TextureSizeArea: ., Brushes: [{}]}
)");
  test::AddObjects(
      "{name: Frame, from: items/base/item, art: food/apple, children: [{name: Picture, MeshRenderer: {}, "
      "DrawSurfacePrintout: {}}]}");
  Step();
  const Ref<DrawSurface> board = ComponentAt<DrawSurface>("Board");
  board->OnSpawnedFrame(ComponentAt<Item>("Frame"));
  const Ref<DrawSurfacePrintout> picture = ComponentAt<DrawSurfacePrintout>("Frame/Picture");
  // The board's area of 2 by 1 units gives a drawing of 100 by 50 pixels, which is 50 pixels a
  // unit.
  EXPECT_EQ(picture->GetDimensions(), Vector2(100, 50));
  ASSERT_TRUE(picture->GetPixels());
  // Compares contents, since the frame has to hold the same bytes as the board's drawing.
  EXPECT_EQ(*picture->GetPixels(), *board->texPixels);
}

}  // namespace
}  // namespace kivo
