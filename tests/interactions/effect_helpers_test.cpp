/*
 * Checks three kinds of visual helper: rainbow colours on particles, number displays made of one
 * animator per digit, and a frame shown while an object floats. The rainbow tests advance the
 * engine and read the particles' start colour through Shown. The display and floating tests fill
 * their animators with empty frames from Frames, since the index of the current frame is the whole
 * result.
 */
#include <gtest/gtest.h>

#include "core/items/test_items.h"
#include "engine/base/strings.h"
#include "engine/particles/particle_system.h"
#include "interactions/animation/animate_on_bob_surface.h"
#include "interactions/effects/number_animation_controller.h"
#include "interactions/effects/rainbow_effect.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "support/expected_log.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

// The references are empty because the tests look at frame indices and not at pictures. The count
// still matters, as it sets which indices exist: a digit needs 10 frames for 0 to 9.
Ref<MeshAnimationAsset> Frames(int count) {
  const Ref<MeshAnimationAsset> animation = MakeAsset<MeshAnimationAsset>();
  for (int i = 0; i < count; ++i) animation->frameReferences.Add(SVGMeshResource::Reference{});
  return animation;
}

/// The colour that the rainbow gives its particles.
Color Shown(const Ref<ParticleSystem>& particles) { return particles->StartColor.Max; }

// Puts the rainbow on the same object as its particle system, which the "." refers to. The comma
// is added only when extra fields follow, so an empty string still gives valid YAML.
Ref<ParticleSystem> AddRainbow(std::string_view fields) {
  test::AddObjects(
      fmt::format("{{name: Lamp, ParticleSystem: {{PlayOnAwake: false}}, RainbowEffect: {{ParticleSystems: [.]{}{}}}}}",
                  fields.empty() ? "" : ", ", fields));
  return test::ComponentAt<ParticleSystem>("Lamp");
}

TEST(Rainbow, RunsThroughEveryHueAndAfterRedComesBackToMagentaNeverToBlack) {
  const Ref<ParticleSystem> particles = AddRainbow("Speed: 15");
  List<std::string> hues;
  // Names a colour only when its channels are within 0.001 of fully on or off. Blends between two
  // hues give an empty name and are skipped by the loop below.
  const auto name = [](Color c) -> std::string {
    const auto on = [](float channel) { return channel > 0.999f; };
    const auto off = [](float channel) { return channel < 0.001f; };
    if (on(c.r) && off(c.g) && on(c.b)) return "magenta";
    if (off(c.r) && off(c.g) && on(c.b)) return "blue";
    if (off(c.r) && on(c.g) && on(c.b)) return "cyan";
    if (off(c.r) && on(c.g) && off(c.b)) return "green";
    if (on(c.r) && on(c.g) && off(c.b)) return "yellow";
    if (on(c.r) && off(c.g) && off(c.b)) return "red";
    return "";
  };
  for (int frame = 0; frame < 210; ++frame) {
    Step();
    const Color c = Shown(particles);
    // Neighbouring hues share a channel that stays full, so the sum does not fall below 1 on a
    // correct path, red to magenta included. A wrap through black would pull it towards 0, and
    // 0.99 leaves room for rounding.
    ASSERT_GT(c.r + c.g + c.b, 0.99f) << "frame " << frame;
    const std::string hue = name(c);
    // A hue that lasts several frames is entered once, so the list holds the changes. The 210
    // frames cover two rounds of six hues.
    if (!hue.empty() && (hues.empty() || hues.back() != hue)) hues.Add(hue);
  }
  EXPECT_EQ(Join(hues, " "), "blue cyan green yellow red magenta blue cyan green yellow red magenta");
}

TEST(Rainbow, TwoColoursBlendOnlyHalfWayBeforeTheNextTakesOver) {
  // The quotes keep 000000 a text. Plain YAML could read it as the number 0, while ffffff cannot
  // be taken for a number.
  const Ref<ParticleSystem> particles = AddRainbow("Colors: ['000000', ffffff]");
  ASSERT_EQ(test::ComponentAt<RainbowEffect>("Lamp")->Colors.Count(), 2);
  float brightest = 0;
  // The first 29 frames belong to the blend from black, and the 30th is the one where white takes
  // over. The colour therefore jumps from below half grey to full white and does not reach it
  // gradually.
  for (int frame = 0; frame < 29; ++frame) {
    Step();
    brightest = Max(brightest, Shown(particles).r);
  }
  EXPECT_LT(brightest, 0.5f) << "black never gets further than half way to white";
  Step();
  EXPECT_EQ(Shown(particles), Color(1, 1, 1)) << "then white takes over, on its way to black";
}

TEST(Rainbow, AnItemThatIsOffStaysStillUntilSwitchedOnAndTurnsWhiteWhenOff) {
  test::AddCamera();
  const Ref<Item> item = test::AddItem(
      {.name = "Disco", .item = "Tappable: {Enabled: true}", .object = "ParticleSystem: {PlayOnAwake: false}"});
  const Ref<RainbowEffect> rainbow = item->GetObject()->AddComponent<RainbowEffect>();
  const Ref<ParticleSystem> particles = item->GetComponent<ParticleSystem>();
  // The component is added by code and has no fields from YAML, so its list is filled here, before
  // the first Step.
  rainbow->ParticleSystems = {particles};
  Step();
  const Color before = Shown(particles);
  StepSeconds(0.5f);
  EXPECT_EQ(Shown(particles), before);
  // The argument makes the switch silent. The rainbow has to follow it all the same, in both
  // directions.
  item->Tappable.TurnOn(true);
  StepSeconds(0.5f);
  EXPECT_NE(Shown(particles), before);
  item->Tappable.TurnOff(true);
  // Checked without a Step: white is set by the switch itself. The half second after it shows that
  // the colours have stopped running and do not paint over the white.
  EXPECT_EQ(Shown(particles), Color::White());
  StepSeconds(0.5f);
  EXPECT_EQ(Shown(particles), Color::White());
}

TEST(DigitDisplay, EachAnimatorShowsItsDigit) {
  test::AddObjects(
      "{name: Display, children: [{name: Ones, MeshAnimator: {}}, {name: Tens, MeshAnimator: {}}, {name: Hundreds, "
      "MeshAnimator: {}}], NumberAnimationController: {DigitAnimators: [{Animator: ./Ones}, {Animator: ./Tens}, "
      "{Animator: ./Hundreds}]}}");
  const Ref<NumberAnimationController> display = test::ComponentAt<NumberAnimationController>("Display");
  // With ten frames for each animator, the frame index equals the digit shown.
  for (const auto& digit : display->DigitAnimators) digit.Animator->SetAnimation(Frames(10));
  EXPECT_EQ(display->DigitAnimators[2].DigitPlace, 100) << "validation fills in the places";
  // Each animator shows the number divided by its place, modulo ten: 1234 gives 4, then 123 % 10 =
  // 3, then 12 % 10 = 2. The thousands have no animator and are dropped.
  display->Animate(1234);
  List<int> shown;
  for (const auto& digit : display->DigitAnimators) shown.Add(digit.Animator->CurrentIndex());
  EXPECT_EQ(shown, (List<int>{4, 3, 2}));

  // A copy, as every spawned item is, counts the same.
  const Ref<GameObject> copy = Instantiate(display->GetObject());
  const Ref<NumberAnimationController> copied = copy->GetComponent<NumberAnimationController>();
  for (const auto& digit : copied->DigitAnimators) digit.Animator->SetAnimation(Frames(10));
  // For 56 the tens animator must show 5 and the ones animator 6, on the copy's own animators.
  copied->Animate(56);
  EXPECT_EQ(copied->DigitAnimators[1].Animator->CurrentIndex(), 5);
  EXPECT_EQ(copied->DigitAnimators[0].Animator->CurrentIndex(), 6);
}

// A display on a thing made from a template while playing, as a spawner's counter is.
TEST(DigitDisplay, ACopyShowsItsDigitsToo) {
  test::AddObjects(
      "{name: Display, children: [{name: Ones, MeshAnimator: {}}, {name: Tens, MeshAnimator: {}}],"
      " NumberAnimationController: {DigitAnimators: [{Animator: ./Ones}, {Animator: ./Tens}]}}");
  // Here the copy is made before the original has shown a number, so the digit places must be
  // right on the copy without that.
  const Ref<GameObject> copy = Instantiate(test::ObjectAt("Display"));
  const Ref<NumberAnimationController> display = copy->GetComponent<NumberAnimationController>();
  for (const auto& digit : display->DigitAnimators) digit.Animator->SetAnimation(Frames(10));
  display->Animate(47);
  EXPECT_EQ(display->DigitAnimators[0].Animator->CurrentIndex(), 7);
  EXPECT_EQ(display->DigitAnimators[1].Animator->CurrentIndex(), 4);
}

TEST(DigitDisplay, MoreThanSixDigitsIsAMistake) {
  // The message comes while the scene is being built, so it has to be expected beforehand. The
  // list below has seven entries, one above the limit.
  test::ExpectLog("More digits were added than there was support for!");
  test::AddObjects("{name: Display, NumberAnimationController: {DigitAnimators: [{}, {}, {}, {}, {}, {}, {}]}}");
}

TEST(BobSurface, ShowsItsFrameWhileFloatingAndThenTheOneBefore) {
  test::AddObjects("{name: Duck, MeshAnimator: {}, AnimateOnBobSurface: {Animator: ., OnSurfaceFrame: 3}}");
  const Ref<MeshAnimator> animator = test::ComponentAt<MeshAnimator>("Duck");
  const Ref<AnimateOnBobSurface> bob = test::ComponentAt<AnimateOnBobSurface>("Duck");
  animator->SetAnimation(Frames(5));
  // Frame 1 is what the object shows before it floats. The first Animate(true) remembers it and
  // switches to frame 3.
  animator->Jump(1);
  bob->Animate(true);
  EXPECT_EQ(animator->CurrentIndex(), 3);
  // The frame is moved while floating to see that a repeated Animate(true) does not remember
  // again. If it did, the return would go to 2 and not to 1.
  animator->Jump(2);
  bob->Animate(true);
  bob->Animate(false);
  EXPECT_EQ(animator->CurrentIndex(), 1) << "the frame from before it first floated";
  animator->Jump(4);
  // The remembered frame was used up by the previous call, so a second Animate(false) must leave
  // frame 4 alone.
  bob->Animate(false);
  EXPECT_EQ(animator->CurrentIndex(), 4) << "nothing remembered any more";
}

}  // namespace
}  // namespace kivo
