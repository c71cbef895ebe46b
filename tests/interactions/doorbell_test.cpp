// The example that the architecture notes give for how game code reads, written just as briefly, and at work.

#include <gtest/gtest.h>

#include "engine/data/register.h"
#include "engine/scene/behaviour.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"

namespace kivo {

/// Rings when its button is pressed, then lights the porch for a while.
class Doorbell : public Behaviour {
 public:
  Ref<EffectObject> Button;
  Ref<EffectObject> PorchLight;
  float LitSeconds = 3.0f;
  Event<> OnRing;

 protected:
  void OnEnable() override;

 private:
  void Ring(bool silently, bool remotely);
  Routine LightPorch();
};

REGISTER_COMPONENT(Doorbell, Behaviour, Button, PorchLight, LitSeconds);

// Ends when the bell is disabled or destroyed.
void Doorbell::OnEnable() { Subscribed.To(Button->Tappable.OnTurnedOn, this, &Doorbell::Ring); }

void Doorbell::Ring(bool silently, bool /*remotely*/) {
  // Loading a saved world switches props silently; nobody is at the door then.
  if (silently) return;
  OnRing();
  StartRoutine(LightPorch());
}

Routine Doorbell::LightPorch() {
  PorchLight->Tappable.TurnOn();
  co_await Seconds(LitSeconds);
  PorchLight->Tappable.TurnOff();
}

namespace {

class DoorbellTest : public test::PropFixture {
 protected:
  DoorbellTest() {
    test::AddObjects(R"(
- {name: PorchLight, at: [8, 3], EffectObject: {Tappable: {Enabled: true}}}
- name: Doorbell
  at: [11.0, 1.5]
  Doorbell: {Button: ./Button, PorchLight: ../PorchLight, LitSeconds: 2}
  children: [{name: Button, EffectObject: {Tappable: {Enabled: true}}}]
)");
    bell_ = test::ComponentAt<Doorbell>("Doorbell");
    bell_->OnRing.Add(&*bell_, [this] { ++rings_; });
    test::Step();
  }

  bool LightIsOn() { return test::ComponentAt<EffectObject>("PorchLight")->Tappable.IsOn(); }

  Ref<Doorbell> bell_;
  int rings_ = 0;
};

TEST_F(DoorbellTest, RingsAndLightsThePorchForAWhile) {
  ASSERT_EQ(bell_->Button, test::ComponentAt<EffectObject>("Doorbell/Button"));
  EXPECT_FLOAT_EQ(bell_->LitSeconds, 2);
  bell_->Button->Tappable.TurnOn();
  EXPECT_EQ(rings_, 1);
  EXPECT_TRUE(LightIsOn());
  test::StepSeconds(1.9f);
  EXPECT_TRUE(LightIsOn());
  test::StepSeconds(0.2f);
  EXPECT_FALSE(LightIsOn());
}

TEST_F(DoorbellTest, StaysQuietWhenSwitchedSilentlyOrDisabled) {
  bell_->Button->Tappable.TurnOn(/*silently=*/true);
  EXPECT_EQ(rings_, 0);
  EXPECT_FALSE(LightIsOn());
  bell_->SetEnabled(false);
  bell_->Button->Tappable.TurnOn();
  EXPECT_EQ(rings_, 0);
  bell_->SetEnabled(true);
  bell_->Button->Tappable.TurnOn();
  EXPECT_EQ(rings_, 1);
}

TEST_F(DoorbellTest, ACloneRingsItsOwnButtonAndTheSameLight) {
  const Ref<GameObject> copy = Instantiate(bell_->GetObject());
  const Ref<Doorbell> other = copy->GetComponent<Doorbell>();
  EXPECT_EQ(other->Button->GetObject()->Parent(), copy);
  EXPECT_EQ(other->PorchLight, bell_->PorchLight);
  other->Button->Tappable.TurnOn();
  EXPECT_EQ(rings_, 0);  // events are not copied
  EXPECT_TRUE(LightIsOn());
  // The light's routine ends with the bell that started it.
  Destroy(copy);
  test::StepSeconds(3);
  EXPECT_TRUE(LightIsOn());
}

}  // namespace
}  // namespace kivo
