/*
 * Carries the player from one floor scene to the next. A press on another floor's button closes
 * the doors, starts the slide and hands the loading to the loading manager. The static floor
 * indices and buttonWasPressed outlive the scene, and from them Start on the next floor knows that
 * a trip is arriving and in which direction. ManagedLateUpdate moves the slide and the needle,
 * while the coroutines only wait on the progress that it writes. During a recording a trip is
 * refused with a sound and a short change of the button's frame.
 */
#include "props/rides/elevator/elevator.h"

#include "core/update/behaviour_updater.h"
#include "engine/base/enum_name.h"
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "interactions/motion/wait_for_scene.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"
#include "render/animation/mesh_animator.h"
#include "render/effects/glow_in_the_dark.h"
#include "render/mirror/recording_manager.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"
#include "uikit/scene/back_button.h"
#include "world/touch/touch_input_parser.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {
namespace {

constexpr float kNoDoorWait = 0.5f;
constexpr float kRefusedSeconds = 0.5f;
constexpr float kSettleSeconds = 3;
constexpr float kHalfWay = 0.5f;
constexpr int kNormalFrame = 0;
constexpr int kLitFrame = 1;
constexpr int kRefusedFrame = 2;

bool InputBlocked() {
  const Ref<TouchParserManager> touches = TouchParserManager::Instance();
  return touches && touches->BlockAllInputs;
}

void BlockInput() {
  if (const Ref<TouchParserManager> touches = TouchParserManager::Instance()) touches->BlockAllInputs = true;
}

}  // namespace

REGISTER_STRUCT(Elevator::Button, SceneName, StandaloneSceneName, TouchParser, ButtonAudio, ButtonFailAudio,
                FloorArrowAngle, animator, Glow);
REGISTER_COMPONENT(Elevator, WorldSurface, Buttons, DoorMover, AnimatedDoor, extraAnimatedDoors, OtherMovers,
                   PostCloseDoorTime, floorArrow, floorArrowSpeed, shouldMoveVertically, verticalMoveTransforms,
                   verticalMoveRange, verticalMoveSpeed, startMovingUp, startMovingDown, stopMovingUp, stopMovingDown);
REGISTER_SWITCHES(Elevator, AnimatedDoor, extraAnimatedDoors);
REGISTER_STATE(Elevator, verticalMoveState, verticalMoveStartTime, verticalMoveProgress, buttonPressedTime,
               isRecording);

const OrderedMap<std::string, float>& Elevator::ElevatorPositions() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const OrderedMap<std::string, float> positions = [] {
    OrderedMap<std::string, float> table;
    for (const auto& [scene, x] : std::initializer_list<std::pair<const char*, float>>{
             {"Hotel_GroundFloor", 37},
             {"Hotel_FirstFloor", 42.35f},
             {"Hotel_SecondFloor", 38},
             {"Hotel_ThirdFloor", 50.45f},
             {"Arena", -64.8f},
             {"Forest", -74.85f},
             {"Stalls", -69.91f},
             {"StableStorage", -23.37f},
             {"Basement", -10.08f},
             {"Entrance", 22.7f},
             {"Treatment", -27.46f},
             {"KidsWard", 9.72f},
             {"AdultsWard", 70.65f},
             {"Bank", -12.54f},
             {"Workplace", -16.466f},
             {"RooftopCafe", 17.3f},
             {"RooftopSports", 0},
             {"Skatepark", 0.21f},
             {"DanceStudio", 0},
             {"ArtWorkshop", 11.34f},
             {"ApartmentBlockBottomFloor", 47.75f},
             {"ApartmentBlockTopFloor", 47.75f},
             {"CloudVillage", -9.44f},
             {"UnderwaterLand", -7.33f},
             {"SpaceWorld", -6.24f},
             {"HH_Attic", 11.43f},
             {"HH_GroundFloor", -23},
             {"ZoziMallGroundLevel", 0},
             {"ZoziMallFashionLevel", 5.71f},
             {"ZoziMallRooftopGarden", 0},
         }) {
      table.Add(scene, x);
    }
    return table;
  }();
  return positions;
}

// The glow belongs to the lit frame alone: both the normal and the refused frame switch it off.
void Elevator::Button::SetAnimatorFrame(int frame) const {
  if (animator) animator->Jump(frame);
  if (Glow) Glow->SetGlow(frame == kLitFrame);
}

void Elevator::OnValidate() {
  WorldSurface::OnValidate();
  for (Button& button : Buttons) {
    // Fills only an empty slot, so a glow assigned by hand is kept.
    if (!button.Glow && button.animator) button.Glow = button.animator->GetComponent<GlowInTheDark>();
  }
}

void Elevator::Awake() {
  TakePartsOfEach(Buttons);
  WorldSurface::Awake();
}

void Elevator::OnEnable() {
  Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
  for (const Button& button : Buttons) {
    if (button.TouchParser) Subscribed.To(button.TouchParser->OnReleaseWithParser, this, &Elevator::OnReleaseButton);
  }
  // The recorder is looked up once and kept when the lift is enabled again, while the back button
  // is searched for each time.
  if (!recorder) recorder = FindInScene<RecordingManager>();
  if (recorder) {
    Subscribed.To(recorder->OnStartRecord, this, &Elevator::OnStartRecord);
    Subscribed.To(recorder->OnExitPreview, this, &Elevator::OnStopRecord);
  }
  backButton = FindInScene<kivo::BackButton>();
  if (backButton) Subscribed.To(backButton->BackButtonPressed, this, &Elevator::BackButtonPressed);
  WorldSurface::OnEnable();
}

// Lights the button of the floor the player is on and decides whether this is an arrival. On a
// trip previousFloorIndex is left as OnRelease wrote it on the floor before, because the slide and
// the needle take their direction from it.
void Elevator::Start() {
  const std::string& here = PlaysetPlugin::CurrentSceneName();
  for (int i = 0; i < Buttons.Count(); ++i) {
    const bool thisFloor = Buttons[i].SceneName == here;
    Buttons[i].SetAnimatorFrame(thisFloor ? kLitFrame : kNormalFrame);
    if (thisFloor) currentFloorIndex = i;
  }
  // An entry from the map is no trip.
  if (LoadingManager::PreviousSceneName == PlaysetPlugin::GLOBAL_MAP) {
    // Equal indices give the needle the same angle at both ends, so it stands still.
    previousFloorIndex = currentFloorIndex;
    buttonWasPressed = false;
  }
  if (buttonWasPressed) arrival_ = StartCountedCoroutine(_OpenOnArrival());
  // The flag is cleared only after it has been read above. Left set, it would make OnReleaseButton
  // ignore every press on this floor.
  buttonWasPressed = false;
  WorldSurface::Start();
}

Ref<ComponentContainer> Elevator::GetSeat() const {
  const Ref<GameObject> object = GetObject();
  return object->ChildCount() > 0 ? object->Child(0)->GetComponent<ComponentContainer>() : nullptr;
}

void Elevator::StopArrival() {
  if (arrival_) StopCountedCoroutine(arrival_);
}

// Presses

void Elevator::OnReleaseButton(const VTouch& /*touch*/, bool insideTouchArea, Ref<TouchInputParser> parser) {
  // A finger that slides off the button before it lifts does not count. The flag also drops
  // further presses during a trip and while a refused button is still showing its frame.
  if (!insideTouchArea || buttonWasPressed) return;
  for (int i = 0; i < Buttons.Count(); ++i) {
    if (Buttons[i].TouchParser != parser) continue;
    // Only a press that starts a trip may cut the opening of the doors short.
    const bool startsTrip = Buttons[i].SceneName != PlaysetPlugin::CurrentSceneName() && !isRecording &&
                            !LoadingManager::LockGuiInteractions && !InputBlocked();
    if (startsTrip) StopArrival();
    return OnRelease(i);
  }
  Raise("could not find button pressed!");
}

// Notes where the player is and where they want to go, then either refuses or starts the trip. The
// indices and the press time are written before the checks, so the needle turns towards the
// pressed floor even when no trip follows.
void Elevator::OnRelease(int index) {
  const std::string& here = PlaysetPlugin::CurrentSceneName();
  for (int i = 0; i < Buttons.Count(); ++i) {
    if (Buttons[i].SceneName == here) previousFloorIndex = i;
  }
  currentFloorIndex = index;
  buttonPressedTime = Time::Now();
  if (LoadingManager::LockGuiInteractions || InputBlocked()) return;
  Button& pressed = Buttons[index];
  if (pressed.SceneName == here) return;
  // On a trip the flag stays set until Start on the next floor reads it; on a refusal
  // _ReturnToNormalDelayed clears it after half a second.
  buttonWasPressed = true;

  if (isRecording) {
    pressed.ButtonFailAudio.Play();
    pressed.SetAnimatorFrame(kRefusedFrame);
    if (recorder) recorder->WiggleRecordingGui();
    StartCountedCoroutine(_ReturnToNormalDelayed(index));
    return;
  }
  // From here on InputBlocked() is true wherever there is a touch manager, so no second press gets
  // through while the doors close.
  BlockInput();
  for (const Button& button : Buttons) {
    if (button.SceneName != pressed.SceneName) button.SetAnimatorFrame(kNormalFrame);
  }
  pressed.ButtonAudio.Play();
  pressed.SetAnimatorFrame(kLitFrame);
  StartCountedCoroutine(_PlayEffectsThenLoad());
}

// Ends a refusal. Clearing the flag matters as much as resetting the frame, since the buttons stay
// dead as long as it is set.
Routine Elevator::_ReturnToNormalDelayed(int button) {
  co_await Seconds(kRefusedSeconds);
  Buttons[button].SetAnimatorFrame(kNormalFrame);
  buttonWasPressed = false;
}

void Elevator::BackButtonPressed() { StopArrival(); }

// Collects the main door and the extra ones, leaving out empty references. The trip and the
// arrival choose their door branch by AnimatedDoor alone, so extra doors take part only where a
// main door is set.
List<Ref<SceneObject>> Elevator::AnimatedDoors() const {
  List<Ref<SceneObject>> doors;
  if (AnimatedDoor) doors.Add(AnimatedDoor);
  for (const Ref<SceneObject>& door : extraAnimatedDoors) {
    if (door) doors.Add(door);
  }
  return doors;
}

// The trip

Routine Elevator::_PlayEffectsThenLoad() {
  // A mover that has not moved is a door already closed, so it needs no closing. Without an
  // AnimatedDoor either, the last branch marks the other movers busy and waits a fixed half second
  // instead of PostCloseDoorTime.
  if (DoorMover && DoorMover->Mover.HasMoved) {
    DoorMover->Mover.MoveBack(true, false);
    while (DoorMover && DoorMover->Mover.IsMoving) co_await NextFrame();
    co_await Seconds(PostCloseDoorTime);
  } else if (AnimatedDoor) {
    for (const Ref<SceneObject>& door : AnimatedDoors()) {
      if (door->Tappable.IsOn()) door->Tappable.TurnOff(false, false);
    }
    co_await Seconds(PostCloseDoorTime);
  } else {
    for (const Ref<TouchInputParser>& parser : OtherMovers) {
      if (parser) parser->TouchBusy = true;
    }
    co_await Seconds(kNoDoorWait);
  }
  // Loading is requested at half the slide, and ManagedLateUpdate keeps the parts moving
  // meanwhile: at a speed of 1 that is after half a second. The speed must be above 0, or the
  // progress never reaches the half and the wait does not end.
  if (shouldMoveVertically) {
    StartMoveElevatorVertically(true);
    while (verticalMoveProgress < kHalfWay) co_await NextFrame();
  }
  // The loading manager runs it: it outlives this floor, and must not count towards the settling that it waits for.
  LoadingManager::Transition(LoadScene(), false);
}

Routine Elevator::LoadScene() {
  co_await WaitForScene(kSettleSeconds);
  const Button& chosen = Buttons[currentFloorIndex];
  if (const float* x = ElevatorPositions().Find(chosen.SceneName)) {
    // The position is stored under SceneName even when StandaloneSceneName is the scene that gets
    // loaded.
    ZellSerialization::CameraPositionsDict[chosen.SceneName] = *x;
  } else {
    Log::Error("{} has no camera position for the elevator; the stored one stays", chosen.SceneName);
  }
  ZellSerialization::Instance()->SaveWorld(false);
  LoadingManager::Load(chosen.StandaloneSceneName.empty() ? chosen.SceneName : chosen.StandaloneSceneName);
}

// Finishes the slide first and only then opens the doors, so they stay shut while the lift is
// still moving. A lift without any door is done after the slide.
Routine Elevator::_OpenOnArrival() {
  if (shouldMoveVertically) {
    StartMoveElevatorVertically(false);
    while (verticalMoveProgress < 1) co_await NextFrame();
  }
  if (!DoorMover && !AnimatedDoor) co_return;
  if (DoorMover) {
    ObjectMover& mover = DoorMover->Mover;
    mover.LockAllTouchParsersInvolved(true);
    // The doors are put back to their closed places and marked as not moved, so that the Move
    // below has an opening to play. That same flag later tells _PlayEffectsThenLoad whether there
    // is a door to close.
    mover.ResetPositions();
    mover.HasMoved = false;
    co_await Seconds(PostCloseDoorTime);
    mover.Move(false, false);
    while (DoorMover && DoorMover->Mover.IsMoving) co_await NextFrame();
    // The reference is tested again because the door may have gone during the waits.
    if (DoorMover) DoorMover->Mover.LockAllTouchParsersInvolved(false);
    co_return;
  }
  // Every door is shut before the pause, which gives the TurnOn after it something to open.
  for (const Ref<SceneObject>& door : AnimatedDoors()) door->Tappable.TurnOff(true, false);
  co_await Seconds(PostCloseDoorTime);
  for (const Ref<SceneObject>& door : AnimatedDoors()) door->Tappable.TurnOn(false, false);
}

// The slide and the needle

void Elevator::SetReceiversBusy(bool busy) {
  for (const Button& button : Buttons) {
    if (button.TouchParser) button.TouchParser->TouchBusy = busy;
  }
  if (AnimatedDoor && AnimatedDoor->Tappable.TouchParser) AnimatedDoor->Tappable.TouchParser->TouchBusy = busy;
}

// Starts one half of a trip; the other half plays in the other scene. Going from floor 1 to 3, the
// old floor slides from 0 to the top of the range and the new one from the bottom to 0, so the
// movement seems to go on upwards. Equal indices count as down.
void Elevator::StartMoveElevatorVertically(bool isLeavingScene) {
  if (!shouldMoveVertically) return;
  // On arrival the buttons and the main door stay busy until TryMoveVertically has finished the
  // slide. When leaving, OnRelease has already blocked the input.
  if (!isLeavingScene) SetReceiversBusy(true);
  verticalMoveStartTime = Time::Now();
  // Reset here because the waiting coroutines test it at once, and a value left from an earlier
  // slide would end their wait.
  verticalMoveProgress = 0;
  const bool up = previousFloorIndex < currentFloorIndex;
  PlayRandomClip* sound = nullptr;
  if (isLeavingScene) {
    verticalMoveState = up ? MoveState::GoUp : MoveState::GoDown;
    sound = up ? &startMovingUp : &startMovingDown;
  } else {
    verticalMoveState = up ? MoveState::ComeUp : MoveState::ComeDown;
    sound = up ? &stopMovingUp : &stopMovingDown;
  }
  sound->Play();
  Log::Info("{} -> {}, {}, {}", previousFloorIndex, currentFloorIndex, isLeavingScene ? "Leaving" : "Arriving",
            EnumName(verticalMoveState));
}

// Places the parts for this frame from the time since the slide began. With a speed of 0.5 and a
// top of 8, GoUp has a progress of 0.5 after one second and stands at 4. Idle has both ends at 0,
// which keeps the parts at local y 0 between slides.
void Elevator::TryMoveVertically() {
  if (!shouldMoveVertically) return;
  verticalMoveProgress = (Time::Now() - verticalMoveStartTime) * verticalMoveSpeed;
  float from = 0, to = 0;
  switch (verticalMoveState) {
    case MoveState::GoUp: to = verticalMoveRange.GetMax(); break;
    case MoveState::GoDown: to = verticalMoveRange.GetMin(); break;
    case MoveState::ComeUp: from = verticalMoveRange.GetMin(); break;
    case MoveState::ComeDown: from = verticalMoveRange.GetMax(); break;
    case MoveState::Idle: break;
  }
  const float y = SmoothStep(from, to, verticalMoveProgress);
  for (const Ref<GameObject>& part : verticalMoveTransforms) {
    if (part) part->SetLocalPosition(part->LocalPosition().WithY(y));
  }
  // The progress keeps growing after a slide, so this runs on idle frames too, and the busy flags
  // of the buttons and the main door are cleared again each time.
  if (verticalMoveProgress >= 1) {
    verticalMoveState = MoveState::Idle;
    SetReceiversBusy(false);
  }
}

void Elevator::TryUpdateFloorArrow() {
  if (!floorArrow || Buttons.empty()) return;
  // The indices are static and may come from a lift with a different number of buttons, so they
  // are clamped to this one's list.
  const float from = Buttons[Clamp(previousFloorIndex, 0, Buttons.Count() - 1)].FloorArrowAngle;
  const float to = Buttons[Clamp(currentFloorIndex, 0, Buttons.Count() - 1)].FloorArrowAngle;
  // Despite its name floorArrowSpeed is a duration: at 2, the needle is half way one second after
  // the press. Zero or less puts it on the target at once.
  const float t = floorArrowSpeed > 0 ? (Time::Now() - buttonPressedTime) / floorArrowSpeed : 1;
  const Vector3 angles = floorArrow->LocalEulerAngles();
  floorArrow->SetLocalEulerAngles({angles.x, angles.y, Lerp(from, to, t)});
}

void Elevator::ManagedLateUpdate() {
  TryUpdateFloorArrow();
  TryMoveVertically();
}

}  // namespace kivo
