/*
 * Runs a conveyor belt with its buttons and sounds, the socket that powers it, and the blinking
 * light of an x-ray belt. Buttons set currentSpeed and motion; StartedMoving and StoppedMoving
 * bring animators, sounds and buttons in line. ManagedUpdate halts a belt that has lost its
 * motion, and otherwise carries the entries of objectsMovingSection along their sections. Entries
 * come when a thing lands on a section's surface and go when it is taken off.
 * RobotCafePowerController calls TogglePower as a plug goes in or out, and without hasPower
 * nothing is carried.
 */
#include "props/machines/cafe/conveyor_belt.h"

#include <array>

#include "core/items/item.h"
#include "core/playset_object/playset_object.h"
#include "core/update/behaviour_updater.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/time.h"
#include "interactions/tappables/animation_switcher.h"
#include "interactions/tappables/effect_object.h"
#include "props/machines/cafe/serializable_conveyor_belt.h"
#include "render/animation/mesh_animator.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_STRUCT(ConveyorBelt::Section, Start, End, ForwardDirection, ReverseDirection, SectionSurface);
REGISTER_COMPONENT(ConveyorBelt, ComponentContainer, speedUpButtons, speedDownButtons, stopButtons, onMoveAnimators,
                   loopStartTransform, loopEndTransform, ButtonTapSound, TurnOnSound, TurnOffSound, OnMoveSoundLeft,
                   OnMoveSoundRight, sections);
REGISTER_STATE(ConveyorBelt, currentSpeed, motion, hasPower, moving, baseBeltSoundPitch);

namespace {

using Speed = ConveyorBelt::SpeedEnum;
using Motion = ConveyorBelt::MotionEnum;
using Direction = ConveyorBelt::DirectionEnum;

// By speed: none, slow, medium, fast.
constexpr std::array kVelocity{0.0f, 1.0f, 2.4f, 6.4f};
// About 0.7 of the velocity at each running speed (1.7 / 2.4, 4.5 / 6.4), so the belt's look keeps
// pace with its load; change the two tables together.
constexpr std::array kAnimationSpeed{0.0f, 0.7f, 1.7f, 4.5f};
// Added to the base pitch: a base of 1 gives 1 at slow, about 1.33 at medium and 1.5 at fast.
constexpr std::array kPitchAddition{0.0f, 0.0f, 2.0f / 6, 3.0f / 6};
/// How near a section's end a thing counts as arrived, for each step of speed.
constexpr float kArrivalTolerancePerSpeed = 0.1f;

int Index(Speed speed) { return std::clamp(static_cast<int>(speed), 0, 3); }

}  // namespace

float ConveyorBelt::Velocity(SpeedEnum speed) { return kVelocity[Index(speed)]; }
float ConveyorBelt::AnimationSpeed(SpeedEnum speed) { return kAnimationSpeed[Index(speed)]; }
float ConveyorBelt::PitchAddition(SpeedEnum speed) { return kPitchAddition[Index(speed)]; }

void ConveyorBelt::Awake() {
  ComponentContainer::Awake();
  // Kept before StartedMoving alters the pitch, so that each addition starts from the same base
  // and they do not pile up.
  baseBeltSoundPitch = OnMoveSoundLeft.Parameters.Pitch;
}

void ConveyorBelt::OnEnable() {
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  // A second OnEnable would otherwise list the same buttons again, and one tap would switch and
  // sound them twice.
  speedUpButtonSwitchers.clear();
  speedDownButtonSwitchers.clear();
  for (const Ref<EffectObject>& button : speedUpButtons) {
    if (!button) continue;
    Subscribed.To(button->StatelessTappable.OnTapped, this, &ConveyorBelt::SpeedUp);
    speedUpButtonSwitchers.Add(button->GetComponent<AnimationSwitcher>());
  }
  for (const Ref<EffectObject>& button : speedDownButtons) {
    if (!button) continue;
    Subscribed.To(button->StatelessTappable.OnTapped, this, &ConveyorBelt::SpeedDown);
    speedDownButtonSwitchers.Add(button->GetComponent<AnimationSwitcher>());
  }
  for (const Ref<EffectObject>& button : stopButtons) {
    if (button) Subscribed.To(button->Tappable.OnTurnedOn, this, &ConveyorBelt::Stop);
  }
  for (const Section& section : sections) {
    if (!section.SectionSurface) continue;
    Subscribed.To(section.SectionSurface->DepthSorting.OnAttachPost, this, &ConveyorBelt::OnAttachPost);
    Subscribed.To(section.SectionSurface->DepthSorting.OnDetachPost, this, &ConveyorBelt::OnDetachPost);
  }
}

void ConveyorBelt::Start() {
  for (const Section& section : sections) {
    if (!section.SectionSurface) continue;
    // Things already lying under a surface are taken up here; StartMovingPostBounce skips those it
    // tracks.
    for (const Ref<GameObject>& child : section.SectionSurface->GetObject()->Children()) {
      if (const Ref<PlaysetObject> thing = child->GetComponent<PlaysetObject>()) StartMovingPostBounce(thing);
    }
  }
  if (currentSpeed != SpeedEnum::None && hasPower) StartedMoving();
}

// The buttons

void ConveyorBelt::TapSwitchers(const List<Ref<AnimationSwitcher>>& switchers, bool instant) {
  for (const Ref<AnimationSwitcher>& switcher : switchers) {
    if (switcher) {
      if (instant) {
        switcher->SwitchInstant(static_cast<int>(currentSpeed));
      } else {
        switcher->Tapped(static_cast<int>(currentSpeed));
      }
    }
    ButtonTapSound.Play();
  }
}

void ConveyorBelt::SwitchAllInstant(int index) {
  for (const List<Ref<AnimationSwitcher>>* side : {&speedUpButtonSwitchers, &speedDownButtonSwitchers}) {
    for (const Ref<AnimationSwitcher>& switcher : *side) {
      if (switcher) switcher->SwitchInstant(index);
    }
  }
}

const List<Ref<AnimationSwitcher>>& ConveyorBelt::RunningSwitchers() const {
  return motion == MotionEnum::Backward ? speedDownButtonSwitchers : speedUpButtonSwitchers;
}

void ConveyorBelt::SpeedUp() { Press(MotionEnum::Forward); }
void ConveyorBelt::SpeedDown() { Press(MotionEnum::Backward); }

// Each press moves the belt one step on a line from fast backward through stop to fast forward.
// From backward at medium, pressing forward gives slow backward, then stopped, then slow forward.
void ConveyorBelt::Press(MotionEnum side) {
  const bool forward = side == MotionEnum::Forward;
  const List<Ref<AnimationSwitcher>>& own = forward ? speedUpButtonSwitchers : speedDownButtonSwitchers;
  const List<Ref<AnimationSwitcher>>& other = forward ? speedDownButtonSwitchers : speedUpButtonSwitchers;
  const MotionEnum against = forward ? MotionEnum::Backward : MotionEnum::Forward;
  if (currentSpeed == SpeedEnum::None) {
    motion = side;
    currentSpeed = SpeedEnum::Slow;
    TapSwitchers(own, false);
    StartedMoving();
  } else if (motion == against) {
    // Against the running direction: slower, then stopped.
    currentSpeed = static_cast<SpeedEnum>(static_cast<int>(currentSpeed) - 1);
    // The speed shows on the running side's buttons, so slowing down sets back the other side's
    // switchers, not the pressed ones.
    TapSwitchers(other, true);
    if (currentSpeed > SpeedEnum::None) {
      StartedMoving();
    } else {
      // ManagedUpdate sees the missing motion and does the actual halting.
      motion = MotionEnum::None;
    }
  } else if (currentSpeed == SpeedEnum::Fast) {
    StartedMoving();
  } else {
    currentSpeed = static_cast<SpeedEnum>(static_cast<int>(currentSpeed) + 1);
    TapSwitchers(own, false);
    StartedMoving();
  }
}

void ConveyorBelt::Stop(bool silently, bool /*remotely*/) {
  // StoppedMoving turns the stop buttons on silently; this test keeps that from counting as a
  // press. A belt already at rest makes no click either.
  if (silently || (currentSpeed == SpeedEnum::None && motion == MotionEnum::None)) return;
  currentSpeed = SpeedEnum::None;
  motion = MotionEnum::None;
  ButtonTapSound.Play();
  SwitchAllInstant(0);
}

// Running

void ConveyorBelt::StartedMoving() {
  hasPower = true;
  moving = true;
  // A playing loop means the belt already runs, so a change of speed does not repeat the turn-on
  // sound.
  if (!OnMoveSoundLeft.IsPlaying && !OnMoveSoundRight.IsPlaying) TurnOnSound.Play();
  const float turnOnLength =
      TurnOnSound.Parameters.Clip
          ? TurnOnSound.Parameters.Clip->Length()
          : (!TurnOnSound.AudioClips.empty() && TurnOnSound.AudioClips[0] ? TurnOnSound.AudioClips[0]->Length() : 0);
  const bool backward = motion == MotionEnum::Backward;
  PlaySoundLoop& loop = backward ? OnMoveSoundRight : OnMoveSoundLeft;
  for (const Ref<MeshAnimator>& animator : onMoveAnimators) {
    if (!animator) continue;
    if (backward) {
      animator->PlayReversed(AnimationSpeed(currentSpeed));
    } else {
      animator->Play(AnimationSpeed(currentSpeed));
    }
    if (loop.Parameters.Clip) loop.Parameters.Pitch = baseBeltSoundPitch + PitchAddition(currentSpeed);
    if (!loop.IsPlaying) loop.Play(turnOnLength);
  }
  for (const Ref<EffectObject>& button : stopButtons) {
    if (button) button->Tappable.TurnOff();
  }
  for (const Ref<AnimationSwitcher>& switcher : RunningSwitchers()) {
    if (switcher) switcher->SwitchInstant(static_cast<int>(currentSpeed));
  }
}

void ConveyorBelt::StopAnimators() {
  for (const Ref<MeshAnimator>& animator : onMoveAnimators) {
    if (animator) animator->Stop();
  }
}

void ConveyorBelt::StoppedMoving(bool silent) {
  if (!moving && !silent) return;
  // With motion still set, as when the power is cut, moving stays true and TogglePower can start
  // the belt again. After a real stop it turns false, so later frames return at the first line and
  // a returning plug leaves the belt at rest.
  if (motion == MotionEnum::None) moving = false;
  TurnOnSound.Stop();
  OnMoveSoundLeft.Stop();
  OnMoveSoundRight.Stop();
  // Loading switches an unplugged belt off silently: it must not click at every visit.
  if (!silent) TurnOffSound.Play();
  StopAnimators();
  for (const Ref<EffectObject>& button : stopButtons) {
    if (button) button->Tappable.TurnOn(true);
  }
  SwitchAllInstant(0);
}

void ConveyorBelt::TogglePower(bool powerOn, bool silent) {
  hasPower = powerOn;
  if (!powerOn) {
    // The speed is dropped but motion stays: a belt unplugged at fast forward starts again at slow
    // forward once plugged in.
    currentSpeed = SpeedEnum::None;
    StoppedMoving(silent);
    return;
  }
  if (!moving) return;
  if (currentSpeed == SpeedEnum::None) currentSpeed = SpeedEnum::Slow;
  StartedMoving();
}

void ConveyorBelt::ManagedUpdate() {
  ComponentContainer::ManagedUpdate();
  if (!hasPower) {
    StopAnimators();
    return;
  }
  // Stop returns early when the buttons have already cleared speed and motion, and StoppedMoving
  // does its work only in the first such frame.
  if (motion == MotionEnum::None) {
    Stop(false, false);
    StoppedMoving(false);
    return;
  }
  if (!moving && currentSpeed == SpeedEnum::None) {
    currentSpeed = SpeedEnum::Slow;
    for (const Ref<AnimationSwitcher>& switcher : RunningSwitchers()) {
      if (switcher) switcher->SwitchInstant(1);
    }
    StartedMoving();
  }
  // From the end, so that the removals on the way are safe.
  for (int i = objectsMovingSection.Count() - 1; i >= 0; --i) {
    if (!objectsMovingSection[i].CC) {
      objectsMovingSection.RemoveAt(i);
      continue;
    }
    Carry(objectsMovingSection[i]);
  }
}

// Height of the ground box's bottom relative to the object's origin. Carry subtracts it from the
// section's line so that the bottom rides there: with the bottom 0.5 below the origin and the line
// at y = 2, the origin goes to 2.5. Without a ground box the origin itself follows the line.
float ConveyorBelt::BottomOffset(const Ref<ComponentContainer>& thing) {
  const Ref<PlaysetObject> po = thing.As<PlaysetObject>();
  if (!po || !po->GroundBox()) return 0;
  // Measured in the thing's own space, also when its ground box lies on a part of it.
  return po->GroundBox()->GetBottomLeftWorldPoint().y - po->GetObject()->Position().y;
}

void ConveyorBelt::Carry(MovingObject& obj) {
  if (sections.empty()) return;
  obj.CurrentSectionIndex = std::clamp(obj.CurrentSectionIndex, 0, sections.Count() - 1);
  const Section& section = sections[obj.CurrentSectionIndex];
  if (!section.Start || !section.End) return;
  const Ref<GameObject> object = obj.CC->GetObject();
  const float b = BottomOffset(obj.CC);
  const Vector2 s(section.Start->Position().x, section.Start->Position().y - b);
  const Vector2 e(section.End->Position().x, section.End->Position().y - b);
  const bool forward = motion == MotionEnum::Forward;
  const Vector2 target = forward ? e : s;
  const DirectionEnum axis = forward ? section.ForwardDirection : section.ReverseDirection;
  // The direction is the section's own, not from the thing to the target, so one lying off the
  // line moves alongside it.
  const Vector2 u = (forward ? e - s : s - e).Normalized();

  Vector2 p = object->Position().XY();
  // Faster belts take longer steps, so the tolerance grows with speed: 0.1 at slow, 0.3 at fast.
  // Heading right to x = 5 at fast, a thing has arrived from 4.7 on.
  const float d = static_cast<float>(static_cast<int>(currentSpeed)) * kArrivalTolerancePerSpeed;
  bool arrived = false;
  // Only the section's main axis counts, and being past the target counts as arriving, so an
  // overshoot is caught as well. With None nothing arrives.
  switch (axis) {
    case DirectionEnum::Right: arrived = p.x >= target.x - d; break;
    case DirectionEnum::Up: arrived = p.y >= target.y - d; break;
    case DirectionEnum::Left: arrived = p.x <= target.x + d; break;
    case DirectionEnum::Down: arrived = p.y <= target.y + d; break;
    case DirectionEnum::None: break;
  }
  if (arrived) {
    ObjectReachedDestination(obj);
    // A thing sent back to the loop's start steps on from there, not from where it arrived.
    p = object->Position().XY();
  }
  const Vector2 step = u * (Velocity(currentSpeed) * Time::Delta());
  const Vector2 next = step.Length() > (target - p).Length() ? target : p + step;
  object->SetPosition(object->Position().WithX(next.x).WithY(next.y));
}

// Moves a thing on to the next section in the running direction. Past either end the index wraps
// round: of three sections, forward goes from 2 to 0 and jumps to loopStartTransform, backward
// goes from 0 to 2 and jumps to loopEndTransform. The offset is subtracted again so that the
// thing's bottom lands at the marker's height. Needs at least one section, which Carry has made
// sure of.
void ConveyorBelt::ObjectReachedDestination(MovingObject& obj) {
  const Ref<GameObject> object = obj.CC->GetObject();
  const float b = BottomOffset(obj.CC);
  if (motion == MotionEnum::Forward) {
    obj.CurrentSectionIndex = (obj.CurrentSectionIndex + 1) % sections.Count();
    if (obj.CurrentSectionIndex == 0 && loopStartTransform) {
      object->SetPosition(
          object->Position().WithX(loopStartTransform->Position().x).WithY(loopStartTransform->Position().y - b));
    }
  } else {
    obj.CurrentSectionIndex -= 1;
    if (obj.CurrentSectionIndex < 0) {
      obj.CurrentSectionIndex = sections.Count() - 1;
      if (loopEndTransform) {
        object->SetPosition(
            object->Position().WithX(loopEndTransform->Position().x).WithY(loopEndTransform->Position().y - b));
      }
    }
  }
  const Ref<WorldSurface>& surface = sections[obj.CurrentSectionIndex].SectionSurface;
  if (!surface) return;
  obj.CC->DepthSorting.AttachToParentDepthSorter(surface->GetObject(), false, -1);
  for (const Ref<ComponentContainer>& riding : surface->DepthSorting.GetComponentContainersInChildren()) {
    if (riding) riding->DepthSorting.Sort();
  }
}

// Things joining and leaving

void ConveyorBelt::OnAttachPost(Ref<ComponentContainer> attacher) {
  const Ref<PlaysetObject> po = attacher.As<PlaysetObject>();
  if (!po) return;
  // With PostBounce empty, carrying starts at once; otherwise it waits in PostBounce, so that the
  // belt does not drag a thing that is still bouncing.
  if (po->PostBounce.IsEmpty()) {
    StartMovingPostBounce(po);
  } else {
    po->PostBounce.Set(this, &ConveyorBelt::StartMovingPostBounce);
  }
}

// Looks at the direct parent only, so a thing resting on another thing gives -1 and is not carried
// on its own.
int ConveyorBelt::FindSection(const Ref<ComponentContainer>& thing) const {
  const Ref<GameObject> parent = thing->GetObject()->Parent();
  for (int i = 0; i < sections.Count(); ++i) {
    if (sections[i].SectionSurface && parent == sections[i].SectionSurface->GetObject()) return i;
  }
  return -1;
}

void ConveyorBelt::StartMovingPostBounce(Ref<PlaysetObject> po) {
  if (!po) return;
  // A second entry would move the thing twice per frame.
  const bool tracked = std::ranges::any_of(objectsMovingSection, [&](const MovingObject& obj) { return obj.CC == po; });
  if (tracked) return;
  const int section = FindSection(po);
  // By the end of a bounce the thing may have left the belt; it then has no section and is not
  // taken up.
  if (section < 0) return;
  objectsMovingSection.Add({.CC = po, .CurrentSectionIndex = section});
  po->PostBounce.Clear();
}

void ConveyorBelt::OnDetachPost(Ref<ComponentContainer> detacher) {
  for (int i = objectsMovingSection.Count() - 1; i >= 0; --i) {
    if (objectsMovingSection[i].CC == detacher) {
      // StartMovingPostBounce allows one entry per thing, so the search can end at the first
      // match.
      objectsMovingSection.RemoveAt(i);
      return;
    }
  }
}

// The power socket

void RobotCafePowerController::Start() {
  Hook::Start();
  // Any child under the hook counts as the plug. The silent call below brings the belt to the
  // state found at the start without a switch-off click.
  const bool powered = GetObject()->ChildCount() > 0;
  if (conveyorBelt) conveyorBelt->TogglePower(powered, true);
  ShowOffScreens(!powered);
}

void RobotCafePowerController::ShowOffScreens(bool shown) {
  for (const Ref<GameObject>& screen : offStateScreens) {
    if (!screen) continue;
    for (const Ref<Renderer>& renderer : screen->GetComponents<Renderer>()) renderer->SetEnabled(shown);
  }
}

void RobotCafePowerController::HangObject(Ref<ComponentContainer> newObject) {
  Hook::HangObject(newObject);
  // Loading hangs the saved plug again; that switches nothing.
  if (Time::SinceSceneLoad() <= 0.1f) return;
  if (conveyorBelt) conveyorBelt->TogglePower(true, false);
  turnOffSound.Stop();
  turnOnSound.Play();
  ShowOffScreens(false);
  for (const RadioToggle& radio : radiosToToggle) {
    if (radio.Radio) radio.Radio->StepTappable.OnTap(radio.DefaultIndex);
  }
}

void RobotCafePowerController::UnhangObject(Ref<ComponentContainer> obj) {
  Hook::UnhangObject(obj);
  if (conveyorBelt) conveyorBelt->TogglePower(false, false);
  turnOnSound.Stop();
  turnOffSound.Play();
  ShowOffScreens(true);
  for (const RadioToggle& radio : radiosToToggle) {
    // OnTap receives the distance from the current frame to RADIO_CHANNEL_OFF, or 0 once the radio
    // is there or beyond it.
    if (radio.Radio)
      radio.Radio->StepTappable.OnTap(std::max(0, RADIO_CHANNEL_OFF - radio.Radio->StepTappable.CurrentFrame));
  }
}

REGISTER_STRUCT(RobotCafePowerController::RadioToggle, Radio, DefaultIndex);
REGISTER_COMPONENT(RobotCafePowerController, Hook, conveyorBelt, turnOnSound, turnOffSound, radiosToToggle,
                   offStateScreens);
REGISTER_SWITCHES(RobotCafePowerController, radiosToToggle);

// The x-ray belt

REGISTER_COMPONENT(XRayConveyorBelt, MoveToDestinationAnimator, WarningLightBlinkRate, WarningLightOverlay);
REGISTER_STATE(XRayConveyorBelt, WarningLightSwitchedAt, IsXRayScannerActive);

void XRayConveyorBelt::OnObjectsInsideTriggerAreaChanged(int numOfObjects) { IsXRayScannerActive = numOfObjects > 0; }

void XRayConveyorBelt::ManagedUpdate() {
  MoveToDestinationAnimator::ManagedUpdate();
  if (!WarningLightOverlay) return;
  if (!IsXRayScannerActive) {
    WarningLightOverlay->SetActive(false);
    return;
  }
  // With a rate of 0.5 the overlay changes about every half second, so a full blink takes one
  // second. The time of the last change is kept while the scanner is idle, so after a long pause
  // the light comes on at once.
  if (Time::Now() - WarningLightSwitchedAt > WarningLightBlinkRate) {
    WarningLightSwitchedAt = Time::Now();
    WarningLightOverlay->SetActive(!WarningLightOverlay->ActiveSelf());
  }
}

}  // namespace kivo
