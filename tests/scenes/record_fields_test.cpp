// Records declared as field tables write exactly what the same fields written one by one would, and read it back.

#include <gmock/gmock.h>

#include "scenes/records/record_fields.h"
#include "support/expected_log.h"

namespace kivo {

struct Inner {
  int Count = 0;
  void Write(SaveDataWriter& writer) const;
  static Inner Read(SaveDataReader& reader);
};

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
  void Write(SaveDataWriter& writer) const;
  static Sample Read(SaveDataReader& reader);
};

struct Weights {
  List<float> Values;
  void Write(SaveDataWriter& writer) const;
  static Weights Read(SaveDataReader& reader);
};

RECORD_FIELDS(Inner, &_::Count);
RECORD_FIELDS(Weights, &_::Values);
RECORD_FIELDS(Sample, &_::Number, &_::Share, &_::Flag, &_::Point, &_::Tint, &_::Text, &_::Id, &_::Ids, &_::Weights,
              &_::Nested, records::OnOff<Sample::Side::Right>(&_::Way), records::Since(5, &_::Late));

namespace {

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
  bytes.pop_back();
  SaveDataReader reader(bytes, "Home");
  const Sample read = Sample::Read(reader);
  EXPECT_EQ(reader.BytesLeft(), 0u);
  EXPECT_FALSE(read.Late);
}

TEST(RecordFields, ACountThatTheBytesLeftCannotHoldIsRefused) {
  const std::string bytes = EncodeSaveData(21, [](SaveDataWriter& writer) {
    writer.WriteInt(3);
    writer.WriteFloat(1);
    writer.WriteFloat(2);
  });
  SaveDataReader reader(bytes, "Home");
  EXPECT_THROW(Weights::Read(reader), Exception) << "three floats do not fit in eight bytes";
}

}  // namespace
}  // namespace kivo
