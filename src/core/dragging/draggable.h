#pragma once

#include "core/objects/kivo_component.h"
#include "interactions/motion/auto_scrolling.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class MeshAnimator;
class OnTouchAnimationExtender;
class ParticleSystem;
class PlaysetObject;
class WorldSurface;
struct VTouch;

/// Makes its owner follow a finger, or glide to a place. The owner passes its touches on.
class Draggable : public KivoComponent {
 public:
  /// Its per-frame hooks do nothing while it is off.
  static constexpr bool kIdleWhileOff = true;
  using HorizontalDirection = kivo::HorizontalDirection;
  using MirrorDirection = kivo::MirrorDirection;
  enum class Axis { X, Y };

  struct SerializableDraggable {
    float originalPositionX = 0;
    float originalPositionY = 0;

    /// The place where the thing stands in the bake; play changes nothing, so that the record keeps where the thing
    /// first stood.
    DECLARE_KEPT_RECORD_IN(SerializableDraggable, Draggable, ComponentContainer);
  };

  /// The finger's speed, in pixels a second at 150 dpi, beyond which the direction changes.
  static constexpr float MIRROR_DRAG_TOLERANCE = 475;
  static inline List<Ref<Draggable>> CurrentlyDraggedObjects;

  // First, beside the flag `Enabled`: the update of every item reads them.
  bool LerpToTarget = false;

 private:
  bool isDragging = false;

 public:
  Vector2 LerpTarget;
  float LerpSpeed = 3;
  float LerpThreshold = 0.05f;
  List<Ref<GameObject>> Followers;
  float FollowerXOffset = 0;
  bool LockedX = false;
  bool LockedY = false;
  /// Moves only the followers.
  bool LockOnlyBase = false;
  bool LocalSpace = false;
  Ref<GameObject> BaseLocalPositionOnThis;
  /// How far it may go from its original position; a pair of zeros means any distance.
  float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
  /// Jumps to the finger plus DragOffset, instead of staying where it was grabbed.
  bool CenterTouch = true;
  Vector2 DragOffset{0, 1};
  Ref<ParticleSystem> WhileHoldingParticles;
  bool ClearParticlesOnDrop = false;
  /// Frame 1 while touched, frame 0 after.
  Ref<MeshAnimator> OnTouchAnimator;
  bool AutoScrollingEnabled = true;
  MirrorDirection MirrorInDragDirection = MirrorDirection::Nope;
  Ref<WorldSurface> PassDragEventsToSurface;

  HorizontalDirection horizontalDirection = HorizontalDirection::None;
  Vector2 StartPosition;
  Vector2 originalPosition;
  Event<Vector3> OnMovedToPos;
  /// With the old position minus the new one.
  Event<Vector3> OnMovedDelta;
  Event<HorizontalDirection> OnChangedHorizontalDirection;

  void Awake(const Ref<ComponentContainer>& container) override;
  /// A container that drives its parts starts it only where it is enabled.
  void OnOwnerStart() override;
  /// Moves it in every frame of a drag or a glide.
  void OnOwnerUpdate() override;
  void OnOwnerDestroy() override { autoScroll.UnsetIfController(); }

  /// In screen pixels.
  void SetTouchPoint(Vector3 screenPoint);
  void SetOnTouchTransformPos() { onTouchTransformPosition = MyTransform->Position(); }
  /// Where the finger and the thing are as the finger lands: the thing that keeps its grab keeps this offset.
  void Grab(const VTouch& touch);
  void TouchStart();
  void TryMove(const VTouch& touch);
  /// Follows the finger from now on, starting where it is.
  void Follow(const VTouch& touch) {
    isDragging = true;
    TryMove(touch);
  }
  /// Lets go of the finger: the drag ends.
  void Release();
  void SetDragging(bool flag) { isDragging = flag; }
  bool IsDragging() const { return isDragging; }

  void ForceMovePos(Vector2 position) { moveToPos = {position, MyTransform->Position().z}; }
  /// A target of (0, 0) means LerpTarget.
  void LerpTo(bool enabled, Vector2 target = {});
  /// A target of (0, 0) means that of the current glide.
  bool HasLerpedToTarget(Axis axis, Vector2 target = {}) const;
  /// Scrolls the scene when the target is near an edge of the screen, and returns the target as that shifts it.
  Vector3 AutoScroll(Vector3 target);

  /// The distance is squared.
  static bool TryGetClosestDraggableInfo(Vector2 point, float& distance, Vector2& direction);

 private:
  bool KeepsGrabOffset() const;
  void UpdateDirection(const VTouch& touch);
  void ShowTouchFrame(int frame);
  void MoveTo(Vector3 target);

  Vector3 moveToPos;
  Vector3 touchPoint;
  Vector3 onTouchTransformPosition;
  Vector2 curLerpTarget;
  bool manualDragDisabled = false;
  AutoScrolling autoScroll;
  Ref<PlaysetObject> owner;
  Ref<ComponentContainer> container_;
  Ref<OnTouchAnimationExtender> animationExtender;
};

}  // namespace kivo
