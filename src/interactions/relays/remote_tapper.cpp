/*
 * Relays what happens to the owner prop to lists of target props after a random delay. Awake finds
 * the owner and checks Type against it, OnEnable subscribes the handlers for that Type, and these
 * fill a Pending slot. Update fires the slots that are due, unless a required prop holds them
 * back. On, off and stateless reactions go through TapThings, which gives targets a state derived
 * from the event, while a pick makes each target flip its own state. LateUpdate passes the
 * resulting lock on to the touch parser.
 */
#include "interactions/relays/remote_tapper.h"

#include "core/items/item.h"
#include "engine/base/enum_name.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "interactions/handout/object_spawner.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"
#include "props/machines/cafe/conveyor_belt.h"
#include "props/machines/laundry/washing_machine.h"
#include "render/effects/glow_in_the_dark.h"
#include "render/lighting/scene_lamp.h"
#include "world/liquids/liquid_source.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

// HasOwnRemoteTapper is left out because Init works it out from the target during Awake.
REGISTER_STRUCT(RemoteTapper::RemoteTappable, target, TapEvent);
REGISTER_COMPONENT(RemoteTapper, Component, Type, PlayEffectsIfAny, AllowTapsCalledSilently, CanTurnOffLocally,
                   setRequiredTappablesToTrue, TappablesRequiredToBeStateOn, randomDelay, plainObjects, effectObjects,
                   liquidSources, sceneLamps, sceneObjects, glowInTheDarks, ObjectSpawnersToTrigger,
                   StatelessTappablesToTap, StepTappablesToTap);
REGISTER_SWITCHES(RemoteTapper, TappablesRequiredToBeStateOn, effectObjects, liquidSources, sceneLamps, sceneObjects,
                  glowInTheDarks, StatelessTappablesToTap, StepTappablesToTap);
REGISTER_STATE(RemoteTapper, currentTappableState, currentStatelessTappableState, shouldLockTouch,
               isStateOnAndCantSetStateOff, isRequiredTappableOff);

namespace {

using TapEventType = RemoteTapper::TapEventType;
using StateEnum = TappableObject::StateEnum;

/// A power plug hung on in the same moment as the scene loads is the saved state, not a new event.
constexpr float kHookSettleSeconds = 0.1f;

constexpr std::string_view kSupportedOwners =
    "\n- EffectObject,\n- Item,\n- SceneLamp,\n- LiquidSource,\n- RobotCafePowerController,\n- WashingMachine,\n- "
    "TouchParser";

/// The target's component of the list's kind; a scene that names something else is told so, and the target skipped.
template <class T>
Ref<T> TargetOf(const RemoteTapper::RemoteTappable& remote, std::string_view kind) {
  // The lookup is repeated at each use, so a wrong entry warns at every reaction it takes part in.
  const Ref<T> found = remote.target ? remote.target->GetComponent<T>() : nullptr;
  if (!found)
    Log::Warning("RemoteTapper target {} is not a {}", remote.target ? remote.target->HierarchyName() : "(none)", kind);
  return found;
}

}  // namespace

// Runs from Awake, so a RemoteTapper added to the target later does not count. A null target gives
// false.
void RemoteTapper::RemoteTappable::Init() { HasOwnRemoteTapper = target && target->GetComponent<RemoteTapper>(); }

void RemoteTapper::Awake() {
  CheckIfOwnerIsSupported();
  CheckIfTapTypeIsSupported();
  for (List<RemoteTappable>* list :
       {&plainObjects, &effectObjects, &liquidSources, &sceneLamps, &sceneObjects, &glowInTheDarks}) {
    for (RemoteTappable& remote : *list) remote.Init();
  }
}

void RemoteTapper::CheckIfOwnerIsSupported() {
  // The chain stops at the first component found, so at most one of these owner fields is set. The
  // power controller is tried only when the other five are absent. OwnerTappable and
  // CheckIfTapTypeIsSupported rely on there being a single owner.
  if (!(ownerEffectObject = GetComponent<EffectObject>()) && !(ownerItem = GetComponent<Item>()) &&
      !(ownerSceneLamp = GetComponent<SceneLamp>()) && !(ownerLiquidSource = GetComponent<LiquidSource>()) &&
      !(ownerWashingMachine = GetComponent<WashingMachine>()))
    ownerRobotCafePowerController = GetComponent<RobotCafePowerController>();
  // Looked up whatever the chain found, so a parser can stand beside another owner, and OnEnable
  // then subscribes to both.
  touchParser = GetComponent<TouchInputParser>();
  if (!ownerEffectObject && !ownerItem && !ownerSceneLamp && !ownerLiquidSource && !ownerWashingMachine &&
      !ownerRobotCafePowerController && !touchParser)
    Log::Error("{}'s RemoteTapper's owner couldn't find a valid owner! The currently supported types are:{}", Name(),
               kSupportedOwners);
}

// Only reports: the tapper stays enabled, and OnEnable still subscribes to whatever fits. The
// touch parser's own rule applies only when no other owner was found.
void RemoteTapper::CheckIfTapTypeIsSupported() {
  bool supported = false;
  if (ownerEffectObject) {
    supported = Type != TapTypeEnum::OnHangObject;
  } else if (ownerItem) {
    supported = Type == TapTypeEnum::OnTap || Type == TapTypeEnum::OnStatelessTap;
  } else if (ownerSceneLamp || ownerLiquidSource || ownerWashingMachine) {
    supported = Type == TapTypeEnum::OnTap;
  } else if (ownerRobotCafePowerController) {
    supported = Type == TapTypeEnum::OnHangObject;
  } else if (touchParser) {
    supported = Type == TapTypeEnum::OnTap || Type == TapTypeEnum::OnStepTap;
  }
  if (!supported)
    Log::Error(
        "{}'s RemoteTapper is using {} as Type, which is not supported by its owner! Please change or implement "
        "support!",
        Name(), EnumName(Type));
}

// Null for a liquid source, whose on and off events sit on the component itself, and for an owner
// that is just a power controller or a touch parser. OnEnable tells these cases apart.
TappableObject* RemoteTapper::OwnerTappable() const {
  if (ownerEffectObject) return &ownerEffectObject->Tappable;
  if (ownerItem) return &ownerItem->Tappable;
  if (ownerSceneLamp) return &ownerSceneLamp->Tappable;
  if (ownerWashingMachine) return &ownerWashingMachine->Tappable;
  return nullptr;
}

void RemoteTapper::OnEnable() {
  switch (Type) {
    case TapTypeEnum::OnTap:
      if (TappableObject* tappable = OwnerTappable()) {
        Subscribed.To(tappable->OnTurnedOn, this, &RemoteTapper::OnTurnedOnDelayed);
        Subscribed.To(tappable->OnTurnedOff, this, &RemoteTapper::OnTurnedOffDelayed);
      } else if (ownerLiquidSource) {
        Subscribed.To(ownerLiquidSource->OnTurnedOn, this, &RemoteTapper::OnTurnedOnDelayed);
        Subscribed.To(ownerLiquidSource->OnTurnedOff, this, &RemoteTapper::OnTurnedOffDelayed);
      }
      // Comes in addition to the owner's switch. The switch event and the pick fill separate
      // slots, each with its own random delay.
      if (touchParser) {
        Subscribed.To(touchParser->OnPick, this, &RemoteTapper::OnPickDelayed);
      }
      break;
    case TapTypeEnum::OnStatelessTap:
      if (ownerEffectObject || ownerItem) {
        StatelessTappableObject& tappable =
            ownerEffectObject ? ownerEffectObject->StatelessTappable : ownerItem->StatelessTappable;
        Subscribed.To(tappable.OnTapped, this, &RemoteTapper::OnStatelessTappedDelayed);
      }
      break;
    case TapTypeEnum::OnStepTap:
      if (ownerEffectObject && ownerEffectObject->StepTappable.Enabled) {
        // A step is relayed as a stateless reaction, which also steps the step targets.
        Subscribed.To(ownerEffectObject->StepTappable.OnTapped, this, &RemoteTapper::OnStatelessTappedDelayed);
      } else if (ownerEffectObject) {
        // Without an enabled step tappable, plain taps of the owner count as steps, and only
        // StepTappablesToTap react to them.
        Subscribed.To(ownerEffectObject->StatelessTappable.OnTapped, this, &RemoteTapper::OnStepTappedDelayed);
      }
      if (touchParser) {
        Subscribed.To(touchParser->OnPick, this, &RemoteTapper::OnStepTappedByParser);
      }
      break;
    case TapTypeEnum::OnHangObject:
      if (ownerRobotCafePowerController) {
        Subscribed.To(ownerRobotCafePowerController->OnHangObject, this, &RemoteTapper::OnHangOnHook);
        Subscribed.To(ownerRobotCafePowerController->OnUnhangObject, this, &RemoteTapper::OnUnhangFromHook);
      }
      break;
    default: Log::Error("{} hasn't been properly implemented yet!", EnumName(Type));
  }
}

void RemoteTapper::OnDisable() {
  if (static_cast<int>(Type) > static_cast<int>(TapTypeEnum::OnHangObject))
    Log::Error("{} hasn't been properly implemented yet!", EnumName(Type));
}

void RemoteTapper::Start() {
  // The glow of a power hook shows whether the plug hangs there.
  if (!ownerRobotCafePowerController) return;
  // A plug that hangs there from the start is a child already, while hang events this early are
  // ignored, so the glow is set directly. This bypasses the TapEvent filter: each entry of the
  // list is set.
  const bool plugged = ownerRobotCafePowerController->GetObject()->ChildCount() > 0;
  for (const RemoteTappable& remote : glowInTheDarks) {
    if (const Ref<GlowInTheDark> glow = TargetOf<GlowInTheDark>(remote, "GlowInTheDark")) glow->SetGlow(plugged);
  }
}

// Each kind of event has one slot and no queue. With a delay range of 1 to 2, an event at 10 falls
// due between 11 and 12; another of the same kind at 10.5 replaces it, flags included, and moves
// that to between 11.5 and 12.5. One reaction runs for both.
void RemoteTapper::Schedule(Pending& pending, bool silently, bool remotely) {
  pending = {.waiting = true,
             .silently = silently,
             .remotely = remotely,
             .due = Time::Now() + Random::Range(randomDelay.GetMin(), randomDelay.GetMax())};
}

// The state changes at once although the reaction waits. The WhenThisState kinds are therefore
// judged by the owner's latest state when the reaction runs, not by the event that scheduled it.
// The on and off slots are separate, and neither cancels the other.
void RemoteTapper::OnTurnedOnDelayed(bool silently, bool remotely) {
  Schedule(turnedOn, silently, remotely);
  currentTappableState = StateEnum::On;
}

void RemoteTapper::OnTurnedOffDelayed(bool silently, bool remotely) {
  Schedule(turnedOff, silently, remotely);
  currentTappableState = StateEnum::Off;
}

void RemoteTapper::OnPickDelayed(const VTouch& /*touch*/, bool /*insideTouchArea*/) { Schedule(pick); }
void RemoteTapper::OnStatelessTappedDelayed() { Schedule(stateless); }
void RemoteTapper::OnStepTappedDelayed() { Schedule(step); }

// Hanging the plug counts as turning on by hand: neither silent nor remote, so the reaction also
// reaches targets that have tappers of their own.
void RemoteTapper::OnHangOnHook(Ref<ComponentContainer> /*container*/) {
  if (Time::SinceSceneLoad() > kHookSettleSeconds) OnTurnedOnDelayed(false, false);
}

void RemoteTapper::OnUnhangFromHook(Ref<ComponentContainer> /*container*/) {
  if (Time::SinceSceneLoad() > kHookSettleSeconds) OnTurnedOffDelayed(false, false);
}

// Returning true stops Update from firing anything in that frame. The slots keep their due times,
// so overdue ones fire in the first Update after the required props are on. Null entries count as
// fulfilled, and an empty list holds nothing back.
bool RemoteTapper::HoldsBackForRequiredTappables() {
  // A copy, because TurnOn below can set off handlers that change the list.
  for (const Ref<EffectObject>& required : List<Ref<EffectObject>>(TappablesRequiredToBeStateOn)) {
    if (!required || required->Tappable.IsOn()) continue;
    if (!setRequiredTappablesToTrue) {
      // The reactions stay pending until the required prop is on.
      Log::Info("Pew!");
      isRequiredTappableOff = true;
      return true;
    }
    if ((turnedOn.waiting && !turnedOn.silently) || (turnedOff.waiting && !turnedOff.silently) ||
        AllowTapsCalledSilently || pick.waiting || stateless.waiting || step.waiting)
      required->Tappable.TurnOn(turnedOn.silently, turnedOn.remotely);
  }
  return false;
}

void RemoteTapper::Update() {
  if (HoldsBackForRequiredTappables()) return;
  isRequiredTappableOff = false;
  const float now = Time::Now();
  const auto due = [now](Pending& pending) {
    if (!pending.waiting || now < pending.due) return false;
    // Cleared before the reaction runs, so that an event set off by the reaction can fill the same
    // slot again without being wiped out afterwards.
    pending.waiting = false;
    return true;
  };
  // Slots due in the same frame fire in this fixed order. When on and off fall together, off comes
  // second and decides the state of the targets that copy this one.
  if (due(turnedOn)) OnTurnedOn(turnedOn.silently, turnedOn.remotely);
  if (due(turnedOff)) OnTurnedOff(turnedOff.silently, turnedOff.remotely);
  if (due(pick)) OnPick();
  if (due(stateless)) OnStatelessTapped();
  if (due(step)) OnStepTapped();
}

void RemoteTapper::LateUpdate() {
  if (!touchParser) return;
  // While held, a switch made by touch can only be undone by another prop.
  const bool lock = isStateOnAndCantSetStateOff || isRequiredTappableOff;
  // Written only on a change, so a TouchBusy value set elsewhere is not overwritten every frame.
  if (lock != shouldLockTouch) {
    touchParser->TouchBusy = lock;
    shouldLockTouch = lock;
  }
}

void RemoteTapper::OnTurnedOn(bool silently, bool remotely) {
  // Comes before the lock below, so an ignored silent switch does not change the lock either.
  if (silently && !AllowTapsCalledSilently) return;
  // This allows a group in which one prop releases another. Touching A on locks A; if B lists A
  // with SetOppositeAsThis, touching B on turns A off remotely, and OnTurnedOff then releases A.
  if (!remotely && !CanTurnOffLocally) isStateOnAndCantSetStateOff = true;
  TapThings(StateEnum::On, silently || !PlayEffectsIfAny, remotely);
}

void RemoteTapper::OnTurnedOff(bool silently, bool remotely) {
  if (silently && !AllowTapsCalledSilently) return;
  if (remotely && !CanTurnOffLocally) isStateOnAndCantSetStateOff = false;
  TapThings(StateEnum::Off, silently || !PlayEffectsIfAny, remotely);
}

template <class Callback>
void RemoteTapper::IterateOverRemoteTappables(const List<RemoteTappable>& remoteTappables, TapEventType tapEvent,
                                              bool isThisTapCalledRemotely, Callback callback) const {
  // The state kinds are checked once for the whole list. Only on and off events change
  // currentTappableState, so during a stateless reaction it still holds the value from the last of
  // those, or its initial On.
  if (tapEvent == TapEventType::SetOppositeAsThisWhenThisStateOn && currentTappableState != StateEnum::On) return;
  if ((tapEvent == TapEventType::SetSameAsThisWhenThisStateOff ||
       tapEvent == TapEventType::SetOppositeAsThisWhenThisStateOff) &&
      currentTappableState != StateEnum::Off)
    return;
  // A target with a tapper of its own passes on only what came from a touch, so a relay ends one hop further.
  for (const RemoteTappable& remote : List<RemoteTappable>(remoteTappables)) {
    // Say A is touched and relays to B, which has a tapper. B's event arrives as remote, so B
    // still switches its plain lamps but skips a target C that has a tapper. This also ends the
    // loop when A and B list each other.
    if (remote.TapEvent == tapEvent && !(isThisTapCalledRemotely && remote.HasOwnRemoteTapper)) callback(remote);
  }
}

void RemoteTapper::TapThings(StateEnum newState, bool silently, bool remotely) {
  const bool silent = silently || !PlayEffectsIfAny;
  const StateEnum opposite = TappableObject::Opposite(newState);
  const bool on = newState == StateEnum::On;
  const auto setTappables = [&]<class Owner>(const List<RemoteTappable>& list, std::string_view kind,
                                             std::initializer_list<TapEventType> same,
                                             std::initializer_list<TapEventType> contrary) {
    // Take an off reaction while the owner is off: SetSameAsThisWhenThisStateOff gives Off,
    // SetOppositeAsThisWhenThisStateOff gives On, and SetOppositeAsThisWhenThisStateOn is filtered
    // out.
    for (const auto& [events, state] : {std::pair{same, newState}, std::pair{contrary, opposite}}) {
      for (const TapEventType event : events) {
        IterateOverRemoteTappables(list, event, remotely, [&](const RemoteTappable& remote) {
          // The final true marks the change as remote, which the one-hop limit and the release of
          // the lock depend on.
          if (const Ref<Owner> owner = TargetOf<Owner>(remote, kind)) owner->Tappable.SetState(state, silent, true);
        });
      }
    }
  };

  // Owner appears in no parameter, so it cannot be deduced and has to be named through operator().
  setTappables.template operator()<EffectObject>(
      effectObjects, "EffectObject", {TapEventType::SetSameAsThis, TapEventType::SetSameAsThisWhenThisStateOff},
      {TapEventType::SetOppositeAsThis, TapEventType::SetOppositeAsThisWhenThisStateOn,
       TapEventType::SetOppositeAsThisWhenThisStateOff});
  IterateOverRemoteTappables(plainObjects, TapEventType::SetSameAsThis, remotely, [&](const RemoteTappable& remote) {
    if (remote.target) remote.target->SetActive(on);
  });
  IterateOverRemoteTappables(plainObjects, TapEventType::SetOppositeAsThis, remotely,
                             [&](const RemoteTappable& remote) {
                               if (remote.target) remote.target->SetActive(!on);
                             });
  IterateOverRemoteTappables(liquidSources, TapEventType::SetSameAsThis, remotely, [&](const RemoteTappable& remote) {
    const Ref<LiquidSource> source = TargetOf<LiquidSource>(remote, "LiquidSource");
    if (!source) return;
    if (on) {
      source->TurnOn(false, silent, true);
    } else {
      source->TurnOff(silent, true);
    }
  });
  // Lamps, liquid sources and glows answer only SetSameAsThis here; entries of other kinds are
  // passed over.
  setTappables.template operator()<SceneLamp>(sceneLamps, "SceneLamp", {TapEventType::SetSameAsThis}, {});
  setTappables.template operator()<SceneObject>(
      sceneObjects, "SceneObject", {TapEventType::SetSameAsThis, TapEventType::SetSameAsThisWhenThisStateOff},
      {TapEventType::SetOppositeAsThisWhenThisStateOn, TapEventType::SetOppositeAsThisWhenThisStateOff});
  IterateOverRemoteTappables(glowInTheDarks, TapEventType::SetSameAsThis, remotely, [&](const RemoteTappable& remote) {
    if (const Ref<GlowInTheDark> glow = TargetOf<GlowInTheDark>(remote, "GlowInTheDark")) glow->SetGlow(on);
  });
  // Each on, off or stateless reaction thus also steps the step targets, whatever the state and
  // wherever the event came from.
  OnStepTapped();
}

void RemoteTapper::OnPick() {
  const bool silent = !PlayEffectsIfAny;
  // A pick carries no state to copy, so only SetOppositeOfSelf entries react, each from its own
  // state: of two lamps, one on and one off, the two swap. Passing false for remote includes
  // targets that have tappers.
  const auto each = [&](const List<RemoteTappable>& list, auto act) {
    IterateOverRemoteTappables(list, TapEventType::SetOppositeOfSelf, false, act);
  };
  each(plainObjects, [](const RemoteTappable& remote) {
    if (remote.target) remote.target->SetActive(!remote.target->ActiveSelf());
  });
  each(effectObjects, [&](const RemoteTappable& remote) {
    if (const auto effect = TargetOf<EffectObject>(remote, "EffectObject")) effect->Tappable.SwitchState(silent);
  });
  each(liquidSources, [&](const RemoteTappable& remote) {
    const Ref<LiquidSource> source = TargetOf<LiquidSource>(remote, "LiquidSource");
    if (!source) return;
    if (source->IsTurnedOn) {
      source->TurnOff(silent, true);
    } else {
      source->TurnOn(false, silent, true);
    }
  });
  each(sceneLamps, [&](const RemoteTappable& remote) {
    if (const auto lamp = TargetOf<SceneLamp>(remote, "SceneLamp")) lamp->Tappable.SwitchState(silent);
  });
  each(sceneObjects, [&](const RemoteTappable& remote) {
    if (const auto prop = TargetOf<SceneObject>(remote, "SceneObject")) prop->Tappable.SwitchState(silent);
  });
  each(glowInTheDarks, [&](const RemoteTappable& remote) {
    if (const auto glow = TargetOf<GlowInTheDark>(remote, "GlowInTheDark")) glow->ToggleGlow();
  });
}

void RemoteTapper::OnStatelessTapped() {
  // On, off, on, ... in turn, the first on.
  const StateEnum state = currentStatelessTappableState ? StateEnum::Off : StateEnum::On;
  currentStatelessTappableState = !currentStatelessTappableState;
  TapThings(state, !PlayEffectsIfAny, false);
  for (const Ref<Item>& item : List<Ref<Item>>(ObjectSpawnersToTrigger)) {
    if (item) item->SpawnerComponent.SpawnObject();
  }
  // These taps are sent for both halves of the alternation. They carry no remote flag, so the
  // one-hop limit does not apply, and a tapper on such a prop relays them in full.
  for (const Ref<EffectObject>& effect : List<Ref<EffectObject>>(StatelessTappablesToTap)) {
    if (effect) effect->StatelessTappable.OnTap();
  }
}

void RemoteTapper::OnStepTapped() {
  for (const Ref<EffectObject>& effect : List<Ref<EffectObject>>(StepTappablesToTap)) {
    if (effect) effect->StepTappable.OnTap(1);
  }
}

}  // namespace kivo
