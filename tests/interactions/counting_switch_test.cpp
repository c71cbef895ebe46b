// The example of docs/architecture.md: a container, its sub-component and its record, declared once, at work.

#include <gmock/gmock.h>

#include "core/objects/component_container.h"
#include "engine/data/class_info.h"
#include "interactions/prop_fixture.h"
#include "scenes/records/serializable_base_cc.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {
namespace {

constexpr std::string_view kSwitch =
    "DepthSorting: {SortingType: Base, SortArea: .}, Switch: {Enabled: true, Animator: ./Art, TapSounds: {Enabled: "
    "true, AudioClips: [one]}}";

/// The switch is known by its registration alone, as in a scene and a play script.
class CountingSwitchTest : public test::PropFixture {
 protected:
  static Ref<ComponentContainer> AddSwitch(std::string_view name, int taps = 0) {
    return AddProp(name, fmt::format("CountingSwitch: {{{}, Taps: {}}}", kSwitch, taps))
        ->GetComponent<ComponentContainer>();
  }
  static long long TapsOf(const ComponentContainer& counter) { return DumpFields(counter).Find("Taps")->Integer(); }

  /// Writes the saved record, reads it back under its type id and loads it into a new switch: the count it has then.
  static long long TapsThroughTheFile(const SerializableInternalCC& record) {
    const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
    const RecordPtr read = RecordType::Create(record.GetUniqueID());
    if (!read) {
      ADD_FAILURE() << "no record has the type id " << record.GetUniqueID();
      return -1;
    }
    SaveDataReader reader(bytes, "Test");
    read->Read(reader);
    EXPECT_EQ(reader.BytesLeft(), 0u);
    const Ref<ComponentContainer> other = AddSwitch("Other");
    read->Bind(other);
    read->Load();
    return TapsOf(*other);
  }
};

TEST_F(CountingSwitchTest, CountsEachTapButNotAPress) {
  const Ref<ComponentContainer> counter = AddSwitch("Counter");
  test::Step();
  Tap();
  test::StepSeconds(1.5f);
  Tap(2);
  test::StepSeconds(1.5f);
  EXPECT_EQ(TapsOf(*counter), 2);
  Tap(30);
  EXPECT_EQ(TapsOf(*counter), 2) << "half a second is no tap";
  counter->SetEnabled(false);
  test::StepSeconds(1.5f);
  Tap();
  EXPECT_EQ(TapsOf(*counter), 2) << "a disabled switch hears nothing";
}

TEST_F(CountingSwitchTest, ItsRecordKeepsTheCountInTheFile) {
  const Ref<ComponentContainer> counter = AddSwitch("Counter", 7);
  const RecordPtr record = counter->ConstructSerializableObject();
  record->Bind(counter);
  record->Save();
  EXPECT_EQ(TapsThroughTheFile(*record), 7);
}

// A switch inside a bigger thing is saved in the same record as one on its own, under the same type id: what only the
// whole thing keeps (whether it is on, its parts) stays empty, and the count goes through the file.
TEST_F(CountingSwitchTest, OneInsideABiggerThingKeepsItsCountInTheSameRecord) {
  test::AddObjects(fmt::format(
      "{{name: Box, CollisionArea: {{}}, ComponentContainer: {{DepthSorting: {{SortingType: Base, SortArea: .}}}}, "
      "children: [{{name: "
      "Inner, "
      "CollisionArea: {{}}, TouchInputParser: {{}}, CountingSwitch: {{Switch: {{Enabled: true, Animator: ./Art}}, "
      "Taps: 4}}, children: [{{name: Art, MeshAnimator: {{}}}}]}}]}}"));
  const Ref<ComponentContainer> box = test::ComponentAt<ComponentContainer>("Box");
  box->ConstructSerializableObject()->Bind(box);
  const Ref<ComponentContainer> inner = test::ComponentAt<ComponentContainer>("Box/Inner");
  ASSERT_FALSE(inner->DepthSorting.IsBase());
  const RecordPtr record = inner->ConstructSerializableObject();
  EXPECT_EQ(record->GetUniqueID(), AddSwitch("Alone")->ConstructSerializableObject()->GetUniqueID());
  record->Bind(inner);
  record->Save();
  const std::shared_ptr<SerializableBaseCC> saved = record->As<SerializableBaseCC>();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->Hierarchy.empty());
  EXPECT_FALSE(saved->IsActive);
  EXPECT_EQ(TapsThroughTheFile(*record), 4);
}

TEST_F(CountingSwitchTest, OneWithoutATouchParserIsRefusedByTheBakeWithItsLineAndTheFix) {
  // Only the bake refuses; the tests after this one load as the game does.
  struct Refusing {
    Refusing() { ComponentContainer::RefuseDeadParts = true; }
    ~Refusing() { ComponentContainer::RefuseDeadParts = false; }
  } refusing;
  try {
    test::AddObjects(fmt::format(
        "- {{name: Mute, CollisionArea: {{}}, CountingSwitch: {{{}}}, children: [{{name: Art, MeshAnimator: {{}}}}]}}",
        kSwitch));
    FAIL() << "a switch that hears no tap was taken";
  } catch (const Exception& refusal) {
    EXPECT_THAT(refusal.what(), testing::HasSubstr(":1:"));
    EXPECT_THAT(refusal.what(), testing::HasSubstr("CountingSwitch's sub-component Switch"));
    EXPECT_THAT(refusal.what(), testing::HasSubstr("add a TouchInputParser beside it"));
  }
}

}  // namespace
}  // namespace kivo
