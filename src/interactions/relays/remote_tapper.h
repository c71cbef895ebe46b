#pragma once

#include "core/util/range_float.h"
#include "engine/scene/component.h"
#include "interactions/tappables/tappable_object.h"

namespace kivo {

class ComponentContainer;
class EffectObject;
class Item;
class LiquidSource;
class RobotCafePowerController;
class SceneLamp;
class StatelessTappableObject;
class StepTappableObject;
class TouchInputParser;
class WashingMachine;
struct VTouch;

/// Lets one prop work others: a switch by the door that lights every lamp of the room, a little while later.
class RemoteTapper : public Component {
 public:
  enum class TapTypeEnum { OnTap, OnStatelessTap, OnStepTap, OnHangObject };
  /// Scenes store these numbers.
  enum class TapEventType {
    None = 0,
    SetSameAsThis = 1,
    SetSameAsThisWhenThisStateOff = 5,
    SetOppositeAsThis = 2,
    SetOppositeAsThisWhenThisStateOn = 3,
    SetOppositeAsThisWhenThisStateOff = 6,
    SetOppositeOfSelf = 4,
  };
  using StateEnum = TappableObject::StateEnum;

  /// One target. Its component is looked up at each use.
  class RemoteTappable {
   public:
    Ref<GameObject> target;
    TapEventType TapEvent = TapEventType::None;
    /// Such a target passes on only what reached it from a player's own touch.
    bool HasOwnRemoteTapper = false;

    void Init();
  };

  TapTypeEnum Type = TapTypeEnum::OnTap;
  /// False makes every relayed switch silent.
  bool PlayEffectsIfAny = true;
  bool AllowTapsCalledSilently = true;
  bool CanTurnOffLocally = true;
  bool setRequiredTappablesToTrue = false;
  List<Ref<EffectObject>> TappablesRequiredToBeStateOn;
  RangeFloat randomDelay;
  List<RemoteTappable> plainObjects;
  List<RemoteTappable> effectObjects;
  List<RemoteTappable> liquidSources;
  List<RemoteTappable> sceneLamps;
  List<RemoteTappable> sceneObjects;
  List<RemoteTappable> glowInTheDarks;
  List<Ref<Item>> ObjectSpawnersToTrigger;
  List<Ref<EffectObject>> StatelessTappablesToTap;
  List<Ref<EffectObject>> StepTappablesToTap;

  // Owner events, which schedule the reactions.
  void OnTurnedOnDelayed(bool silently, bool remotely);
  void OnTurnedOffDelayed(bool silently, bool remotely);
  void OnPickDelayed(const VTouch& touch, bool insideTouchArea);
  void OnStatelessTappedDelayed();
  void OnStepTappedDelayed();
  void OnStepTappedByParser(const VTouch& touch, bool insideTouchArea) { OnStepTappedDelayed(); }
  void OnHangOnHook(Ref<ComponentContainer> container);
  void OnUnhangFromHook(Ref<ComponentContainer> container);

  // The reactions, when they are due.
  void OnTurnedOn(bool silently, bool remotely);
  void OnTurnedOff(bool silently, bool remotely);
  void OnPick();
  void OnStatelessTapped();
  void OnStepTapped();
  void TapThings(StateEnum newState, bool silently, bool remotely);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  struct Pending {
    bool waiting = false;
    bool silently = false;
    bool remotely = false;
    float due = 0;
  };

  void Update() override;
  void LateUpdate() override;

  void CheckIfOwnerIsSupported();
  void CheckIfTapTypeIsSupported();
  TappableObject* OwnerTappable() const;
  /// Waits a random delay before the reaction, with how the event that it answers came.
  void Schedule(Pending& pending, bool silently = false, bool remotely = false);
  bool HoldsBackForRequiredTappables();
  template <class Callback>
  void IterateOverRemoteTappables(const List<RemoteTappable>& remoteTappables, TapEventType tapEvent,
                                  bool isThisTapCalledRemotely, Callback callback) const;

  Ref<EffectObject> ownerEffectObject;
  Ref<Item> ownerItem;
  Ref<SceneLamp> ownerSceneLamp;
  Ref<LiquidSource> ownerLiquidSource;
  /// The power plug's hook: its hang and unhang events schedule the on and off reactions.
  Ref<RobotCafePowerController> ownerRobotCafePowerController;
  /// The washing machine, whose two-state switch is relayed like a lamp's.
  Ref<WashingMachine> ownerWashingMachine;
  Ref<TouchInputParser> touchParser;

  StateEnum currentTappableState = StateEnum::On;
  bool currentStatelessTappableState = false;
  Pending turnedOn, turnedOff, pick, stateless, step;
  bool shouldLockTouch = false;
  bool isStateOnAndCantSetStateOff = false;
  bool isRequiredTappableOff = false;
};

}  // namespace kivo
