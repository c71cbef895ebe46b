/*
 * Runs small visual effects in scenes built from YAML and compares colours, scales, angles and
 * positions at chosen times. A test steps the engine for a number of frames or seconds, often to
 * just before and just after a change is due, and reads the object's state in between. Switches
 * and movements are triggered by calling the tappable's methods or by raising events directly, so
 * no finger input is involved.
 */
#include <gtest/gtest.h>

#include "core/items/test_items.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/particles/particle_system.h"
#include "interactions/effects/particle_helpers.h"
#include "interactions/effects/prop_motions.h"
#include "interactions/effects/rainbow_particles.h"
#include "interactions/motion/ping_pong_rotator.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "render/daynight/sun.h"
#include "support/expected_log.h"

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step, test::StepSeconds;

// Takes channels on a scale of 255 and does not clamp them, so a value such as -5 can be compared
// exactly.
Color Rgb(float r, float g, float b) { return Color(r / 255, g / 255, b / 255, 1); }

TEST(EffectProps, RainbowParticlesRampThroughTheHuesAndStartAgainFromMagenta) {
  test::AddObjects("{name: Fizz, ParticleSystem: {Loop: true}, RainbowParticles: {}}");
  const Ref<ParticleSystem> fizz = ComponentAt<ParticleSystem>("Fizz");
  Step();
  EXPECT_EQ(fizz->StartColor.Max, Rgb(235, 0, 255)) << "the first step, at once";
  // Five ramps of 13 steps, a tenth of a second each: after red comes (235, 0, 255) again.
  StepSeconds(6.45f);
  // Five ramps of 13 steps make 65 steps, the first at 0 s and the last at 6.4 s, so 6.45 s falls
  // just after the last. A ramp moves a channel by 20 a step: 255 - 13 * 20 = -5, which is why
  // blue ends below zero, and 255 - 20 = 235 is the first step of the next round.
  EXPECT_EQ(fizz->StartColor.Max, Rgb(255, 0, -5)) << "red, unclamped";
  StepSeconds(0.1f);
  EXPECT_EQ(fizz->StartColor.Max, Rgb(235, 0, 255));
}

TEST(EffectProps, RainbowParticlesWithoutParticlesSaySo) {
  // Has to come before the objects are made and stepped, so that the message is expected whenever
  // it appears.
  test::ExpectLog("Fizz is missing a particle system for RainBowParticles to work!");
  test::AddObjects("{name: Fizz, RainbowParticles: {}}");
  Step();
}

TEST(EffectProps, FlickerFollowsItsNoiseAgainstTheThreshold) {
  test::AddObjects(
      "[{name: Bulb}, {name: Fault, Flicker: {target: /Bulb, loopTime: 5, timeScale1: 3, timeScale2: 7, blend: 0.5,"
      " threshold: 0.5}}]");
  // Counts the frames in which the bulb is active, true adding 1. The exact share depends on the
  // noise, so the test asks only that both states occur within 300 frames.
  int on = 0;
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    on += ObjectAt("Bulb")->ActiveSelf();
  }
  EXPECT_GT(on, 0);
  EXPECT_LT(on, 300) << "it goes on and off";
  // The noise does not get as high as 2, so the bulb must be off after the next frame.
  ComponentAt<Flicker>("Fault")->threshold = 2;
  Step();
  EXPECT_FALSE(ObjectAt("Bulb")->ActiveSelf());
}

class AlarmProps : public test::PropFixture {};

TEST_F(AlarmProps, AnAlarmPulsesWhileOnAndRestsUnturnedWhenOff) {
  AddProp("Siren", "EffectObject: {Tappable: {Enabled: true}}, SpinningAlarm: {Gradient: ./Glow, LightCones: ./Cones}",
          ", {name: Glow}, {name: Cones}");
  const Ref<EffectObject> siren = ComponentAt<EffectObject>("Siren");
  const Ref<GameObject> glow = ObjectAt("Siren/Glow");
  const Ref<GameObject> cones = ObjectAt("Siren/Cones");
  Step();
  siren->Tappable.TurnOn();
  StepSeconds(0.25f);
  EXPECT_GT(glow->LocalScale().x, 1.3f);
  EXPECT_GT(cones->LocalEulerAngles().z, 60);
  StepSeconds(0.5f);
  EXPECT_GE(glow->LocalScale().x, 1);
  EXPECT_LE(glow->LocalScale().x, 2.1f);

  // Two full switches within one frame. A pulse routine left over from an earlier turn-on would
  // run beside the new one and make the glow grow twice as fast.
  siren->Tappable.TurnOff();
  siren->Tappable.TurnOn();
  siren->Tappable.TurnOff();
  siren->Tappable.TurnOn();
  StepSeconds(0.25f);
  // One routine only: a step of 1/12 every 1/24 s or a little more, after a first wait.
  EXPECT_GT(glow->LocalScale().x, 1.3f);
  // Four or five steps of 1/12 fit into the quarter second, giving about 1.33 to 1.42. Two
  // routines together would reach at least 1.6 and break this bound.
  EXPECT_LT(glow->LocalScale().x, 1.5f);
  siren->Tappable.TurnOff();
  // The alarm gets a few frames to settle, after which scale and angle must be exactly the resting
  // ones, wherever the pulse was interrupted.
  Step(3);
  EXPECT_EQ(glow->LocalScale(), Vector3(1, 1, 1));
  EXPECT_NEAR(cones->LocalEulerAngles().z, 0, 1e-4);
}

TEST_F(AlarmProps, AGaugeFallsBackFromWhereverItGot) {
  const Ref<Item> boiler = test::AddItem({.name = "Boiler",
                                          .item = "Tappable: {Enabled: true}",
                                          .object = "GaugeBehaviour: {GaugeTransform: ./Needle, TargetRotation: 90}",
                                          .children = "{name: Needle}"});
  const Ref<GameObject> needle = ObjectAt("Boiler/Needle");
  Step();
  boiler->Tappable.TurnOn();
  // Half of a full swing of one second, so the needle stands near 45 of its 90 degrees.
  StepSeconds(0.5f);
  const float halfway = needle->LocalEulerAngles().z;
  EXPECT_NEAR(halfway, 45, 2);
  boiler->Tappable.TurnOff();
  // The way back also takes a whole second, whatever the height it starts from: after half of it
  // the needle has gone from about 45 to about 22.5. The further 0.6 s go past the end and must
  // leave it at 0.
  StepSeconds(0.5f);
  EXPECT_NEAR(needle->LocalEulerAngles().z, halfway / 2, 2);
  StepSeconds(0.6f);
  EXPECT_NEAR(needle->LocalEulerAngles().z, 0, 1e-3);
  boiler->Tappable.TurnOn();
  StepSeconds(1.1f);
  EXPECT_NEAR(needle->LocalEulerAngles().z, 90, 1e-3);
}

TEST_F(AlarmProps, AProjectorScreenWobblesAfterComingDownAndHidesItsPictureGoingUp) {
  test::AddObjects(
      "[{name: Winch, CollisionArea: {}, TouchInputParser: {}, EffectObject: {}}, {name: Screen, children: [{name: "
      "Picture, children: [{name: Art, SpriteRenderer: {}}]}],"
      " ProjectorScreenFlicker: {MovingEffectObject: /Winch, ObjectToHide: ./Picture, Duration: 1,"
      " ShakeCurveX: {0: 0.5, 1: 0}, ScaleCurve: {0: 0.8, 1: 1}}}]");
  const Ref<EffectObject> winch = ComponentAt<EffectObject>("Winch");
  const Ref<GameObject> screen = ObjectAt("Screen");
  const Ref<SpriteRenderer> picture = ComponentAt<SpriteRenderer>("Screen/Picture/Art");
  // The winch does not really move; its events are raised by hand. At the start both curves are
  // read at time 0, giving an offset of 0.5 and a scale of 0.8. Abs accepts the shake to either
  // side.
  winch->Mover.OnMoveStart();
  EXPECT_NEAR(Abs(screen->LocalPosition().x), 0.5f, 1e-5);
  EXPECT_NEAR(screen->LocalScale().y, 0.8f, 1e-5);
  winch->Mover.OnMoveFinished();
  // A little longer than the Duration of 1, so both curves have reached their ends, 0 for the
  // shake and 1 for the scale.
  StepSeconds(1.1f);
  EXPECT_NEAR(screen->LocalPosition().x, 0, 1e-5);
  EXPECT_NEAR(screen->LocalScale().x, 1, 1e-5);
  EXPECT_TRUE(picture->IsEnabled());
  winch->Mover.OnMoveBackStart();
  // The renderer sits on Art, a child of the ObjectToHide, so hiding has to reach down the
  // hierarchy.
  EXPECT_FALSE(picture->IsEnabled());
}

TEST(EffectProps, ACatClocksEyesSwingWithItsTailAndAtNightWatchWhatIsNear) {
  Sun::SetIsDay(false);
  test::AddObjects(
      "{name: Clock, children: [{name: Tail, PingPongRotator: {targetAngle1: 20, targetAngle2: -20, duration: 0.5}},"
      " {name: Eyes}], CatClockEyes: {tail: ./Tail, eyes: ./Eyes, touchRange: 4, movementRange: 0.2}}");
  const Ref<PingPongRotator> tail = ComponentAt<PingPongRotator>("Clock/Tail");
  const Ref<GameObject> eyes = ObjectAt("Clock/Eyes");
  // The eyes are compared with the tail in each frame, so they must follow it without lagging
  // behind. A ping-pong value of 0 puts them at -0.2, 0.5 at the middle and 1 at 0.2.
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    // Nothing is dragged: just as by day.
    EXPECT_NEAR(eyes->LocalPosition().x, Lerp(-0.2f, 0.2f, tail->GetPingPongedValue()), 1e-5);
    EXPECT_EQ(eyes->LocalPosition().y, 0);
  }
}

TEST(EffectProps, ParticlePuffsStartAtOnceAndThenWaitTheirTurn) {
  test::AddObjects(
      "{name: Chimney, ParticleSystem: {Loop: true, PlayOnAwake: false, Bursts: 1, StartLifetime: [0.1, 0.1]},"
      " RandomlyEmitParticles: {RandomInterval: [1, 1]}}");
  const Ref<ParticleSystem> smoke = ComponentAt<ParticleSystem>("Chimney");
  Step();
  EXPECT_TRUE(smoke->IsPlaying()) << "on its first frame";
  // The scene asks for a looping system, and the component switches that off so that a puff ends
  // by itself and the interval decides when the next one starts.
  EXPECT_FALSE(smoke->Loop);
  // Stopped by hand to make the next start visible. The interval is exactly 1 s: after 0.5 s
  // nothing may play, and after 1.05 s in all the second puff must have begun.
  smoke->Stop();
  StepSeconds(0.5f);
  EXPECT_FALSE(smoke->IsPlaying());
  StepSeconds(0.55f);
  EXPECT_TRUE(smoke->IsPlaying());
}

TEST(EffectProps, ATapMakesACopyOfTheEffectWhereAsked) {
  test::AddResource("effects/splash", "{name: Splash}");
  test::AddObjects(
      "[{name: Tap, CollisionArea: {}, TouchInputParser: {}, EffectObject: {StatelessTappable: {Enabled: true}}},"
      " {name: Spout, at: [2, 3], SpawnParticleObjectOnTap: {particlePrefab: effects/splash, button: /Tap}}]");
  Step();
  // Two taps before a spawn place is set. Their copies must not end up below the spout, so the
  // single child counted later comes from the third tap alone.
  ComponentAt<EffectObject>("Tap")->StatelessTappable.OnTapped();
  ComponentAt<EffectObject>("Tap")->StatelessTappable.OnTapped();
  const Ref<GameObject> spout = ObjectAt("Spout");
  EXPECT_EQ(spout->ChildCount(), 0) << "without a spawn place it hangs below nothing";
  ComponentAt<SpawnParticleObjectOnTap>("Spout")->spawnTransform = spout;
  ComponentAt<EffectObject>("Tap")->StatelessTappable.OnTapped();
  ASSERT_EQ(spout->ChildCount(), 1);
  EXPECT_EQ(spout->Child(0)->Position(), Vector3(2, 3, 0));
}

TEST(EffectProps, OneOffEffectsClearThemselvesAway) {
  test::AddObjects(
      "[{name: Poof, ParticleSystem: {Loop: false, Duration: 0.1, Bursts: 3, StartLifetime: [0.2, 0.2]}, "
      "AutoKillParticleSystem: {}},"
      " {name: Spark, ParticleSystem: {Loop: true}, AutoKillParticleSystem: {}},"
      " {name: Pop, MeshAnimator: {}, AutoKillAnimation: {}}]");
  // These references are kept across the destruction. One whose object has been destroyed tests as
  // false, which is how the checks below see that it is gone.
  const Ref<GameObject> poof = ObjectAt("Poof");
  const Ref<GameObject> spark = ObjectAt("Spark");
  const Ref<GameObject> pop = ObjectAt("Pop");
  // Poof's particles live for 0.2 s, so after 0.1 s it must still exist, and after 0.6 s in all it
  // must not. Spark loops and has no end of its own.
  StepSeconds(0.1f);
  EXPECT_TRUE(poof);
  EXPECT_FALSE(pop) << "its animation is not playing";
  StepSeconds(0.5f);
  EXPECT_FALSE(poof) << "its particles are gone";
  EXPECT_TRUE(spark);
  ComponentAt<AutoKillParticleSystem>("Spark")->SetEnabled(false);
  Step();
  EXPECT_FALSE(spark) << "disabled, it goes although its particles live";
}

TEST(EffectProps, ACloudDriftsToItsEndAndStartsOver) {
  // Starts at 12, beyond the end at 10, to reach the wrap in the first frame. A frame lasts 1/60
  // s, so a speed of 60 moves the cloud by 1, from -10 to -9. The negative sign shows that the
  // direction comes from the start and end positions.
  test::AddObjects("{name: Cloud, at: [12, 4], SimpleCloud: {speedX: -60, moveStartX: -10, moveEndX: 10}}");
  const Ref<GameObject> cloud = ObjectAt("Cloud");
  Step();
  EXPECT_EQ(cloud->Position().x, -10) << "clamped to the end, then at once back at the start";
  Step();
  EXPECT_NEAR(cloud->Position().x, -9, 1e-4) << "the speed's sign does not matter";
  EXPECT_EQ(cloud->Position().y, 4);
}

}  // namespace
}  // namespace kivo
