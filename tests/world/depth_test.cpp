/*
 * Checks the front-to-back order that depth sorting gives to objects, read from their z, where
 * smaller is nearer. Bases are ordered among themselves, and parts and attached bases are stacked
 * inside the slab of the base they belong to. Attaching and detaching are requests completed in a
 * later frame, so tests run Step before reading the order or the hooks. The last test covers the
 * saved form of a sorter.
 */
#include <gtest/gtest.h>

#include "core/objects/component_container.h"
#include "engine/base/strings.h"
#include "engine/scene/scenes.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "world/depth/scene_depth_handler.h"
#include "world/depth/serializable_depth_sort.h"

namespace kivo {
namespace {

using test::ObjectAt, test::Step;

DepthSort& SorterAt(std::string_view path) { return test::ComponentAt<ComponentContainer>(path)->DepthSorting; }
float ZOf(std::string_view path) { return ObjectAt(path)->Position().z; }

class Depth : public testing::Test {
 protected:
  Depth() { test::AddCamera(); }

  // Builds a base sorter by hand: it is marked as loaded, then entered among the bases, then
  // measured. The name must be unique at the top of the scene, because the sorter is looked up by
  // it.
  static DepthSort& AddBase(std::string_view name, float y, std::string_view children = "") {
    test::AddObjects(fmt::format(
        "{{name: {}, at: [0, {}], CollisionArea: {{}}, children: [{}],"
        " ComponentContainer: {{DepthSorting: {{SortingType: Base, SortArea: ., SortKidsInto: AheadParent}}}}}}",
        name, y, children));
    DepthSort& sorter = SorterAt(name);
    sorter.owner->LoadedThis = ComponentContainer::LoadType::LOADED;
    sorter.OverrideAddToBaseDepthHandlers();
    sorter.CalculateBaseThickness();
    return sorter;
  }

  // The text ends in a comma so that several parts can be joined with + into one list of children.
  static std::string Part(std::string_view name, std::string_view order, std::string_view children = "") {
    return fmt::format("{{name: {}, ComponentContainer: {{DepthSorting: {{SortInHierarchy: {}}}}}, children: [{}]}},",
                       name, order, children);
  }

  // Runs a frame, then lists every container in the scene by z. Neighbours must be nearly a full
  // Padding apart, so two things sharing a depth fail here even if the names come out right.
  static std::string FrontToBack() {
    Step();
    List<Ref<ComponentContainer>> all = FindAllInScene<ComponentContainer>();
    all.Sort([](const auto& a, const auto& b) { return a->Position().z < b->Position().z; });
    List<std::string> names;
    for (int i = 0; i < all.Count(); ++i) {
      if (i > 0) EXPECT_GT(all[i]->Position().z - all[i - 1]->Position().z, DepthSort::Padding * 0.9f);
      names.Add(all[i]->Name());
    }
    return Join(names, " ");
  }
};

TEST_F(Depth, LowerBasesAreInFront) {
  DepthSort& high = AddBase("High", 3);
  DepthSort& low = AddBase("Low", -1);
  AddBase("Twin", -1);
  // At equal height the one sorted last goes behind, so Low drops behind Twin when it is sorted
  // again. Sort(-2) places High as if it stood at -2, although it stays at 3.
  EXPECT_EQ(FrontToBack(), "Low Twin High");
  low.Sort();
  EXPECT_EQ(FrontToBack(), "Twin Low High");
  high.Sort(-2);
  EXPECT_EQ(FrontToBack(), "High Twin Low");

  SceneDepthHandler::Instance()->ShouldAdjustFarPlane = true;
  low.ForceToFront = true;
  low.Sort();
  EXPECT_EQ(FrontToBack(), "Low High Twin");
  // A base forced to the front gets an extra unit of space behind it on top of the usual Padding.
  EXPECT_NEAR(ZOf("High") - ZOf("Low"), 1 + DepthSort::Padding, 1e-4f);
  EXPECT_NEAR(Camera::Main()->FarClipPlane, ZOf("Twin") + 20 + 5, DepthSort::Padding);
}

TEST_F(Depth, PartsStackAroundTheirParentsInsideTheBasesSlab) {
  AddBase("Wall", 5);
  AddBase("Bed", 0,
          Part("Leg", "BehindParent", Part("Blanket", "Front")) + Part("Shadow", "BehindParent") +
              Part("Mattress", "AheadParent", Part("Sheet", "AheadParent") + Part("Board", "Back")));
  // Front and Back refer to the whole base and not to the parent: Blanket, a child of Leg, comes
  // before everything in Bed, and Board goes behind Shadow yet stays ahead of Wall.
  EXPECT_EQ(FrontToBack(), "Blanket Sheet Mattress Bed Leg Shadow Board Wall");

  // An attached base keeps its own slab. Nose is Front only within Sleeper, so it stays behind
  // Blanket. The new path works on the next line already, before any frame has run.
  AddBase("Sleeper", -3, Part("Hair", "Back") + Part("Nose", "Front"))
      .AttachToParentDepthSorter(ObjectAt("Bed/Mattress"));
  SorterAt("Bed/Mattress/Sleeper").UpdateInternalHierarchy(SortOrder::AheadParent);
  EXPECT_EQ(FrontToBack(), "Blanket Nose Sleeper Hair Sheet Mattress Bed Leg Shadow Board Wall");

  SorterAt("Bed/Mattress/Sleeper/Nose").SortInHierarchy = SortOrder::BehindParent;
  SorterAt("Bed/Mattress/Sleeper/Nose").AttachToOverrideSortParent(ObjectAt("Bed/Shadow"));
  EXPECT_EQ(FrontToBack(), "Blanket Sleeper Hair Sheet Mattress Bed Leg Shadow Nose Board Wall");
}

TEST_F(Depth, AttachingKeepsTheListsAndRunsTheHooksInOrder) {
  DepthSort& chair = AddBase("Chair", 0);
  DepthSort& child = AddBase("Child", 0, Part("Head", "AheadParent"));
  DepthSort& hat = AddBase("Hat", 0);
  DepthSort& head = SorterAt("Child/Head");
  child.AttachToParentDepthSorter(ObjectAt("Chair"));
  // Completes the first attachment before the hooks are added, so that it is not heard.
  Step();

  std::string heard;
  head.OnAttachPre.Add(&head, [&] { heard += "pre "; });
  head.OnAttachPost.Add(&head, [&] { heard += "post "; });
  head.OnDetachPre.Add(&head, [&] { heard += "leaving "; });
  head.OnDetachPost.Add(&head, [&] { heard += "left "; });
  chair.OnAttachedToChildPost.Add(&chair, [&] { heard += "chair "; });
  chair.OnDetachedFromChildPre.Add(&chair, [&] { heard += "chair "; });

  hat.AttachToParentDepthSorter(head.MyTransform);
  EXPECT_EQ(heard, "pre ");
  Step();
  EXPECT_FALSE(hat.IsInBaseDepthHandlers());
  // Hat was attached to Head, inside Child, but it is listed at Chair, the base at the root of
  // them all.
  EXPECT_EQ(chair.AttachedBases, (List<Ref<ComponentContainer>>{child.owner, hat.owner}));

  hat.DetachFromParentDepthSorter();
  hat.DetachFromParentDepthSorter();
  Step();
  // Only the first "pre" comes during the call; the other attach hooks wait for a frame. The
  // second detach adds nothing.
  EXPECT_EQ(heard, "pre post chair leaving chair left ");
  EXPECT_TRUE(hat.IsInBaseDepthHandlers());
  EXPECT_EQ(chair.AttachedBases.Count(), 1);
}

TEST_F(Depth, QueuesRunLatestFirstAndARequestFromAHookCarriesOver) {
  DepthSort& table = AddBase("Table", 0);
  DepthSort& late = AddBase("Late", 0);
  std::string heard;
  table.OnAttachPost.Add(&table, [&](Ref<ComponentContainer> thing) {
    heard += thing->Name();
    if (thing->Name() == "B") late.AttachToParentDepthSorter(table.MyTransform);
  });
  AddBase("A", 0).AttachToParentDepthSorter(table.MyTransform);
  AddBase("B", 0).AttachToParentDepthSorter(table.MyTransform);
  DepthSort& gone = AddBase("Gone", 0);
  gone.AttachToParentDepthSorter(table.MyTransform);
  // Destroyed while its request is still waiting: the queue passes over it, and B and A run in
  // reverse order of asking. Late is requested from B's hook during that run and waits for the
  // next frame.
  DestroyImmediate(gone.MyTransform);
  Step();
  EXPECT_EQ(heard, "BA");
  Step();
  EXPECT_EQ(heard, "BALate");
}

TEST_F(Depth, SiblingsSortByHeightInPlayAndBySavedIndexWhileLoading) {
  AddBase("Table", 0).SortAttachedBasesBy = SortBasesBy::Height;
  for (const int y : {2, 3, 1}) AddBase(fmt::format("Y{}", y), y).AttachToParentDepthSorter(ObjectAt("Table"));
  AddBase("Shelf", 9);
  for (const int index : {2, 0, 1}) {
    DepthSort& sorter = AddBase(fmt::format("S{}", index), 0);
    // Replaces the LOADED set by AddBase, and must come before attaching. While loading, the saved
    // index decides and the highest is nearest, whatever the order of attaching; in play by
    // height, the lowest is nearest.
    sorter.owner->LoadedThis = ComponentContainer::LoadType::LOADING;
    sorter.SiblingIndex = index;
    sorter.AttachToParentDepthSorter(ObjectAt("Shelf"));
  }
  EXPECT_EQ(FrontToBack(), "Y1 Y2 Y3 Table S2 S1 S0 Shelf");
}

TEST_F(Depth, MistakesInDataAreLogged) {
  test::ExpectLog("Lamp's DepthSorting is missing it's sorting area!");
  test::ExpectLog("couldn't find base depth sorter of Loose");
  test::AddObjects(
      "[{name: Lamp, ComponentContainer: {DepthSorting: {SortingType: Base}}}, "
      "{name: Loose, ComponentContainer: {}}]");
  SorterAt("Loose").Sort();
}

TEST(DepthRecord, ReadsEachVersionItKnows) {
  const SerializableDepthSort saved{4, {IDcomponent("Home", 7)}, SortType::Base};
  const auto read_as = [&](int version) {
    // The bytes after the version are the same each time. Version 4 is read without a sorting
    // type, which leaves None, and 22 is refused.
    SaveDataReader reader(EncodeSaveData(version, [&](SaveDataWriter& writer) { saved.Write(writer); }), "test");
    return SerializableDepthSort::Read(reader);
  };
  EXPECT_EQ(read_as(21).SiblingIndex, 4);
  EXPECT_EQ(read_as(21).AttachedBases, saved.AttachedBases);
  EXPECT_EQ(read_as(21).SortingType, SortType::Base);
  EXPECT_EQ(read_as(4).SortingType, SortType::None);
  EXPECT_THROW(read_as(22), Exception);
}

}  // namespace
}  // namespace kivo
