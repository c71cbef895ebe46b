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
  const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { record->Write(writer); });

  const RecordPtr read = RecordType::Create(record->GetUniqueID());
  ASSERT_TRUE(read);
  SaveDataReader reader(bytes, "Test");
  read->Read(reader);
  EXPECT_EQ(reader.BytesLeft(), 0u);
  const Ref<ComponentContainer> other = AddSwitch("Other");
  read->Bind(other);
  read->Load();
  EXPECT_EQ(TapsOf(*other), 7);
}

TEST_F(CountingSwitchTest, OneWithoutATouchParserIsRefusedByTheBakeWithItsLineAndTheFix) {
  ComponentContainer::RefuseDeadParts = true;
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
