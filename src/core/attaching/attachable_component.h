#pragma once

#include "core/audio/play_random_clip.h"
#include "core/dragging/draggable.h"
#include "core/items/item_animator.h"
#include "core/objects/kivo_component.h"

namespace kivo {

class Character;
class Collider;
class CollisionArea;
class Container;
class Hand;
class Magnet;
class MeshAnimator;
class ParticleSystem;
class PlaysetObject;
struct CollisionHit;

/// A container that a falling object's cast found, and where.
struct HitContainer {
  Ref<kivo::Container> Container;
  Ref<Collider> Collider;
  Vector2 Point;
  bool GoingUp = false;

  /// Sorted by it, the highest hit of a downward cast comes first, and the lowest of an upward one.
  int CompareTo(const HitContainer& other) const;
  bool operator<(const HitContainer& other) const;
};

/// Decides where a released item or character goes (a hand, a head, a hook, a bowl...) and says how it sits there.
class AttachableComponent : public KivoComponent {
 public:
  enum class ThingsToShow { Nothing, Hair, Ears, Both };
  using ContainedEvent = Event<Ref<ComponentContainer>>;

  // First, beside the flag `Enabled`: the late update of every item reads them.
  bool AttachToFace = false;
  bool shouldCenterOnMouth = false;

  Ref<PlaysetObject> owner;
  Ref<CollisionArea> AttachDetectionArea;
  Ref<ParticleSystem> OnAttachedParticles;
  bool OnlyPlayInHand = false;
  bool TurnOffParticlesWhenRemoved = false;
  PlayRandomClip InHandSound;
  bool CanBeTurnedOffByMusicSetting = false;
  Ref<GameObject> ToggleObject;
  bool ToggleObjectTrue = true;

  bool AttachToHand = false;
  bool OnlyWhenStacked = false;
  bool ResetMirroringWhenHeld = false;
  float HeldRotationRightHand = 0;
  float HeldRotationLeftHand = 0;
  /// Character floor flags of the ages that may hold it.
  int CharactersAllowedToHoldFlags = -1;
  bool UseBabyRotation = false;
  float BabyHeldRotationRightHand = 0;
  float BabyHeldRotationLeftHand = 0;
  bool MoveHoldTransformToKeepItemGrounded = false;
  Ref<GameObject> HoldingPivotTransform;
  bool UseBabyTransform = false;
  Ref<GameObject> BabyHoldingPivotTransform;
  ItemAnimator::StateEnum HeldState = ItemAnimator::StateEnum::Held;
  bool MoveToHandInDragDirection = false;
  bool ForceLimbMovementFrozen = false;

  bool AttachToHead = false;
  float HatRotation = 0;
  Ref<GameObject> HatPivotTransform;
  Ref<MeshAnimator> HatAnimator;
  bool ShouldHatShowHairAndEars = true;

  float MaskRotation = 0;
  Ref<GameObject> MaskPivotTransform;
  Ref<GameObject> MaskHideTransform;
  Ref<GameObject> MaskShowTransform;
  ThingsToShow ShowWhenMaskIsOn = ThingsToShow::Both;

  bool AttachToSaddleSpot = false;
  Ref<GameObject> SaddleTransform;
  Ref<GameObject> StrapTransform;
  Ref<MeshAnimator> StrapAnimator;

  bool Hangable = false;
  float HangRotation = 0;
  Ref<GameObject> HangTransform;

  bool Magnetic = false;
  float MagnetRotation = 0;
  bool DetachPreviouslyAttached = false;
  Ref<GameObject> MagnetTransform;
  Ref<MeshAnimator> MagnetAnimator;

  bool AttachToContainer = false;
  float ContainedRotationAngle = 0;
  float StackedRotationAngle = 0;

  bool AttachToTv = false;
  std::string VideoFileName;

  ContainedEvent OnAttachToContainer;
  ContainedEvent OnDetachFromContainer;

  void Awake(const Ref<ComponentContainer>& container) override;
  void OnOwnerStart() override;
  void OnOwnerValidate() override;

  /// The drop decision. True when the object was attached or thrown away.
  bool Attach();
  /// Sends a falling object into a container that its cast found; true when it did.
  bool FindSpecialSurfaces(const List<CollisionHit>& hits, bool going_up);

  bool HasAllowingTagSet(Ref<ComponentContainer> target) const;
  bool CanAttachToHand() const;
  bool CanBeHeldByCharacter(Ref<Character> character) const;
  bool IsBlockedByScene(Ref<Container> container, Ref<CollisionArea> groundCollisionBox) const;
  /// True means refused. A full container shakes its contents when asked.
  bool FailedContainerTest(Ref<Container> container) const;
  bool CanPutInContainer(Ref<CollisionArea> area, Ref<Container> container) const;
  bool IsContainerSurfaceBigEnough(Ref<Container> container) const;
  static bool ComponentContainerIsAttachableType(Ref<ComponentContainer> container);

  void OnAttachTo(Ref<ComponentContainer> new_parent);
  void OnDetachedFrom(Ref<ComponentContainer> old_parent);
  void OnHandOwnerChangeDragDirection(Draggable::HorizontalDirection direction);
  /// Shows the item's look for `state`, a frame later unless the item is fully loaded.
  void SafeAnimate(ItemAnimator::StateEnum state);
  void Magnimate(int frame);
  void Hatimate(int frame);
  void Saddlemate(int frame);
  /// Centres on a mouth that holds it.
  void TryCenterOnMouth();
  void OnOwnerLateUpdate() override;
  /// Makes nearby arms reach for the dragged object.
  void OnOwnerMove() override;
  void OnOwnerRelease() override;
  void StopArmHovering(Ref<Hand> hand, bool forceStop);

  /// The point and the angle by which this hand holds the object.
  Ref<GameObject> HoldingPivotFor(const Hand& hand) const;
  float HeldRotationFor(const Hand& hand) const;

 private:
  class TargetSearch;

  bool AttachUnder(Ref<ComponentContainer> target);
  /// A stack spot with content, or a surface with things on it, that hanging would tip over.
  bool CarriesSomethingThatWouldFall() const;
  bool MagnetTakes(const Magnet& magnet) const;
  bool ReachesHand(const Ref<Hand>& hand) const;
  void FlyToWrappingSpot(Ref<ComponentContainer> target);
  bool ThrowIntoTrash();
  bool IsBlocked(const Component& target) const;
  void TurnAsIfIn(const Container& container) const;
  void KeepHeldItemGrounded(Ref<Hand> hand);
  void PlayAttachParticles(bool in_hand);
  Routine SafeAnimateNextFrame(ItemAnimator::StateEnum state);
  void SafeAnimateInternal(ItemAnimator::StateEnum state);

  /// The holder's turns while a hand holds this, also when it is disabled meanwhile.
  Subscriptions holderTurns_;
};

}  // namespace kivo
