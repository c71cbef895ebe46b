// Records declared as field tables write exactly what the same fields written one by one would, and read it back.

#include <gmock/gmock.h>

#include "scenes/records/record_fields.h"
#include "scenes/records/record_fwd.h"
#include "support/expected_log.h"

namespace kivo {

// A record used as a field of another. Its fields are written in place, with no length or marker
// around them.
struct Inner {
  int Count = 0;
  DECLARE_RECORD(Inner);
};

// Has one field for each kind that a table takes. The order of the bytes comes from the table
// further down, not from this declaration, so a new field needs an entry there to be saved.
struct Sample {
  enum class Side { Left, Right };
  int Number = 0;
  float Share = 0;
  bool Flag = false;
  Vector2 Point;
  Color32 Tint;
  std::string Text;
  std::optional<IDcomponent> Id;
  List<IDcomponent> Ids;
  List<float> Weights;
  Inner Nested;
  Side Way = Side::Left;
  bool Late = false;
  DECLARE_RECORD(Sample);
};

// Holds nothing but a list, so its bytes are just a count and four bytes for each float, which
// makes a count that is too large easy to build.
struct Weights {
  List<float> Values;
  DECLARE_RECORD(Weights);
};

// Declares no record of its own; the codec below describes it from outside. That is why HasCodec
// denies it although SpotCodec can write it.
struct Spot {
  Vector3 Place;
  Rect Area;
  int Stage = 0;
};
// Saves only part of each member: x and y of the place, width and height of the area, and the
// stage, which is limited to 3 when read. Place.z and the area's position are lost.
RECORD_CODEC(SpotCodec, Spot, records::FlatPoint(&_::Place), records::Extent(&_::Area), records::AtMost<3>(&_::Stage));

/// A list after its count, which is a field of its own.
struct Counted {
  int Count = 0;
  List<int> Values;
};
// The list writes no count of its own. It depends on the Count field, which stands in front of the
// entries and is adjusted to the list when written.
RECORD_CODEC(CountedCodec, Counted, records::CountedList(&_::Count, &_::Values));

/// A file of its own, which begins with its version.
struct Versioned {
  int Number = 0;
  // Uses the plain binary reader and writer, unlike the other records here, which go through the
  // save data streams.
  DECLARE_BINARY_RECORD();
};

RECORD_FIELDS(Inner, &_::Count);
// The version takes up an integer in the bytes but has no member: it is written as 21, and
// whatever is read there is dropped.
BINARY_RECORD_FIELDS(Versioned, records::FileVersion<21>(), &_::Number);
RECORD_FIELDS(Weights, &_::Values);
// Way is saved as a bool that is true for Right. Late comes last and is read only from files of
// version 5 or later.
RECORD_FIELDS(Sample, &_::Number, &_::Share, &_::Flag, &_::Point, &_::Tint, &_::Text, &_::Id, &_::Ids, &_::Weights,
              &_::Nested, records::OnOff<Sample::Side::Right>(&_::Way), records::Since(5, &_::Late));

// A field whose type no codec writes stops the build at its table, and SAVED_FIELDS at its line: both ask this.
struct Unwritten {};
// An enum, a list of records and a nested record need no codec written by hand as long as their
// parts have one.
static_assert(records::HasCodec<int> && records::HasCodec<Sample::Side> && records::HasCodec<Vector2> &&
              records::HasCodec<std::string> && records::HasCodec<List<IDcomponent>> && records::HasCodec<Inner> &&
              records::HasCodec<List<Inner>> && records::HasCodec<Sample>);
// A list is only as writable as its entries. Rect has no codec by itself, so a table has to say
// which part of it to save, as SpotCodec does with Extent.
static_assert(!records::HasCodec<Unwritten> && !records::HasCodec<List<Unwritten>> && !records::HasCodec<Rect> &&
              !records::HasCodec<Spot>);

namespace {

// No field keeps its default, so one that is skipped in writing or reading shows up in the
// comparison.
Sample Filled() {
  Sample sample;
  sample.Number = -7;
  sample.Share = 0.25f;
  sample.Flag = true;
  sample.Point = {1.5f, -2};
  sample.Tint = Color32{1, 2, 3, 4};
  sample.Text = "Home";
  sample.Id = IDcomponent("Home", 3);
  sample.Ids = {IDcomponent("Farm", 1), IDcomponent("Farm", 2)};
  sample.Weights = {0.5f, 2};
  sample.Nested.Count = 9;
  sample.Way = Sample::Side::Right;
  sample.Late = true;
  return sample;
}

TEST(RecordFields, WriteWhatTheFieldsOneByOneWouldAndReadItBack) {
  const Sample sample = Filled();
  const std::string by_table = EncodeSaveData(21, [&](SaveDataWriter& writer) { sample.Write(writer); });
  // Spells out the layout that the table must keep: a point is two floats, the list of weights its
  // count 2 and then its entries, the nested record a bare 9, and the last two bools stand for Way
  // and Late.
  const std::string by_hand = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    writer.WriteInt(-7);
    writer.WriteFloat(0.25f);
    writer.WriteBool(true);
    writer.WriteFloat(1.5f);
    writer.WriteFloat(-2);
    writer.WriteColor32(Color32{1, 2, 3, 4});
    writer.WritePaletteString("Home");
    writer.WriteId(IDcomponent("Home", 3));
    writer.WriteIds(sample.Ids);
    writer.WriteInt(2);
    writer.WriteFloat(0.5f);
    writer.WriteFloat(2);
    writer.WriteInt(9);
    writer.WriteBool(true);
    writer.WriteBool(true);
  });
  EXPECT_EQ(by_table, by_hand);

  SaveDataReader reader(by_table, "Home");
  const Sample read = Sample::Read(reader);
  // No byte may be left over, as one field read too short would shift all that follow it.
  EXPECT_EQ(reader.BytesLeft(), 0u);
  EXPECT_EQ(read.Number, -7);
  EXPECT_EQ(read.Point, sample.Point);
  EXPECT_EQ(read.Text, "Home");
  EXPECT_EQ(read.Id, sample.Id);
  EXPECT_EQ(read.Ids, sample.Ids);
  EXPECT_EQ(read.Weights, sample.Weights);
  EXPECT_EQ(read.Nested.Count, 9);
  EXPECT_EQ(read.Way, Sample::Side::Right);
  EXPECT_TRUE(read.Late);
}

TEST(RecordFields, AFieldOfALaterVersionIsNotReadFromAnOlderFile) {
  Sample sample = Filled();
  std::string bytes = EncodeSaveData(4, [&](SaveDataWriter& writer) { sample.Write(writer); });
  // Writing does not look at the version, so Late's single byte is there even under version 4.
  // Dropping it gives the bytes of a real older file; left in, it would remain unread at the end.
  bytes.pop_back();
  SaveDataReader reader(bytes, "Home");
  const Sample read = Sample::Read(reader);
  EXPECT_EQ(reader.BytesLeft(), 0u);
  EXPECT_FALSE(read.Late);
}

TEST(RecordFields, ACountThatTheBytesLeftCannotHoldIsRefused) {
  const std::string bytes = EncodeSaveData(21, [](SaveDataWriter& writer) {
    // Claims three floats, 12 bytes, with only 8 behind the count. The count is checked against
    // the bytes left, so a false one cannot ask for a huge list.
    writer.WriteInt(3);
    writer.WriteFloat(1);
    writer.WriteFloat(2);
  });
  SaveDataReader reader(bytes, "Home");
  EXPECT_THROW(Weights::Read(reader), Exception) << "three floats do not fit in eight bytes";
}

TEST(RecordFields, AFileOfItsOwnIsWrittenWithItsVersionAndReadAlikeWhateverVersionItHolds) {
  const auto file = [](int32_t version, int32_t number) {
    BinaryWriter writer;
    writer.WriteInt(version);
    writer.WriteInt(number);
    return std::string(writer.Written());
  };
  // The version has no influence on reading, not even at zero or below, and writing the record
  // again always gives 21.
  for (const int32_t held : {21, 20, 0, -1}) {
    SCOPED_TRACE(held);
    Versioned read;
    const std::string bytes = file(held, 9);
    BinaryReader reader(bytes);
    read.Read(reader);
    EXPECT_EQ(read.Number, 9);
    BinaryWriter again;
    read.Write(again);
    EXPECT_EQ(again.Written(), file(21, 9));
  }
}

// The coding has to be named, since a type like Spot has none of its own. The value starts zeroed,
// so members that the coding does not save come back as zero, and the bytes must be used up
// exactly.
template <class Coding, class T>
T ReadBack(const std::string& bytes, int version = 21) {
  SaveDataReader reader(bytes, "Home");
  T value{};
  Coding::Read(reader, value);
  EXPECT_EQ(reader.BytesLeft(), 0u);
  return value;
}

TEST(RecordFields, TheSmallCodecsWriteWhatTheFieldsOneByOneWouldAndReadItBack) {
  // kLeast is the smallest number of bytes that a value can take: 8 for x and y, 8 for width and
  // height, 4 for the stage.
  static_assert(SpotCodec::kLeast == 20, "two floats, two floats and an integer");
  const Spot spot{{1, 2, 3}, {4, 5, 6, 7}, 2};
  const std::string by_table = EncodeSaveData(21, [&](SaveDataWriter& writer) { SpotCodec::Write(writer, spot); });
  const std::string by_hand = EncodeSaveData(21, [](SaveDataWriter& writer) {
    // The 3 of the place and the 4 and 5 of the area are missing, as they are not saved.
    for (const float value : {1, 2, 6, 7}) writer.WriteFloat(value);
    writer.WriteInt(2);
  });
  EXPECT_EQ(by_table, by_hand);
  const Spot read = ReadBack<SpotCodec, Spot>(by_table);
  EXPECT_EQ(read.Place, (Vector3{1, 2, 0}));
  EXPECT_EQ(read.Area.width, 6);
  EXPECT_EQ(read.Area.height, 7);
  EXPECT_EQ(read.Stage, 2);
  const std::string beyond = EncodeSaveData(21, [](SaveDataWriter& writer) {
    for (const float value : {1, 2, 6, 7}) writer.WriteFloat(value);
    // The stage is written by hand because the limit matters on reading: a 9 in the bytes comes
    // back as 3, not as an error.
    writer.WriteInt(9);
  });
  EXPECT_EQ((ReadBack<SpotCodec, Spot>(beyond).Stage), 3) << "a stage beyond the last reads as the last";

  // A short list: a byte of count, at most `most` entries; as an optional list, none is the empty one.
  using Distances = records::NoneWhenEmptyCodec<float, records::ShortListCodec<float, records::WideFloatCodec, 2>>;
  // Three entries against a limit of two: the count byte says 2, the third is dropped without an
  // error, and each float is widened to a double.
  const std::optional<List<float>> three = List<float>{0.5f, 1.5f, 2.5f};
  const std::string short_list = EncodeSaveData(21, [&](SaveDataWriter& writer) { Distances::Write(writer, three); });
  EXPECT_EQ(short_list, EncodeSaveData(21, [](SaveDataWriter& writer) {
              writer.WriteByte(2);
              writer.WriteDouble(0.5);
              writer.WriteDouble(1.5);
            }));
  EXPECT_EQ((ReadBack<Distances, std::optional<List<float>>>(short_list)), (List<float>{0.5f, 1.5f}));
  // A missing list and an empty one give the same bytes, so an empty list comes back as none.
  const std::string none = EncodeSaveData(21, [](SaveDataWriter& writer) { Distances::Write(writer, std::nullopt); });
  EXPECT_EQ((ReadBack<Distances, std::optional<List<float>>>(none)), std::nullopt);

  // Ids: an entry that names nothing is kept as the empty id, or left out; a count that cannot fit is refused.
  const List<IDcomponent> ids = {IDcomponent("Farm", 1), IDcomponent("Farm", SaveDataWriter::kNullMarker)};
  // The second id carries the null marker as its number, so it names nothing when read. Kept
  // returns two entries, the last one empty, and so preserves positions; Dropped returns one.
  const std::string id_bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { writer.WriteIds(ids); });
  using Kept = records::IdsOrLegacyHashesCodec<records::Missing::Kept>;
  using Dropped = records::IdsOrLegacyHashesCodec<records::Missing::Dropped>;
  EXPECT_EQ((ReadBack<Kept, List<IDcomponent>>(id_bytes)), (List<IDcomponent>{IDcomponent("Farm", 1), IDcomponent()}));
  EXPECT_EQ((ReadBack<Dropped, List<IDcomponent>>(id_bytes)), (List<IDcomponent>{IDcomponent("Farm", 1)}));
  // A negative count must be refused before it is used as a size.
  const std::string negative = EncodeSaveData(21, [](SaveDataWriter& writer) { writer.WriteInt(-1); });
  SaveDataReader reader(negative, "Home");
  List<IDcomponent> refused;
  EXPECT_THROW(Dropped::Read(reader, refused), Exception);
}

// The count says how many entries are written, but never more than the list holds nor fewer than none: the file
// holds as many entries as its count says.
TEST(RecordFields, AListAfterACountOfItsOwnWritesAsManyEntriesAsBothAllow) {
  // Each case pairs the Count field with the integers expected in the file, the count first.
  // Against a list of 7, 8 and 9, a count of 2 writes two entries, 5 is cut to 3, and -1 becomes
  // 0.
  for (const auto& [count, written] : {std::pair{2, List<int>{2, 7, 8}}, {5, {3, 7, 8, 9}}, {-1, {0}}}) {
    const Counted counted{count, {7, 8, 9}};
    const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { CountedCodec::Write(writer, counted); });
    const std::string by_hand = EncodeSaveData(21, [&](SaveDataWriter& writer) {
      for (const int value : written) writer.WriteInt(value);
    });
    EXPECT_EQ(bytes, by_hand) << count;
    const Counted read = ReadBack<CountedCodec, Counted>(bytes);
    // The count read back is the adjusted one and not the one the record was given, so it always
    // agrees with the list.
    EXPECT_EQ(read.Count, written[0]);
    EXPECT_EQ(read.Values, List<int>(written.begin() + 1, written.end())) << count;
  }
  const std::string beyond = EncodeSaveData(21, [](SaveDataWriter& writer) {
    // Two integers need 8 bytes and only 4 follow, so the read is refused instead of giving a
    // shorter list.
    writer.WriteInt(2);
    writer.WriteInt(1);
  });
  SaveDataReader reader(beyond, "Home");
  Counted read;
  EXPECT_THROW(CountedCodec::Read(reader, read), Exception) << "two entries do not fit in four bytes";
}

TEST(RecordFields, APointAndAColourAreTheirMembersInOrderAFloatEach) {
  // Color takes four floats, 16 bytes, while Color32 takes a byte for each channel, 4 in all.
  // These sizes feed the check of counts against the bytes left.
  static_assert(records::Codec<Vector2>::kLeast == 8 && records::Codec<Vector3>::kLeast == 12 &&
                records::Codec<Color>::kLeast == 16 && records::Codec<Color32>::kLeast == 4);
  const Vector3 point{1, -2, 3};
  // These fractions are exact in binary, so the values read back can be compared for equality.
  const Color tint{0.25f, 0.5f, 0.75f, 1};
  const std::string by_codec = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    records::Codec<Vector3>::Write(writer, point);
    records::Codec<Color>::Write(writer, tint);
  });
  const std::string by_hand = EncodeSaveData(21, [](SaveDataWriter& writer) {
    for (const float value : {1.f, -2.f, 3.f, 0.25f, 0.5f, 0.75f, 1.f}) writer.WriteFloat(value);
  });
  EXPECT_EQ(by_codec, by_hand);
  SaveDataReader reader(by_codec, "Home");
  Vector3 read_point;
  Color read_tint;
  // Has to follow the order of writing, point before colour, since nothing in the bytes marks
  // where one ends.
  records::Codec<Vector3>::Read(reader, read_point);
  records::Codec<Color>::Read(reader, read_tint);
  EXPECT_EQ(reader.BytesLeft(), 0u);
  EXPECT_EQ(read_point, point);
  EXPECT_EQ(read_tint, tint);
}

}  // namespace
}  // namespace kivo
