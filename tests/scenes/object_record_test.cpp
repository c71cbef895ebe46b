// The record of a whole object keeps its pose and what it rests on, unless that is something never saved.

#include <gtest/gtest.h>

#include "core/objects/component_container.h"
#include "scenes/records/serializable_base_cc.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

// Spliced twice into the scene text below as a format argument, so its braces stay single while
// those of the format string itself are doubled.
constexpr const char* kBase = "DepthSorting: {SortingType: Base, SortArea: .}";

TEST(ObjectRecord, SavesThePoseAndWhatItRestsOnButLeavesBothWhileThatIsNeverSaved) {
  const Ref<GameObject> shelf =
      test::AddObjects(fmt::format("{{name: Shelf, CollisionArea: {{}}, ComponentContainer: {{{0}, MySaveState: "
                                   "{{ignoreSerialize: true, MyID: {{SceneID: 4}}}}}},"
                                   " children: [{{name: Cup, at: [1, 2], angle: 30, CollisionArea: {{}}, "
                                   "ComponentContainer: {{{0}, MySaveState: {{MyID: {{SceneID: "
                                   "5}}}}}}}}]}}",
                                   kBase));
  const Ref<ComponentContainer> cup = shelf->Find("Cup")->GetComponent<ComponentContainer>();
  const RecordPtr made = cup->ConstructSerializableObject();
  made->Bind(cup);
  const auto record = std::dynamic_pointer_cast<SerializableBaseCC>(made);
  ASSERT_TRUE(record);
  // Neither value matches the cup's own pose of 1, 2 and 30, so a Save that wrote the pose would
  // show at once.
  record->xLocalPos = 7;
  record->zRot = 8;
  record->Save();
  EXPECT_EQ(record->xLocalPos, 7) << "what rests on something never saved keeps its old pose";
  EXPECT_EQ(record->zRot, 8);
  EXPECT_FALSE(record->GetParentID());
  EXPECT_TRUE(record->IsActive) << "but whether it is on is saved all the same";

  // The same record is saved again with its flags cleared and nothing but the shelf's flag
  // changed, so the new pose and parent come from that flag alone. The parent id is now the
  // shelf's 4, where before there was none.
  shelf->GetComponent<ComponentContainer>()->MySaveState.ignoreSerialize = false;
  record->ClearSaveFlags();
  record->Save();
  EXPECT_EQ(record->xLocalPos, 1);
  EXPECT_EQ(record->yLocalPos, 2);
  EXPECT_FLOAT_EQ(record->zRot, 30);
  ASSERT_TRUE(record->GetParentID());
  EXPECT_EQ(record->GetParentID()->SceneID, 4);
}

}  // namespace
}  // namespace kivo
