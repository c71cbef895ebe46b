#pragma once

#include "core/objects/component_container.h"
#include "interactions/tappables/tappable_object.h"
#include "puzzles/haunted_house/slime_machine_events.h"

namespace kivo {

class Container;
class EffectObject;
class Item;
class ParticleSystem;

/// The haunted house's slime machine behind its door: set the knobs as the plaque shows and the door opens on the
/// start button; switched on, the machine puts on its show, and a slime mask comes out.
class HauntedHouseSlimeMachine : public ComponentContainer {
 public:
  using Event = slime::SlimeEvent;

  enum class EventType {
    None,
    SetProgressDialEnabled,
    WarningLightSlowBlink,
    WarningLightFastBlink,
    WarningLightVeryFastBlink,
    WarningLightGlow,
    SetElectricityEnabled,
    PlayIdleBubbles,
    PlayBubbleBurst,
    PlaySlimeSmoke,
    PlayFallingStuff,
    RaisePlatform,
    ShakeCamera,
    ForceSlimeTankPetSleepFace,
    PlayRumbleSound,
    ActivateSlimeMask,
    SetProgressDialGlow,
    SetElectricityDialGlow,
    SetPowerButtonGlow,
    SetSlimeTankLight,
  };

  /// One step of a script: an event switched on or off, then a pause before the next.
  struct EventRequest {
    EventType Type = EventType::None;
    bool Enable = true;
    float Duration = 0;
  };

  float forceMoveCameraPosX = 0;
  List<Ref<EffectObject>> knobs;
  List<TappableObject::StateEnum> solutionKnobStates;
  /// Its tappable's `On` is open.
  Ref<EffectObject> door;
  /// Its tappable's `On` runs the machine.
  Ref<Item> startButton;
  Ref<ParticleSystem> onFirstTimeSolvePuzzleParticles;
  Ref<Container> container;
  slime::ProgressDialEvent setProgressDialEvent;
  slime::WarningLightEvent warningLightSlowBlinkEvent;
  slime::WarningLightEvent warningLightFastBlinkEvent;
  slime::WarningLightEvent warningLightVeryFastBlinkEvent;
  slime::WarningLightEvent warningLightGlowEvent;
  slime::SetElectricityEvent setElectricityEvent;
  slime::ParticleEvent idleBubblesEvent;
  slime::ParticleEvent bubbleBurstEvent;
  slime::ParticleEvent slimeSmokeEvent;
  slime::ParticleEvent fallingStuffEvent;
  slime::MoveEvent movePlatformEvent;
  slime::CameraShakeEvent shakeCameraEvent;
  slime::SetFacialExpressionEvent forceSlimeTankPetSleepFace;
  slime::PlaySound playRumbleSound;
  slime::ActivateSlimeMask activateSlimeMask;
  slime::SetGlowInTheDark setProgressDialGlow;
  slime::SetGlowInTheDark setElectricityDialGlow;
  slime::SetGlowInTheDark setPowerButtonGlow;
  slime::SetSceneLamp setSlimeTankLight;
  List<EventRequest> eventsOnTurnedOn;
  List<EventRequest> eventOnTurnedOff;
  bool isChangingState = false;

  void ManagedUpdate() override;
  void ManagedLateUpdate() override;
  void BeginTurnOn(bool silently, bool remotely);
  void BeginTurnOff(bool silently, bool remotely);
  Event* GetEventFromEventType(EventType type);

 protected:
  void OnValidate() override;
  void OnEnable() override;

 private:
  /// Within this long after the place opened, a start waits a moment before the camera moves.
  static constexpr float kQuietAfterLoad = 1;
  static constexpr float kFreshLoadPause = 0.1f;

  Routine SetMachineState(bool enabled, bool instantly);
};

}  // namespace kivo
