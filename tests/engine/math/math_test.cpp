/*
 * Pins down the results of the math library where a choice had to be made: mixed types, degenerate
 * input, angles that wrap, and ends of ranges. Vector arithmetic is checked at compile time, the
 * rest with worked values or with properties that hold over many steps. The random tests share one
 * global source, so they seed it before they compare draws.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/matrix.h"
#include "engine/math/noise.h"
#include "engine/math/random.h"

namespace kivo {
namespace {

// Two flat vectors must stay flat instead of widening to Vector3; only a mix widens, with 0 for
// the missing z.
static_assert(std::same_as<decltype(Vector2() + Vector2()), Vector2>);
static_assert(std::same_as<decltype(Lerp(Vector2(), Vector2(), 0)), Vector2>);
static_assert(Vector2(1, 2) + Vector3(1, 1, 5) == Vector3(2, 3, 5));
static_assert(Lerp(Vector3(0, 0, 4), Vector2(2, 2), 0.5f) == Vector3(1, 1, 2));
static_assert(Vector2(1, 2) == Vector2(1, 2) && Vector3(1, 2) != Vector2(1, 3));
// Plain C++ comparison would turn -1 into a huge unsigned number beside a size_t, and the result
// would be 3.
static_assert(Clamp(-1, 0, size_t{3}) == 0 && Clamp(1.5f, 0, 2) == 1.5f);

TEST(MathTest, AwkwardNumbersHaveDefinedResults) {
  EXPECT_EQ(ToInt(std::nanf("")), 0);
  EXPECT_EQ(ToInt(kInfinity), std::numeric_limits<int>::max());
  EXPECT_EQ(ToInt(-1.9f), -1);
  // Halves go to the even neighbour, so 2.5 falls and 3.5 rises.
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(3.5f), 4);
  // With the bounds crossed, the lower one wins.
  EXPECT_EQ(Clamp(0, 5, -5), 5);
  EXPECT_EQ(InverseLerp(2, 2, 7), 0);
  EXPECT_EQ(Repeat(-1, 4), 3);
  // Past 4 the value runs back: 8 - 5 = 3.
  EXPECT_EQ(PingPong(5, 4), 3);
  // The short way from 350 to 10 is +20, and half of it gives 360, which is not wrapped to 0.
  EXPECT_EQ(LerpAngle(350, 10, 0.5f), 360);
  EXPECT_EQ(Vector3(1e-6f, 0).Normalized(), Vector3::Zero());
}

TEST(MathTest, SmoothDampArrivesWithinItsSpeedAndNeverOvershoots) {
  float value = 0;
  float velocity = 0;
  // Ten seconds of frames, where 10 units at a top speed of 3 need at least 3.4. The velocity is
  // carried from call to call.
  for (int frame = 0; frame < 600; ++frame) {
    value = SmoothDamp(value, 10, velocity, 0.2f, 3, 1 / 60.0f);
    ASSERT_LE(value, 10);
    ASSERT_LE(velocity, 3);
  }
  EXPECT_NEAR(value, 10, 1e-3);
}

TEST(QuaternionTest, EulerAnglesReadBackPositive) {
  // Each pair is the angles given and the angles read back. At x = 90 the y and z turns share an
  // axis, so many pairs describe the same rotation and the reading has to settle on one.
  const std::pair<Vector3, Vector3> cases[] = {{{0, 0, -30}, {0, 0, 330}},
                                               {{0, 0, 360}, {0, 0, 0}},
                                               {{0, 180, 20}, {0, 180, 20}},
                                               {{-20, 70, 200}, {340, 70, 200}},
                                               {{90, 40, 0}, {90, 40, 0}}};
  for (const auto& [given, read] : cases) {
    EXPECT_LT(Distance(Quaternion::Euler(given).EulerAngles(), read), 1e-3) << given.z;
  }
}

TEST(QuaternionTest, TurnsAnticlockwiseAndTheShortWay) {
  EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
  // The short way from 340 to 60 is 80 degrees; three quarters of it is 60, and 340 + 60 = 400,
  // the same as 40.
  EXPECT_EQ(Slerp(Quaternion::Euler(0, 0, 340), Quaternion::Euler(0, 0, 60), 0.75f), Quaternion::Euler(0, 0, 40));
  // Opposite directions leave the axis open; the turn is expected about z, which keeps it in the
  // picture plane.
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()), Quaternion::Euler(0, 0, 180));
  const Quaternion turn = Quaternion::Euler(10, 120, 30);
  EXPECT_EQ(Quaternion::LookRotation(turn * Vector3::Forward(), turn * Vector3::Up()), turn);
}

TEST(MatrixTest, InvertsSkewMirrorAndWhatAZeroScaleLeaves) {
  const Matrix4 skewed =
      Matrix4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {-2, 1, 3}) * Matrix4::Rotate(Quaternion::Euler(0, 0, 45));
  EXPECT_EQ(skewed.Inverse().MultiplyPoint(skewed.MultiplyPoint({1, -1, 2})), Vector3(1, -1, 2));
  // The flattened axis cannot be recovered and comes back as 0, while x = (3 - 1) / 2 = 1 and y =
  // (9 - 1) / 4 = 2 still invert.
  EXPECT_EQ(Matrix4::TRS({1, 1, 1}, {}, {2, 4, 0}).Inverse().MultiplyPoint({3, 9, 7}), Vector3(1, 2));
}

TEST(GeometryTest, RaysMeetBoxesAndPlanes) {
  const Bounds box({5, 0}, {2, 2, 2});
  // The near face is at 5 - 1 = 4. The answer is a distance, not a multiple of the direction's
  // length 3.
  EXPECT_EQ(box.Raycast({{0, 0}, {3, 0}}), 4);
  EXPECT_EQ(box.Raycast({{5, 0}, {0, 1}}), 0);
  EXPECT_FALSE(box.Raycast({{0, 0}, {-1, 0}}));
  EXPECT_FALSE(box.Raycast({{0, 2}, {1, 0}}));
  const Plane floor(Vector3::Up(), Vector3(0, -2));
  EXPECT_EQ(floor.Raycast({{0, 1}, {0, -1}}), 3);
  EXPECT_FALSE(floor.Raycast({{0, 1}, {1, 0}}));
}

TEST(ColorTest, SurvivesHexAndHsv) {
  for (const char* hex : {"5b8def", "ffb3c180", "20c040", "000000", "808080"}) {
    const Color color = Color::FromHex(hex).value();
    const Hsv hsv = color.ToHsv();
    EXPECT_EQ(Color::FromHsv(hsv.h, hsv.s, hsv.v, color.a).ToHex(), hex);
  }
  EXPECT_EQ(Color::FromHex("#f00"), Color::Red());
  // The last one has the right length, but a parser that accepts signs would read it as three
  // pairs of -1.
  for (const char* bad : {"", "12345", "12345g", "-1-1-1"}) EXPECT_FALSE(Color::FromHex(bad));
}

TEST(RandomTest, RangesKeepTheirEndsAndSeedsRepeat) {
  Random::Seed(7);
  const float first = Random::Value();
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    // The upper end is left out for integers, so 2 must not turn up; the float range below takes
    // its ends in either order.
    seen.insert(Random::Range(-1, 2));
    EXPECT_NEAR(Random::Range(3.0f, 1), 2, 1);
  }
  EXPECT_EQ(seen, (std::set{-1, 0, 1}));
  EXPECT_EQ(Random::Range(4, 4), 4);
  Random::Seed(7);
  EXPECT_EQ(Random::Value(), first);
}

TEST(RandomTest, AGeneratorOfOnesOwnLeavesTheSharedSourceAlone) {
  Random::Seed(7);
  const float first = Random::Value();
  Random::Seed(7);
  // SeedFor runs between the seeding and the draw, so it must not consume a value either. It
  // depends on both the text and the current seed.
  RandomGenerator mine(Random::SeedFor("street view Home"));
  for (int i = 0; i < 50; ++i) mine.Value();
  EXPECT_EQ(Random::Value(), first) << "nothing was drawn from the shared source";
  EXPECT_NE(Random::SeedFor("street view Home"), Random::SeedFor("street view Farm"));
  const uint64_t home = Random::SeedFor("street view Home");
  Random::Seed(8);
  EXPECT_NE(Random::SeedFor("street view Home"), home) << "another run, another chance";
  Random::Seed(7);
  EXPECT_EQ(Random::SeedFor("street view Home"), home);
}

TEST(NoiseTest, IsSmoothAndLivelyAlongAnAxis) {
  // Starts as a point at 0.5, not at 0, where a flat noise of 0.6 would already pass for a spread
  // of 0.6.
  Bounds seen({0.5f, 0}, {});
  for (float x = -20; x < 20; x += 0.01f) {
    ASSERT_NEAR(PerlinNoise(x, 0), PerlinNoise(x + 0.01f, 0), 0.02);
    seen.Encapsulate(Vector3(PerlinNoise(x, 0), 0));
  }
  EXPECT_GT(seen.size.x, 0.5f);
}

}  // namespace
}  // namespace kivo
