// A container's lookups of what it cannot work without: on itself, below it and above it, each saying what is missing.

#include <gtest/gtest.h>

#include "core/objects/component_container.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

TEST(SafeLookups, FindBelowAndAboveAndLogWhatIsMissing) {
  test::AddObjects(
      "{name: Shelf, CollisionArea: {}, children: [{name: Box, ComponentContainer: {}, children: [{name: Lid, "
      "CollisionArea: {}}]}]}");
  const Ref<ComponentContainer> box = test::ComponentAt<ComponentContainer>("Shelf/Box");
  EXPECT_EQ(box->GetSafeComponentInChildren<CollisionArea>(), test::ComponentAt<CollisionArea>("Shelf/Box/Lid"));
  EXPECT_EQ(box->GetSafeComponentInParent<CollisionArea>(), test::ComponentAt<CollisionArea>("Shelf"));

  test::ExpectLog("Expected to find component of type TouchInputParser but found none for Box");
  EXPECT_FALSE(box->GetSafeComponent<TouchInputParser>());
  EXPECT_FALSE(box->GetSafeComponentInChildren<TouchInputParser>());
  EXPECT_FALSE(box->GetSafeComponentInParent<TouchInputParser>());
}

}  // namespace
}  // namespace kivo
