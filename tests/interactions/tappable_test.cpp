/*
 * Tests the on/off switch that an EffectObject carries in its Tappable: taps, direct calls, links
 * between props, delayed sets, animations, particles, the scene blocker and the saved record.
 * Lamp() adds a prop and runs a Step so that it has started. Listen() then turns its four events
 * into text in a list held by the fixture, and Heard() hands that list over and empties it.
 * Comparing the text checks the order of the events, their silent flag and the state that handlers
 * see in one go. The last tests turn records into bytes, and one of them reads the bytes back into
 * a second prop.
 */
#include <gtest/gtest.h>

#include "engine/base/strings.h"
#include "engine/particles/particle_system.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/tappable_extender.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/serializable_save_state.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "scenes/world/zell_serialization.h"
#include "world/collision/scene_blocker.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;
using StateEnum = TappableObject::StateEnum;

class Tappables : public test::PropFixture {
 protected:
  Tappables() {
    Animation("toggle", 6);
    Animation("loop", 4);
    Animation("other", 3);
  }

  /// `children` and `components` go on after those of the prop.
  static Ref<EffectObject> Lamp(std::string_view name = "Lamp", std::string_view tappable = "",
                                std::string_view children = "", std::string_view components = "") {
    const auto lamp =
        AddProp(
            name,
            fmt::format("EffectObject: {{Tappable: {{Enabled: true, Animator: ./Art, ToggleAnimation: toggle{}{}}}}}{}",
                        tappable.empty() ? "" : ", ", tappable, components),
            children)
            ->GetComponent<EffectObject>();
    Step();
    return lamp;
  }

  // Notes each event as "Pre on: Off" with the state that its handlers see.
  void Listen(const Ref<EffectObject>& prop) {
    TappableObject& tappable = prop->Tappable;
    // The handler copies the event's name but holds the tappable by reference, so IsOn() is asked
    // when the event fires. Several props may write to the same list, which then shows their
    // order.
    const auto note = [this, &tappable](std::string event) {
      return [this, &tappable, event](bool silently, bool remotely) {
        heard_.Add(fmt::format("{}{}: {}", event, silently ? " silently" : "", tappable.IsOn() ? "On" : "Off"));
      };
    };
    tappable.PreTurnedOn.Add(&*prop, note("Pre on"));
    tappable.OnTurnedOn.Add(&*prop, note("On"));
    tappable.PreTurnedOff.Add(&*prop, note("Pre off"));
    tappable.OnTurnedOff.Add(&*prop, note("Off"));
  }

  // Emptying the list lets the next expectation see new events alone; a bare call drops what the
  // set-up caused.
  std::string Heard() { return Join(std::exchange(heard_, {}), ", "); }

 private:
  List<std::string> heard_;
};

// Held for 11 frames and released on the 12th still counts, one frame more does not. The lamp is
// kept from row to row, so a row compares with the state that the one before it left.
TEST_F(Tappables, AQuickTapInsideAndOnScreenSwitches) {
  const auto lamp = Lamp();
  // The release comes one frame after the last held one; 12 frames are exactly the longest tap.
  const struct {
    int held;
    Vector2 at;
    bool switches;
  } cases[] = {{0, {0, 0}, true}, {11, {0, 0}, true}, {12, {0, 0}, false}, {0, {0.4f, 0.4f}, true}};
  for (const auto& row : cases) {
    const bool before = lamp->Tappable.IsOn();
    Tap(row.held, row.at);
    EXPECT_EQ(lamp->Tappable.IsOn() != before, row.switches) << row.held;
  }
}

TEST_F(Tappables, HandlersBeforeASwitchSeeTheOldStateAndThoseAfterItTheNew) {
  const auto lamp = Lamp();
  Listen(lamp);
  lamp->Tappable.SwitchState();
  lamp->Tappable.SwitchState();
  lamp->Tappable.TurnOn(true);
  EXPECT_EQ(Heard(), "Pre on: Off, On: On, Pre off: On, Off: Off, Pre on silently: Off, On silently: On");
  // Turning on what is on replays the turn-on.
  lamp->Tappable.SetState(StateEnum::On);
  EXPECT_EQ(Heard(), "Pre on: On, On: On");
}

// The tag shuts out local switching: SwitchState() and a TurnOn() whose second flag is false leave
// the lamp off and raise no event, while true for that flag gets through.
TEST_F(Tappables, MachineDrivenPropsSwitchOnlyRemotelyAndLoadWithoutEffects) {
  const auto lamp = Lamp("Lamp", "", "", ", TagBehaviour: {Owner: ., Tags: [Mechmuffle]}");
  Listen(lamp);
  lamp->Tappable.SwitchState();
  lamp->Tappable.TurnOn(false, false);
  EXPECT_FALSE(lamp->Tappable.IsOn());
  lamp->Tappable.TurnOn(false, true);
  EXPECT_EQ(Heard(), "Pre on: Off, On: On");

  // Loading Off into this lamp, which is on, changes the state without an event, where an untagged
  // lamp raises the silent ones.
  SerializableTappableObject saved{StateEnum::Off, true};
  saved.Load(lamp->Tappable);
  EXPECT_FALSE(lamp->Tappable.IsOn());
  EXPECT_EQ(Heard(), "");
}

// The two lists form a ring, so a switch passed on without a guard would come back to its sender.
// Four events show one turn-on for each prop, and the second pair starts after the first has
// ended.
TEST_F(Tappables, PropsThatListEachOtherSwitchTogetherOnce) {
  const auto a = Lamp("A");
  const auto b = Lamp("B");
  a->Tappable.RemoteActivate.Add(b);
  b->Tappable.RemoteActivate.Add(a);
  Listen(a);
  Listen(b);
  a->Tappable.SwitchState();
  EXPECT_TRUE(a->Tappable.IsOn() && b->Tappable.IsOn());
  EXPECT_EQ(Heard(), "Pre on: Off, On: On, Pre on: Off, On: On");
  Step();
  b->Tappable.SwitchState();
  EXPECT_FALSE(a->Tappable.IsOn() || b->Tappable.IsOn());
}

// Calls made while a set is pending replace its state but not its delay or its flag. The wait
// stays at 0.5 s, so nothing is heard at 0.4, and the On of the third call is then applied
// silently, as the first call asked.
TEST_F(Tappables, ADelayedSetAppliesTheLastStateOnceWithTheFirstFlags) {
  const auto lamp = Lamp();
  Listen(lamp);
  lamp->Tappable.SetStateWithDelay(StateEnum::On, 0.5f, true);
  lamp->Tappable.SetStateWithDelay(StateEnum::Off, 0.1f, false);
  lamp->Tappable.SetStateWithDelay(StateEnum::On, 0.1f, false);
  StepSeconds(0.4f);
  EXPECT_EQ(Heard(), "");
  StepSeconds(0.2f);
  EXPECT_EQ(Heard(), "Pre on silently: Off, On silently: On");
  // Once done, it takes a new one.
  lamp->Tappable.SetStateWithDelay(StateEnum::Off, 0.1f);
  StepSeconds(0.2f);
  EXPECT_EQ(Heard(), "Pre off: On, Off: Off");
}

// The six frames of the toggle last 0.5 s: at 0.45 it is still on show, at 0.55 the loop has
// replaced it.
TEST_F(Tappables, TheLoopTakesOverAfterTheWholeToggleUnlessTurnedOffFirst) {
  const auto lamp = Lamp("Lamp", "LoopingOnAnimation: loop");
  const Ref<MeshAnimator>& art = lamp->Tappable.Animator;
  lamp->Tappable.TurnOn();
  EXPECT_EQ(art->Animation(), lamp->Tappable.ToggleAnimation);
  EXPECT_TRUE(art->IsPlaying);
  StepSeconds(0.45f);
  EXPECT_EQ(art->Animation(), lamp->Tappable.ToggleAnimation);
  StepSeconds(0.1f);
  EXPECT_EQ(art->Animation(), lamp->Tappable.LoopingOnAnimation);
  EXPECT_EQ(art->Loop(), MeshAnimator::kEndless);

  lamp->Tappable.TurnOff();
  lamp->Tappable.TurnOn();
  StepSeconds(0.2f);
  // Turned off after 0.2 s, the toggle runs backwards from where it is. The hand-over to the loop
  // has to be dropped with it, or the loop would come in during the long wait below.
  lamp->Tappable.TurnOff();
  EXPECT_TRUE(art->Reversed);
  StepSeconds(1);
  EXPECT_EQ(art->Animation(), lamp->Tappable.ToggleAnimation);
  EXPECT_EQ(art->CurrentIndex(), 0);
}

TEST_F(Tappables, APropWithOnlyALoopKeepsItsPictureWhenOff) {
  const auto radio =
      AddProp("Radio", "EffectObject: {Tappable: {Enabled: true, Animator: ./Art, LoopingOnAnimation: loop}}")
          ->GetComponent<EffectObject>();
  Step();
  const Ref<MeshAnimator> art = radio->Tappable.Animator;
  radio->Tappable.TurnOn();
  EXPECT_EQ(art->Animation(), radio->Tappable.LoopingOnAnimation);
  // Without a toggle animation there is nothing to play backwards, so the loop stays on the
  // animator and stops. The second pass turns off silently what is already off.
  for (const bool silently : {false, true}) {
    radio->Tappable.TurnOff(silently);
    EXPECT_EQ(art->Animation(), radio->Tappable.LoopingOnAnimation) << silently;
    EXPECT_FALSE(art->IsPlaying);
  }
  radio->Tappable.BecomeActiveAnimation();
  EXPECT_EQ(art->Animation(), radio->Tappable.LoopingOnAnimation);
}

TEST_F(Tappables, ASilentTurnOffDuringTheToggleKeepsTheLoopAway) {
  const auto lamp = Lamp("Lamp", "LoopingOnAnimation: loop");
  lamp->Tappable.TurnOn();
  StepSeconds(0.2f);
  lamp->Tappable.TurnOff(true);
  StepSeconds(1);
  EXPECT_EQ(lamp->Tappable.Animator->Animation(), lamp->Tappable.ToggleAnimation);
  EXPECT_FALSE(lamp->Tappable.Animator->IsPlaying);
}

// Going inactive ends the wait, and the set is lost. If it still counted as pending, the later
// call would be merged into it and not be applied.
TEST_F(Tappables, ADelayedSetCutShortByLeavingStillLetsLaterOnesRun) {
  const auto lamp = Lamp();
  lamp->Tappable.SetStateWithDelay(StateEnum::On, 0.5f);
  lamp->GetObject()->SetActive(false);
  lamp->GetObject()->SetActive(true);
  StepSeconds(1);
  EXPECT_FALSE(lamp->Tappable.IsOn());
  lamp->Tappable.SetStateWithDelay(StateEnum::On, 0.1f);
  StepSeconds(0.2f);
  EXPECT_TRUE(lamp->Tappable.IsOn());
}

TEST_F(Tappables, ABusyAnimatorRefusesTheSwitchUnlessAnExtenderIsRegistered) {
  const auto lamp = Lamp();
  lamp->Tappable.Animator->SetAnimation(Resources::Load<MeshAnimationAsset>("other"));
  lamp->Tappable.SwitchState();
  EXPECT_FALSE(lamp->Tappable.IsOn());
  lamp->GetObject()->AddComponent<TappableExtender>();
  lamp->Tappable.TappableExtender = lamp->GetComponent<TappableExtender>();
  lamp->Tappable.SwitchState();
  EXPECT_TRUE(lamp->Tappable.IsOn());
}

TEST_F(Tappables, TheAnimatorsOwnPictureIsNoOtherAnimation) {
  // As on the start screen, where no saved state ever plays the toggle onto the animator first.
  const auto lamp =
      AddProp("Lamp", "EffectObject: {Tappable: {Enabled: true, Animator: ./Art, ToggleAnimation: toggle}}",
              ", {name: Rest, MeshAnimator: {AnimationAsset: other}}")
          ->GetComponent<EffectObject>();
  // Put in place before the first Step, so the tappable starts with it. In the test before, the
  // same animation was put on after the start and blocked the switch.
  lamp->Tappable.Animator = test::ObjectAt("Lamp/Rest")->GetComponent<MeshAnimator>();
  Step();
  ASSERT_EQ(lamp->Tappable.Animator->Animation(), Resources::Load<MeshAnimationAsset>("other"));
  Tap();
  EXPECT_TRUE(lamp->Tappable.IsOn());
}

TEST_F(Tappables, SilentSwitchesShowParticlesOnlyWhenAskedTo) {
  for (const bool onStart : {true, false}) {
    const auto lamp =
        Lamp("Lamp", fmt::format("WhileOnParticles: ./On, WhileOffParticles: ./Off, PlayParticlesOnStart: {}", onStart),
             ", {name: On, ParticleSystem: {Loop: true, PlayOnAwake: false}}, {name: Off, ParticleSystem: {Loop: true, "
             "PlayOnAwake: false}}");
    const Ref<ParticleSystem> on = lamp->Tappable.WhileOnParticles;
    const Ref<ParticleSystem> off = lamp->Tappable.WhileOffParticles;
    lamp->Tappable.TurnOff(true);
    EXPECT_EQ(off->IsPlaying(), onStart);
    // Started by hand, so that both passes have running particles for the silent turn-on to leave
    // alone and the loud one to stop.
    off->Play();
    lamp->Tappable.TurnOn(true);
    EXPECT_TRUE(off->IsPlaying()) << "a silent turn-on leaves them";
    EXPECT_EQ(on->IsPlaying(), onStart);
    lamp->Tappable.TurnOn();
    EXPECT_FALSE(off->IsPlaying());
    EXPECT_TRUE(on->IsPlaying());
    DestroyImmediate(lamp->GetObject());
  }
}

TEST_F(Tappables, DisablingUndoesWhatEnablingDidAlsoWhenLockedMeanwhile) {
  const auto lamp = Lamp("Lamp", "Blocker: {BlockerArea: .}");
  const Ref<SceneBlocker> blocker = &lamp->Tappable.Blocker;
  ASSERT_TRUE(SceneBlocker::SceneBlockers.Contains(blocker));
  // With MyEnabled already false, going inactive still has to take the blocker off the static
  // list.
  lamp->Tappable.MyEnabled = false;
  lamp->GetObject()->SetActive(false);
  EXPECT_FALSE(SceneBlocker::SceneBlockers.Contains(blocker));
  lamp->Tappable.MyEnabled = true;
  lamp->GetObject()->SetActive(true);
  // Activating an object that is already active must not enter the blocker twice.
  lamp->GetObject()->SetActive(true);
  EXPECT_EQ(SceneBlocker::SceneBlockers.Count(), 1);
}

TEST_F(Tappables, AReEnabledPropShowsItsStateAgainSilently) {
  const auto lamp = Lamp();
  Listen(lamp);
  lamp->Tappable.TurnOn();
  Heard();
  lamp->GetObject()->SetActive(false);
  lamp->GetObject()->SetActive(true);
  EXPECT_EQ(Heard(), "Pre on silently: On, On silently: On");
}

TEST_F(Tappables, ARecordKeepsTheStateAndTheLockAndLoadsThemSilently) {
  const auto lamp = Lamp();
  Listen(lamp);
  lamp->Tappable.TurnOn();
  lamp->Tappable.MyEnabled = false;
  Heard();
  SerializableTappableObject record;
  record.Save(lamp->Tappable);
  EXPECT_TRUE(record.TappableState == StateEnum::On && !record.MyEnabled);
  lamp->Tappable.MyEnabled = true;
  lamp->Tappable.TurnOff();
  Heard();
  // The handlers see On even before the turn-on, so the state is set first and the events come
  // after; a live switch would show Off in the first of them.
  record.Load(lamp->Tappable);
  EXPECT_EQ(Heard(), "Pre on silently: On, On silently: On");
  EXPECT_FALSE(lamp->Tappable.MyEnabled);
}

TEST_F(Tappables, ASavedPropComesBackSwitchedSteppedAndLockedWithoutASound) {
  ZellSerialization::IsLoaded = true;
  Animation("steps", 4);
  // Leaves the Step to the caller, so that the record can be loaded before the second prop's first
  // frame.
  const auto prop = [](std::string_view name) {
    return AddProp(name,
                   "EffectObject: {Tappable: {Enabled: true}, StepTappable: {Enabled: true, Animator: ./Art, "
                   "Animation: steps}}")
        ->GetComponent<EffectObject>();
  };
  const auto saved = prop("Saved");
  Step();
  saved->Tappable.TurnOn();
  saved->StepTappable.OnTap(2);
  saved->Tappable.MyEnabled = false;
  const RecordPtr record = saved->ConstructSerializableObject();
  record->Bind(saved);
  record->ForceUpdateSceneAndSideWalkCategoryOnSICC("Home", CategoryID::None);
  record->Save();

  SaveDataReader reader(EncodeSaveData(21, [&](SaveDataWriter& writer) { record->Write(writer); }), "Home");
  const auto read = std::make_shared<EffectObject::SerializableEffectObject>();
  read->Read(reader);
  // Bytes left over would mean that Read and Write disagree on the fields.
  EXPECT_EQ(reader.BytesLeft(), 0u);
  const auto loaded = prop("Loaded");
  Listen(loaded);
  read->Bind(loaded);
  read->Load();
  Step();
  EXPECT_EQ(Heard(), "Pre on silently: On, On silently: On");
  EXPECT_FALSE(loaded->Tappable.MyEnabled);
  EXPECT_EQ(loaded->StepTappable.CurrentFrame, 2);
  EXPECT_EQ(loaded->StepTappable.Animator->CurrentIndex(), 2);
}

// Keeps what is written, with every string as index 0.
class BytesWriter : public SaveDataWriter {
 public:
  BytesWriter() : SaveDataWriter(21) {}
  void WriteBytes(const void* data, std::size_t count) override { bytes.append(static_cast<const char*>(data), count); }
  uint32_t PaletteIndex(std::string_view) override { return 0; }

  std::string bytes;
};

// The bytes that a record writes before those of its base.
template <class Record>
std::string OwnBytes(const Record& record) {
  BytesWriter all, base;
  record.Write(all);
  // The qualified name calls the base's Write itself instead of the override, so this writer gets
  // the base's bytes alone. Their length gives the split, and the check below makes sure that they
  // do come last.
  record.SerializableBaseCC::Write(base);
  const std::size_t own = all.bytes.size() - base.bytes.size();
  EXPECT_EQ(all.bytes.substr(own), base.bytes);
  return all.bytes.substr(0, own);
}

TEST_F(Tappables, AnUnfilledEffectRecordIsOnUnlockedStepZeroAndUnmoved) {
  EffectObject::SerializableEffectObject record;
  // The length is passed because the string constructor would otherwise stop at the first zero
  // byte.
  EXPECT_EQ(OwnBytes(record), std::string("\1\0\0\0\0\0\0\0", 8));
  record.serializableStepTappable.CurrentFrame = 3;
  record.serializableTappableObject = {StateEnum::Off, true};
  record.serializableLightSource.TurnedOn = true;
  EXPECT_EQ(OwnBytes(record), std::string("\0\1\3\0\0\0\1\0", 8));
}

}  // namespace
}  // namespace kivo
