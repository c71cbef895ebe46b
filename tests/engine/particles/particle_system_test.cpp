/*
 * Steps particle systems through scene time and checks how many particles live, when an effect's
 * object goes and what colour reaches the screen.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include "engine/graphics/display.h"
#include "engine/input/screen.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using test::StepSeconds;

TEST(Particles, LiveOnesFinishAfterAStopAndWaitDuringAPause) {
  const Ref<ParticleSystem> rain =
      test::AddObjects("{name: Rain, ParticleSystem: {RateOverTime: 20, GravityModifier: 1}}")
          ->GetComponent<ParticleSystem>();
  rain->Simulate(3);
  StepSeconds(2);
  EXPECT_NEAR(rain->ParticleCount(), 20, 1);
  EXPECT_LT(rain->Particles()[0].Position.y, -4);
  rain->Play();
  rain->Stop();
  StepSeconds(0.5f);
  // Twenty a second with twenty alive means each lives about one second. Half a second after the
  // stop the older half has run out and nothing has replaced it, which leaves 10.
  EXPECT_NEAR(rain->ParticleCount(), 10, 1);
  EXPECT_TRUE(rain->IsAlive() && !rain->IsEmitting());
}

TEST(Particles, AnEffectRemovesItselfOnceItsChildrenAreDoneToo) {
  const Ref<GameObject> poof = test::AddObjects(R"(
name: Poof
ParticleSystem: {Loop: false, Duration: 0.1, RemoveWhenDone: true, Bursts: 5, StartLifetime: 0.2}
children: [{name: Late, ParticleSystem: {Loop: false, Duration: 0.1, StartDelay: 0.5, Bursts: 1, StartLifetime: 0.5}}]
)");
  // The child's particle appears at 0.5 s and lives 0.5 s, so the effect ends at 1.0 s: 0.9 is
  // before it and 1.1 after.
  StepSeconds(0.9f);
  EXPECT_TRUE(poof);
  StepSeconds(0.2f);
  EXPECT_FALSE(poof);
}

TEST(Particles, AreDrawnInTheirColour) {
  Screen::SetSize(160, 90);
  test::AddObjects(R"(
- {name: Camera, z: -10, Camera: {}}
- {name: Dot, ParticleSystem: {Bursts: 1, StartSize: 3, StartColor: ff0000}, ParticleSystemRenderer: {}}
)");
  test::Step(2);
  EXPECT_EQ(Display::Screenshot().At(80, 45), Color32(255, 0, 0, 255));
}

}  // namespace
}  // namespace kivo
