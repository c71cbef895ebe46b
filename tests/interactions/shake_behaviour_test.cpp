#include "interactions/motion/shake_behaviour.h"

#include "support/scene_fixture.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step, test::StepSeconds;

Ref<ShakeBehaviour> AddShaker(float duration) {
  test::AddObjects(
      fmt::format("{{name: Washer, at: [1, 2], angle: 10, children: [{{name: Drum, at: [0.5, 0.25]}}],"
                  " ShakeBehaviour: {{shakeTransforms: [./Drum], duration: {}}}}}",
                  duration));
  return ComponentAt<ShakeBehaviour>("Washer");
}

TEST(ShakeBehaviour, TremblesNearRestAndComesBackToIt) {
  const Ref<ShakeBehaviour> shaker = AddShaker(0);
  const Ref<GameObject> drum = ObjectAt("Washer/Drum");
  shaker->Shake();
  bool moved = false;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    const Vector3 at = drum->LocalPosition();
    EXPECT_LE((at.XY() - Vector2(0.5f, 0.25f)).Length(), 0.0501f);
    const float angle = drum->LocalEulerAngles().z;
    EXPECT_TRUE(angle <= 1.501f || angle >= 358.499f) << angle;
    moved = moved || at.XY() != Vector2(0.5f, 0.25f);
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(shaker->IsShaking()) << "a shake without a duration runs until it is stopped";
  shaker->StopShaking();
  EXPECT_FALSE(shaker->IsShaking());
  EXPECT_EQ(drum->LocalPosition().XY(), Vector2(0.5f, 0.25f));
  EXPECT_NEAR(drum->LocalEulerAngles().z, 0, 1e-4);
}

TEST(ShakeBehaviour, ATimedShakeEndsByItself) {
  const Ref<ShakeBehaviour> shaker = AddShaker(1);
  shaker->ShakeForDuration();
  StepSeconds(0.5f);
  EXPECT_TRUE(shaker->IsShaking());
  StepSeconds(0.6f);
  EXPECT_FALSE(shaker->IsShaking());
  EXPECT_EQ(ObjectAt("Washer/Drum")->LocalPosition().XY(), Vector2(0.5f, 0.25f));
}

}  // namespace
}  // namespace kivo
