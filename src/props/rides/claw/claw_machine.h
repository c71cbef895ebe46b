#pragma once

#include "core/audio/audio_parameters.h"
#include "core/objects/component_container.h"
#include "engine/scene/routine.h"

namespace kivo {

class AudioParams;
class Container;
class Item;
class MeshAnimator;
class TouchInputParser;
struct VTouch;

/// The claw machine: the arrows drive the claw along its rail, the star sends it down to grab a prize and drop it
/// out of the chute.
class AmusementParkClawMachine : public ComponentContainer {
 public:
  enum class EState { Idle = 0, MoveLeft = 1, MoveRight = 2, Grab = 3 };

  /// Local units a second.
  static constexpr float CLAW_MAX_SPEED = 1.0f;

  Ref<TouchInputParser> buttonMoveLeft, buttonMoveRight, buttonGrab;
  /// Frame 0 up, frame 1 pressed; found on the buttons' own objects when not set.
  Ref<MeshAnimator> buttonMoveLeftAnimator, buttonMoveRightAnimator, buttonGrabAnimator;
  /// A grabbed prize hangs here; its world x is where the claw grabs and its world y where it touches a prize.
  Ref<ComponentContainer> grabbedItemContainer;
  Ref<Container> itemsBasket;
  Ref<GameObject> clawArm, clawWrist, clawFront, clawBack;
  float clawHorizontalMovementSpan = 3;
  float clawLowestYPos = 0;
  float clawArmDispenseXPos = -1;
  float clawFrontOpenRotation = 30;
  float clawBackOpenRotation = -30;
  AudioParameters loopSfx;
  AudioParameters clawRotateLeft, grabSfx, dropSfx;

  void HandleHoldMoveButton(EState leftOrRight);
  void HandleReleaseMoveButton(const VTouch& touch, bool insideTouchArea);
  void PressGrabButton(const VTouch& touch, bool insideTouchArea);
  void FinalizeGrab();
  bool IsItemStillInsideClaw(const Ref<Item>& item) const;
  bool IsItemBelowClaw(const Ref<Item>& item) const;
  Ref<Item> FindClosestItemBelowClaw() const;
  void SetClawSpacing(float spacing);
  static float Elastic(float x);
  static float CoElastic(float x);

  EState State() const { return state; }
  float ClawSpeed() const { return clawSpeed; }

 protected:
  void OnValidate() override;
  void Start() override;
  void Update() override;

 private:
  Routine GrabSequence();
  Routine DropSequence(Ref<Item> prize);
  void EnsureLoop();
  void SetLoopVolume(float volume);
  void PlayOnce(const AudioParameters& sound);
  void SetArmY(float y);
  void SetArmX(float x);
  void SetArmAngle(float degrees);
  void SetWristAngle(float degrees);

  EState state = EState::Idle;
  bool clawPhysicsEnabled = true;
  float clawSpeed = 0;
  float clawWristAngularSpeed = 0;
  float clawMinX = 0, clawMaxX = 0;
  float clawHighestYPos = 0;
  Routine sequence;
  bool sequenceRunning = false;
  Ref<AudioParams> loopAudioParams;
};

}  // namespace kivo
