#include <gtest/gtest.h>

#include "core/items/test_items.h"
#include "support/fingers.h"
#include "world/ski_slope/ski_slope.h"

namespace kivo {
namespace {

using test::FingerDown, test::FingerMove, test::FingerUp, test::Step, test::StepSeconds;

// A hill from (-8, 4) down through (0, 0) to (4, -2) and on to its foot at (`foot`, -3), or its mirror image, with flat
// ground at its foot from y -3 down; and a sled held over its top.
class Slope : public testing::Test {
 protected:
  void Build(int direction, float foot = 4) {
    test::AddCamera();
    const float side = static_cast<float>(direction);
    test::AddObjects(fmt::format(
        "[{{name: Sounds, ResourcePackageGeneral: {{}}}}, {{name: Ground, from: world/base/floor, with: "
        "{{area: [0, -4.5, 40, 3]}}}},"
        " {{name: Hill, z: 10, PolygonCollider: {{Points: [[{0}, 4], [0, 0], [{1}, -2], [{3}, -3], [{0}, -3]]}},"
        " SkiSlope: {{SurfaceCollider: {{Type: SkiSlope}}, endSurface: /Ground, slopeDirection: {2}}}}}]",
        -8 * side, 4 * side, direction, foot * side));
    sled = test::AddItem(
        {.name = "Sled", .object = fmt::format("at: [{}, 4.5], TagBehaviour: {{Tags: [CanUseSkiSlope]}}", -6 * side)});
    Step(3);
  }

  Ref<Item> sled;
};

TEST_F(Slope, ASledRunsDownEitherWayAndComesToRest) {
  for (const int direction : {1, -1}) {
    Build(direction);
    const float side = static_cast<float>(direction);
    FingerDown(0, {-6 * side, 4.5f});
    FingerMove(0, {-6 * side, 4.6f});
    StepSeconds(0.3f);
    FingerUp(0);
    StepSeconds(0.5f);
    EXPECT_EQ(sled->GetObject()->Parent(), test::ObjectAt("Hill")) << direction;
    StepSeconds(5);
    // Down the first stretch and off the hill, and no longer moving.
    const Vector3 rest = sled->Position();
    EXPECT_GT(rest.x * side, 0) << direction;
    EXPECT_LT(rest.y, 0.5f) << direction;
    EXPECT_NE(sled->GetObject()->Parent(), test::ObjectAt("Hill")) << direction;
    StepSeconds(1);
    EXPECT_EQ(sled->Position(), rest) << direction;
    for (const char* name : {"Sounds", "Ground", "Hill", "Sled", "Camera"}) DestroyImmediate(test::ObjectAt(name));
  }
}

TEST_F(Slope, ASledThatRunsOffTheEndOfTheHillLandsOnTheGround) {
  // The foot juts out beyond the last stretch, so nothing brakes the sled before the hill ends under it.
  for (const int direction : {1, -1}) {
    Build(direction, 4.5f);
    const float side = static_cast<float>(direction);
    FingerDown(0, {-6 * side, 4.5f});
    FingerMove(0, {-6 * side, 4.6f});
    StepSeconds(0.3f);
    FingerUp(0);
    StepSeconds(6);
    const Vector3 rest = sled->Position();
    EXPECT_NE(sled->GetObject()->Parent(), test::ObjectAt("Hill")) << direction;
    EXPECT_GT(rest.x * side, 4) << direction;
    EXPECT_LT(rest.x * side, 40) << direction;
    StepSeconds(1);
    EXPECT_EQ(sled->Position(), rest) << direction;
    for (const char* name : {"Sounds", "Ground", "Hill", "Sled", "Camera"}) DestroyImmediate(test::ObjectAt(name));
  }
}

}  // namespace
}  // namespace kivo
