/*
 * Compares the knobs with their solution on every managed update and opens or shuts the door to
 * suit. The start button's tappable then launches a coroutine that walks one of two lists of event
 * requests, one for switching on and one for switching off. Each request names its event by an
 * enum value, which is looked up among the machine's own event members. While the coroutine runs,
 * isChangingState keeps the button disabled, so a script plays to its end before the next tap.
 */
#include "puzzles/haunted_house/haunted_house_slime_machine.h"

#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/update/behaviour_updater.h"
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "interactions/tappables/effect_object.h"
#include "navigation/scrolling/scrolling_background.h"

namespace kivo {

REGISTER_STRUCT(HauntedHouseSlimeMachine::EventRequest, Type, Enable, Duration);
REGISTER_COMPONENT(HauntedHouseSlimeMachine, ComponentContainer, forceMoveCameraPosX, knobs, solutionKnobStates, door,
                   startButton, onFirstTimeSolvePuzzleParticles, container, setProgressDialEvent,
                   warningLightSlowBlinkEvent, warningLightFastBlinkEvent, warningLightVeryFastBlinkEvent,
                   warningLightGlowEvent, setElectricityEvent, idleBubblesEvent, bubbleBurstEvent, slimeSmokeEvent,
                   fallingStuffEvent, movePlatformEvent, shakeCameraEvent, forceSlimeTankPetSleepFace, playRumbleSound,
                   activateSlimeMask, setProgressDialGlow, setElectricityDialGlow, setPowerButtonGlow,
                   setSlimeTankLight, eventsOnTurnedOn, eventOnTurnedOff);
REGISTER_SWITCHES(HauntedHouseSlimeMachine, door);
REGISTER_STATE(HauntedHouseSlimeMachine, isChangingState);

void HauntedHouseSlimeMachine::OnValidate() {
  ComponentContainer::OnValidate();
  // A differing count throws away the whole solution, not just the surplus: four states for five
  // knobs become five states, all On. The solution has to be set again after knobs are added or
  // removed.
  if (solutionKnobStates.Count() != knobs.Count()) {
    solutionKnobStates = List<TappableObject::StateEnum>(knobs.Count(), TappableObject::StateEnum::On);
  }
  // The power button's glow never needs its machine.
  for (Event* event : std::initializer_list<Event*>{
           &setProgressDialEvent, &warningLightSlowBlinkEvent, &warningLightFastBlinkEvent,
           &warningLightVeryFastBlinkEvent, &warningLightGlowEvent, &setElectricityEvent, &idleBubblesEvent,
           &bubbleBurstEvent, &slimeSmokeEvent, &fallingStuffEvent, &movePlatformEvent, &shakeCameraEvent,
           &forceSlimeTankPetSleepFace, &playRumbleSound, &activateSlimeMask, &setProgressDialGlow,
           &setElectricityDialGlow, &setSlimeTankLight}) {
    event->SetOwner(this);
  }
}

void HauntedHouseSlimeMachine::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
  if (startButton) {
    Subscribed.To(startButton->Tappable.OnTurnedOn, this, &HauntedHouseSlimeMachine::BeginTurnOn);
    Subscribed.To(startButton->Tappable.OnTurnedOff, this, &HauntedHouseSlimeMachine::BeginTurnOff);
  }
}

// One mismatch is enough to shut the door and end the check. An empty knob slot, or a knob without
// a solution state, counts as a mismatch; with no knobs at all, the door opens.
void HauntedHouseSlimeMachine::ManagedUpdate() {
  ComponentContainer::ManagedUpdate();
  if (!door) return;
  for (int i = 0; i < knobs.Count(); ++i) {
    const bool matches =
        knobs[i] && i < solutionKnobStates.Count() && knobs[i]->Tappable.State == solutionKnobStates[i];
    if (matches) continue;
    if (door->Tappable.IsOn()) door->Tappable.TurnOff(false, false);
    return;
  }
  // Leaving here when the door is already open keeps the sparkles below tied to the moment of
  // opening, not to every update in which the knobs match.
  if (door->Tappable.IsOn()) return;
  door->Tappable.TurnOn(false, false);
  // Sparkles point at the button until a finger has found it once.
  if (startButton && !startButton->Touched && onFirstTimeSolvePuzzleParticles) onFirstTimeSolvePuzzleParticles->Play();
}

// Disabling is repeated on each late update, so it overrides whatever enabled the button earlier
// in the same frame.
void HauntedHouseSlimeMachine::ManagedLateUpdate() {
  ComponentContainer::ManagedLateUpdate();
  if (isChangingState && startButton) startButton->Tappable.MyEnabled = false;
}

// The silent flag is passed on as the script's instant flag, so a silent switch runs the same
// events without the camera move or the pauses between them.
void HauntedHouseSlimeMachine::BeginTurnOn(bool silently, bool /*remotely*/) {
  if (onFirstTimeSolvePuzzleParticles) onFirstTimeSolvePuzzleParticles->Stop();
  StartRoutine(SetMachineState(true, silently));
}

void HauntedHouseSlimeMachine::BeginTurnOff(bool silently, bool /*remotely*/) {
  StartRoutine(SetMachineState(false, silently));
}

// The result points at a member of this machine, so it must not outlive it. None gives null
// without a log entry; a value that has no case is logged and also gives null. A new event type
// needs its case here as well as its member.
HauntedHouseSlimeMachine::Event* HauntedHouseSlimeMachine::GetEventFromEventType(EventType type) {
  switch (type) {
    case EventType::None: return nullptr;
    case EventType::SetProgressDialEnabled: return &setProgressDialEvent;
    case EventType::WarningLightSlowBlink: return &warningLightSlowBlinkEvent;
    case EventType::WarningLightFastBlink: return &warningLightFastBlinkEvent;
    case EventType::WarningLightVeryFastBlink: return &warningLightVeryFastBlinkEvent;
    case EventType::WarningLightGlow: return &warningLightGlowEvent;
    case EventType::SetElectricityEnabled: return &setElectricityEvent;
    case EventType::PlayIdleBubbles: return &idleBubblesEvent;
    case EventType::PlayBubbleBurst: return &bubbleBurstEvent;
    case EventType::PlaySlimeSmoke: return &slimeSmokeEvent;
    case EventType::PlayFallingStuff: return &fallingStuffEvent;
    case EventType::RaisePlatform: return &movePlatformEvent;
    case EventType::ShakeCamera: return &shakeCameraEvent;
    case EventType::ForceSlimeTankPetSleepFace: return &forceSlimeTankPetSleepFace;
    case EventType::PlayRumbleSound: return &playRumbleSound;
    case EventType::ActivateSlimeMask: return &activateSlimeMask;
    case EventType::SetProgressDialGlow: return &setProgressDialGlow;
    case EventType::SetElectricityDialGlow: return &setElectricityDialGlow;
    case EventType::SetPowerButtonGlow: return &setPowerButtonGlow;
    case EventType::SetSlimeTankLight: return &setSlimeTankLight;
  }
  Log::Error("{} hasn't been properly implemented yet!", static_cast<int>(type));
  return nullptr;
}

Routine HauntedHouseSlimeMachine::SetMachineState(bool enabled, bool instantly) {
  isChangingState = true;
  if (Time::SinceSceneLoad() < kQuietAfterLoad) co_await Seconds(kFreshLoadPause);
  const Ref<ScrollingBackground> scroller = ScrollingBackground::GetInstance();
  if (scroller) {
    // Only a start that is not instant sends the camera, but the wait below holds for a move begun
    // elsewhere too, and for switching off. Scrolling is locked after that wait, once the camera
    // stands still.
    if (enabled && !instantly) scroller->StartForceMoveCamera(forceMoveCameraPosX);
    while (scroller->IsForceMovingCamera) co_await NextFrame();
    if (enabled) scroller->LockAllScrolling();
  }
  // The loop walks the member list itself, not a copy, and stays inside it across the pauses, so
  // the list must not be changed while a script runs.
  for (const EventRequest& request : enabled ? eventsOnTurnedOn : eventOnTurnedOff) {
    if (Event* event = GetEventFromEventType(request.Type)) event->Run(request.Enable, instantly);
    // The pause follows the event, even when there was none: a None request with Duration 2 simply
    // holds the script for two seconds. Run instantly, the requests follow one another without a
    // break.
    if (!instantly) co_await Seconds(request.Duration);
  }
  // The flag has to fall before the button is enabled, or the next late update would disable it
  // again.
  isChangingState = false;
  if (startButton) startButton->Tappable.MyEnabled = true;
  if (enabled && scroller) scroller->UnlockAllScrolling();
}

}  // namespace kivo
