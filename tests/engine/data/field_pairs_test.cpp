/*
 * Checks the copying of fields between a description and a live object, driven by a tuple of pairs
 * with the description's side first. CopyInto fills its first argument from its second, and
 * CopyBack writes the first back into the second. The tests reuse the same objects from step to
 * step, so a value left by an earlier copy is often what a later check relies on.
 */
#include "engine/data/field_pairs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kivo {
namespace {

struct Limb {
  float rest = 0;
};

struct Live {
  int size = 0;
  std::string name;
  std::optional<Limb> arm;
  const std::string& Title() const { return name; }
};

struct Described {
  int size = 0;
  std::string title;
  bool hasArm = false;
  float armRest = 0;
};

// Null stands for a missing arm, and the pair is then skipped in both directions.
constexpr auto InArm = [](auto& live) { return live.arm ? &live.arm->rest : nullptr; };

// The flag guards only the way back: CopyInto fills armRest even while hasArm is false.
constexpr std::tuple kFields{std::pair{&Described::size, &Live::size},
                             GivenBackWhen(&Described::hasArm, std::pair{&Described::armRest, InArm})};

TEST(FieldPairs, CopiesWhatBothSidesHaveAndGivesBackOnlyWhereTheFlagAllows) {
  Live live{.size = 3, .name = "teddy", .arm = Limb{.rest = 0.5f}};
  Described described;
  CopyInto(described, live, kFields);
  EXPECT_EQ(described.size, 3);
  EXPECT_EQ(described.armRest, 0.5f);

  // A getter is read, never written.
  CopyInto(described, live, std::make_tuple(std::pair{&Described::title, &Live::Title}));
  EXPECT_EQ(described.title, "teddy");

  // A thing without an arm leaves the description's as it was, and takes none back.
  Live armless{.size = 7};
  CopyInto(described, armless, kFields);
  EXPECT_EQ(described.size, 7);
  EXPECT_EQ(described.armRest, 0.5f);
  // With the flag set, the missing arm alone must stop the copy, and none may be created.
  described.hasArm = true;
  CopyBack(described, armless, kFields);
  EXPECT_FALSE(armless.arm);

  Live body{.arm = Limb{.rest = 2}};
  described.hasArm = false;
  CopyBack(described, body, kFields);
  EXPECT_EQ(body.size, 7);
  EXPECT_EQ(body.arm->rest, 2) << "given back only while the description has an arm";
  described.hasArm = true;
  CopyBack(described, body, kFields);
  EXPECT_EQ(body.arm->rest, 0.5f);
}

TEST(FieldPairs, ASideAloneServesBothShapesOfOneClassAndSameNamedFieldsAreNamedOnce) {
  // A function side alone, as a member pointer alone: from one thing with an arm to another.
  Live from{.size = 4, .name = "doll", .arm = Limb{.rest = 1.5f}};
  // The arm must exist beforehand, since copying fills one but does not make one.
  Live to{.arm = Limb{}};
  CopyInto(to, from, std::make_tuple(&Live::name, InArm));
  EXPECT_EQ(to.name, "doll");
  EXPECT_EQ(to.arm->rest, 1.5f);
  EXPECT_EQ(to.size, 0);

  Described described;
  CopyInto(described, from, SAME_NAMED_FIELDS(Described, Live, size));
  EXPECT_EQ(described.size, 4);
  described.size = 9;
  CopyBack(described, to, SAME_NAMED_FIELDS(Described, Live, size));
  EXPECT_EQ(to.size, 9);
}

}  // namespace
}  // namespace kivo
