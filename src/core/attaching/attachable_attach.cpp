/*
 * Decides where a released object goes. Attach collects at most one candidate for each kind of
 * target that the object's settings permit, and TargetSearch picks the winner. The object is then
 * attached under it or flown to a wrapping spot; without a winner the bins are tried.
 * FindSpecialSurfaces is a separate path for an object whose cast hit containers: it tries them in
 * order of height and moves the object to the first that passes. Neither path does anything for an
 * object in water.
 */
#include "characters/character/character.h"
#include "characters/spots/hat_spot.h"
#include "characters/spots/mask_spot.h"
#include "characters/spots/saddle_spot.h"
#include "core/attaching/attachable_component.h"
#include "core/attaching/hand.h"
#include "core/attaching/hook.h"
#include "core/attaching/magnet.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/trash/trash.h"
#include "engine/physics/collider.h"
#include "online/wrapping/wrapping_spot.h"
#include "props/machines/appliances/disc_spot.h"
#include "props/machines/appliances/paper_shredder.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/toggleable_item_surface.h"

namespace kivo {

namespace {

constexpr float kWrapFlyTime = 0.25f;
constexpr float kWrapFlyHeight = 1.5f;

// A missing area on either side counts as no contact.
bool Touches(const Ref<CollisionArea>& a, const Ref<CollisionArea>& b) { return a && b && a->Touches(b); }

/// As a place opens, what lies on a counter lands there again: a container held in a hand in front of it, such as a
/// tray that a resident holds up against the counter, takes nothing that it did not hold already.
bool HeldUpAgainst(const PlaysetObject& thing, const Container& container) {
  // The parent test spares a thing that is already a direct child of the container, so it can
  // settle there again.
  return thing.IsSettlingOnStart() && container.GetComponentInParent<Hand>(Inactive::Include) &&
         thing.GetObject()->Parent() != container.GetObject();
}

bool HeldBySleepingHand(const Ref<PlaysetObject>& object) {
  return object && object->HeldBy && object->HeldBy->Sleeping;
}

/// Under something that lies in water and sinks: out of reach.
bool IsUnderSinkingObject(const Component& target) {
  // One thing above that is in water and does not float is enough; floating ones do not matter.
  for (const Ref<PlaysetObject>& above : target.GetComponentsInParent<PlaysetObject>(Inactive::Include)) {
    if (above->IsInWater() && !above->ShouldIFloat()) return true;
  }
  return false;
}

bool HasNoChild(const Component& target) { return target.GetObject()->ChildCount() == 0; }

}  // namespace

/// The front-most target of each kind that takes the object, in the order of the kinds.
class AttachableComponent::TargetSearch {
 public:
  explicit TargetSearch(const AttachableComponent& self) : self_(self) {}

  template <class T, class Test>
  void Kind(const List<Ref<T>>& registry, Test takes) {
    // Lower z means nearer the front. The search starts at infinity, so the first target that
    // passes is taken whatever its depth.
    Ref<ComponentContainer> best;
    float best_z = kInfinity;
    const Ref<GameObject> dropped = self_.owner->GetObject();
    // The loop runs over a copy, so a test that changes the registry cannot upset it.
    for (const Ref<T>& target : List<Ref<T>>(registry)) {
      // Whatever the object carries cannot take it: it would become its own descendant.
      if (!target || target->GetObject()->IsAtOrBelow(dropped)) continue;
      if (!takes(target)) continue;
      // On equal depth the later entry replaces the earlier one: with z values 2, 1 and 1, the
      // third target is kept.
      if (const float z = target->Position().z; z <= best_z) best = target, best_z = z;
    }
    if (best) candidates_.Add(best);
  }

  /// The front-most of the kinds' candidates; the later kind on a tie.
  Ref<ComponentContainer> Winner() {
    // This runs after each kind has named its one candidate, so a kind whose front-most target is
    // under a sinking object drops out altogether.
    candidates_.RemoveIf([](const Ref<ComponentContainer>& c) { return IsUnderSinkingObject(*c); });
    if (candidates_.empty()) return nullptr;
    return ComponentContainer::GetComponentContainerWithLowestZ(candidates_);
  }

 private:
  const AttachableComponent& self_;
  List<Ref<ComponentContainer>> candidates_;
};

bool AttachableComponent::Attach() {
  if (!owner || owner->IsInWater()) return false;
  const Ref<Item> item = owner.As<Item>();
  // A trashable item's own attach goes first, and its success ends the drop before any target
  // below is weighed.
  if (item && item->Trashable.Enabled && item->Trashable.Attach()) return true;

  const Ref<CollisionArea>& area = AttachDetectionArea;
  const Ref<Character> as_character = owner.As<Character>();
  TargetSearch search(*this);

  if (AttachToFace) {
    search.Kind(MaskSpot::AllMaskSpots, [&](const Ref<MaskSpot>& spot) {
      // Besides contact, a clear view of the scene and fitting tags, the spot's owner must not be
      // in the grip of a sleeping hand.
      return Touches(spot->MaskArea, area) && !IsBlocked(*spot) && HasAllowingTagSet(spot) &&
             !HeldBySleepingHand(spot->Owner);
    });
  }
  if (AttachToSaddleSpot) {
    search.Kind(SaddleSpot::AllSaddleSpots,
                [&](const Ref<SaddleSpot>& spot) { return Touches(spot->SaddleArea, area) && !IsBlocked(*spot); });
  }
  if (CanAttachToHand()) {
    search.Kind(Hand::AllHands, [&](const Ref<Hand>& hand) {
      if (!Touches(hand->HandArea, area) || hand->Sleeping || !hand->IsVacant() || IsBlocked(*hand)) return false;
      // Keeps a character out of a hand of its own, wherever that hand hangs in the scene.
      if (hand->Owner == owner) return false;
      // The age test applies to characters alone; a hand whose owner is something else skips it.
      if (const Ref<Character> holder = hand->Owner.As<Character>(); holder && !CanBeHeldByCharacter(holder)) {
        return false;
      }
      // A baby goes into a character's hand that is not a baby's. Any other object has passed by
      // now.
      return !(as_character && as_character->IsBaby()) || (hand->IsCharactersHand && !hand->IsBabysHand);
    });
  }
  if (AttachToHead) {
    search.Kind(HatSpot::AllHatSpots, [&](const Ref<HatSpot>& spot) {
      // A spot with a child is full, whatever the child is. A further hat can still land in a
      // container of the first one, where IsContainerSurfaceBigEnough lets hats go onto hats.
      return Touches(spot->HatArea, area) && !spot->IsOwnerAsleep() && HasNoChild(*spot) && !IsBlocked(*spot) &&
             !HeldBySleepingHand(spot->Owner);
    });
  }
  if (Hangable && !CarriesSomethingThatWouldFall()) {
    // Chooses which of the hook's two permissions counts at the end: the one for clothes or the
    // one for everything else.
    const bool garment = item && item->ClothingComponent.Enabled;
    search.Kind(Hook::AllHooks, [&](const Ref<Hook>& hook) {
      // A hook without an area of its own is treated as a point that must lie inside the object's
      // area.
      const bool reaches = hook->HookArea ? Touches(hook->HookArea, area) : area && area->Contains(hook->Position());
      if (!reaches || !HasNoChild(*hook)) return false;
      if (!hook->IgnoreBlockerAreas && IsBlocked(*hook)) return false;
      if (const Ref<PlaysetObject> above = hook->GetComponentInParent<PlaysetObject>(Inactive::Include);
          above && above->IsInWater()) {
        return false;
      }
      return (garment ? hook->canHangClothes : hook->canHangMisc) && HasAllowingTagSet(hook);
    });
  }
  if (AttachToContainer) {
    search.Kind(Container::AllContainers, [&](const Ref<Container>& container) {
      // The refusal test comes last because a full container shakes its contents when asked; one
      // that is out of reach or blocked is not disturbed.
      return Touches(container->ContainerArea, area) && !IsBlockedByScene(container, owner->GroundBox()) &&
             !FailedContainerTest(container);
    });
  }
  if (Magnetic) {
    search.Kind(Magnet::AllMagnets, [&](const Ref<Magnet>& magnet) {
      return Touches(magnet->MagnetArea, area) && MagnetTakes(*magnet) && HasAllowingTagSet(magnet);
    });
  }
  if (AttachToTv) {
    search.Kind(DiscSpot::AllDiscSpots, [&](const Ref<DiscSpot>& spot) { return Touches(spot->DiscArea, area); });
  }
  if (item && item->Wrappable && item->HasOnlyWrappableChildren()) {
    search.Kind(WrappingSpot::AllWrappingSpots, [&](const Ref<WrappingSpot>& spot) {
      return Touches(spot->WrappingArea, area) && spot->IsAllowedToAttach(owner);
    });
  }

  const Ref<ComponentContainer> winner = search.Winner();
  // The bins here are a last resort, tried when no kind of target has produced a usable candidate.
  if (!winner) return ThrowIntoTrash();
  if (winner.Is<WrappingSpot>()) {
    // The result is true as soon as the flight is started, not when the object lands.
    FlyToWrappingSpot(winner);
    return true;
  }
  return AttachUnder(winner);
}

bool AttachableComponent::CarriesSomethingThatWouldFall() const {
  // One container is looked at here, but every toggleable surface below the object is checked.
  const Ref<Container> stack = owner->GetComponentInChildren<Container>();
  if (stack && stack->HasContent) return true;
  for (const Ref<ToggleableItemSurface>& surface : owner->GetComponentsInChildren<ToggleableItemSurface>()) {
    if (!surface->GetAttachedThings().empty()) return true;
  }
  return false;
}

bool AttachableComponent::MagnetTakes(const Magnet& magnet) const {
  // A vacant magnet takes anything. An occupied one gives way to an object that pushes off what
  // was there, provided exactly one child sits on the spot and is not falling; with 0 or 2
  // children the answer is no.
  if (magnet.IsVacant()) return true;
  if (!DetachPreviouslyAttached) return false;
  const Ref<GameObject> spot = magnet.GetObject();
  if (spot->ChildCount() >= 2) {
    Log::Warning(
        "this part of the attach-code was made for tractor tools and might break with more than 1 child. Please fix "
        "me.");
    return false;
  }
  if (spot->ChildCount() == 0) return false;
  const Ref<ComponentContainer> held = spot->Child(0)->GetComponent<ComponentContainer>();
  return !held || !held->Falling;
}

void AttachableComponent::FlyToWrappingSpot(Ref<ComponentContainer> target) {
  const Ref<WrappingSpot> spot = target.As<WrappingSpot>();
  const Ref<GameObject> object = owner->GetObject();
  // The goal is the centre of the surface collider, else of the spot's own collider, else the
  // spot's position.
  Ref<Collider> collider = spot->SurfaceCollider.GetCollider2D();
  if (!collider) collider = spot->GetComponent<Collider>();
  const Vector3 centre = collider ? collider->WorldBounds().center : spot->Position();
  // The lift puts the bottom of the ground box on the goal instead of the object's origin. With
  // the origin at y 5 and the bottom at y 3 it is 2, so the origin ends 2 above the centre.
  const float lift = owner->GroundBox() ? object->Position().y - owner->GroundBox()->GetBottomWorldPoint().y : 0;
  const Vector3 goal{centre.x, centre.y + lift, centre.z};
  const Ref<GameObject> parent = object->Parent();
  const Vector3 start = object->LocalPosition();
  // The start is in the parent's space, so the goal must be converted to it too. Without a parent,
  // local and world positions are the same.
  const Vector3 end = parent ? parent->InverseTransformPoint(goal) : goal;
  owner->StartCountedCoroutine(owner->ArcToGoal(spot, start, end, kWrapFlyTime, kWrapFlyHeight, true, true, 1));
  if (const Ref<Item> item = owner.As<Item>(); item && item->HasOnlyWrappableChildren()) spot->WrapAfterBounce(owner);
}

bool AttachableComponent::AttachUnder(Ref<ComponentContainer> target) {
  if (target.Is<Magnet>() && DetachPreviouslyAttached) {
    // The newcomer pushes off what the magnet held.
    for (const Ref<GameObject>& child : List<Ref<GameObject>>(target->GetObject()->Children())) {
      if (const Ref<ComponentContainer> held = child->GetComponent<ComponentContainer>()) {
        held->DepthSorting.DetachFromParentDepthSorter();
      }
    }
  }
  // A pram with a child in it is not put into another thing.
  if (owner.Is<Item>() && owner->GetComponentInChildren<Character>(Inactive::Include) &&
      target->GetComponentInParent<Item>(Inactive::Include)) {
    // Attach passes this refusal on as its own result, so the bins are not tried for such an item.
    return false;
  }
  owner->DepthSorting.AttachToParentDepthSorter(target->GetObject(), false, -1);
  return true;
}

bool AttachableComponent::ThrowIntoTrash() {
  const Ref<Item> item = owner.As<Item>();
  if (!item || !item->Trashable.Enabled || item->Trashable.ContainsUnthrowable()) return false;
  // Bins are found with the item's trash area, not with the area used for the other targets, and
  // it is the bin's position that must lie inside it.
  const Ref<CollisionArea>& detection = item->Trashable.trashDetectionArea;
  if (!detection) return false;
  const bool shreddable = item->Trashable.Edible || item->HasTag(Tag::Paper);
  List<Ref<Trash>> bins;
  for (const Ref<Trash>& trash : List<Ref<Trash>>(Trash::AllTrashSpots)) {
    if (!trash || !detection->Contains(trash->Position()) || IsBlocked(*trash)) continue;
    // A shredder takes edible things and things tagged as paper; other bins have no such limit.
    if (trash.Is<PaperShredder>() && !shreddable) continue;
    bins.Add(trash);
  }
  if (bins.empty()) return false;
  item->Trashable.ThrowAway(ComponentContainer::GetComponentContainerWithLowestZ(bins)->GetObject(), true);
  return true;
}

bool AttachableComponent::FindSpecialSurfaces(const List<CollisionHit>& hits, bool going_up) {
  if (!AttachToContainer || !owner || owner->IsInWater()) return false;
  List<HitContainer> found;
  for (const CollisionHit& hit : hits) {
    if (!hit.collisionCollider) continue;
    const Ref<Container> container = hit.collisionCollider->GetComponent<Container>();
    // Hits on colliders that carry no container are dropped here, as are containers under a
    // sinking object.
    if (!container || IsUnderSinkingObject(*container)) continue;
    found.Add({container, hit.collisionCollider, hit.collisionPoint, going_up});
  }
  // For a downward cast this puts the highest hit first, for an upward one the lowest.
  found.Sort();

  const Ref<GameObject> object = owner->GetObject();
  for (const HitContainer& hit : found) {
    if (!hit.Container || HeldUpAgainst(*owner, *hit.Container) || FailedContainerTest(hit.Container)) continue;
    const Vector3 angles = object->LocalEulerAngles();
    // The object is turned as it would sit in the container just long enough to measure its
    // bottom, then turned back. Measured at its present angle, a tilted object would give the
    // wrong height.
    TurnAsIfIn(*hit.Container);
    const float bottom = owner->GroundBox() ? owner->GroundBox()->GetBottomWorldPoint().y : object->Position().y;
    object->SetLocalEulerAngles(angles);
    // The gap counts in both directions. With the bottom at 3 and the hit at 1, a limit of 1.5
    // skips the container and a limit of 2 keeps it.
    if (Abs(bottom - hit.Point.y) > owner->MaxDropDistance) continue;
    if (IsBlockedByScene(hit.Container, owner->GroundBox())) continue;
    // The first container that passes ends the search, so hits further along are not tried.
    owner->MoveToCollider(hit.Point, &hit.Container->Surface);
    return true;
  }
  return false;
}

}  // namespace kivo
