#pragma once

#include "core/audio/play_random_clip.h"
#include "core/objects/kivo_component.h"
#include "engine/animation/animation_curve.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class EffectObject;
class TouchInputParser;

/// Slides the parts of a prop out and back: a drawer, a sliding door, a lift's gate.
class ObjectMover : public KivoComponent {
 public:
  struct EasingSettings {
    bool UseAnimCurveForward = false;
    AnimationCurve AnimCurveForward;
    bool UseAnimCurveBack = false;
    AnimationCurve AnimCurveBack;
  };

  struct ObjectToMove {
    Ref<GameObject> ObjectTransform;
    Vector2 MoveToLocalPosition;
    float MoveForthDelay = 0;
    float MoveBackDelay = 0;

    Vector2 OriginalLocalPosition;
    Vector2 CurrentTargetPosition;
    Vector2 CurrentOriginPosition;
    float Progress = 0;
    bool GoingBack = false;
  };

  /// Only the flag is kept: whoever drives the mover puts the parts in place.
  struct SerializableObjectMover {
    bool HasMoved = false;

    DECLARE_KEPT_RECORD(SerializableObjectMover, ObjectMover);
  };

  List<ObjectToMove> ObjectsToMove;
  /// Their movers' `HasMoved` follows this one's.
  List<Ref<EffectObject>> CoMovers;
  PlayRandomClip MoveAudio;
  PlayRandomClip MoveBackAudio;
  List<Ref<TouchInputParser>> TouchParsersToLock;
  float MoveTime = 1;
  bool UseMoveBackTime = false;
  float MoveBackTime = 1;
  float moveDelay = 0;
  float moveBackDelay = 0;
  EasingSettings Easing;
  bool toggleBobbing = false;

  bool HasMoved = false;
  bool IsMoving = false;
  /// Whether a tap of its owner's stateless switch moves it there or back; a puzzle that hears such taps itself turns
  /// it off.
  bool SwitchesOnTap = true;
  /// The first two are raised once for each part.
  Event<> OnMoveStart, OnMoveBackStart, OnMoveFinished, OnMoveBackFinished;

  void Awake(const Ref<ComponentContainer>& container) override;
  void OnOwnerEnable() override;
  void OnOwnerUpdate() override;

  void SwitchState();
  void OnTapStateOn(bool silently, bool /*remotely*/) { Move(false, silently); }
  void OnTapStateOff(bool silently, bool /*remotely*/) { MoveBack(false, silently); }
  void Move(bool keepLocked = false, bool silently = false) { MoveAll(false, keepLocked, silently); }
  void MoveBack(bool keepLocked = false, bool silently = false) { MoveAll(true, keepLocked, silently); }
  void ResetPositions();
  void LockAllTouchParsersInvolved(bool locked);
  bool AreTouchParsersLocked() const;

 private:
  void MoveAll(bool moveBack, bool keepLocked, bool silently);
  void StartMove(int part, bool keepLocked, bool moveBack, bool moveToTargetInstantly);
  void Advance(ObjectToMove& thing);
  void FinishMoving(int part);

  Ref<EffectObject> owner;
  /// Indices into `ObjectsToMove`.
  List<int> MovingStuff;
  float nextTimeAllowedToMove = 0;
  bool unlockTouchParsersAfterMove = true;
};

using SerializableObjectMover = ObjectMover::SerializableObjectMover;

}  // namespace kivo
