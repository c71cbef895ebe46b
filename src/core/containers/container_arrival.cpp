/*
 * Takes items into a container and lets them go again. For an arrival in play, AddContentPre notes
 * where it was, then AddContent works out its resting place, starts the flight and lists it as
 * content; PostArc follows on landing and sets off sounds, particles, cooking, dropping through or
 * fertilizing. A loading item skips the flight and with it the landing. Leaving goes through
 * RemoveContent and destruction through ForgetDestroyed, and both use Forget to free the room.
 */
#include "characters/pets/pet.h"
#include "core/attaching/hand.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/util/cs_transform.h"
#include "engine/base/enum_name.h"
#include "engine/physics/collider.h"
#include "props/machines/farming/crop_grower.h"
#include "scenes/world/zell_destroyer.h"

namespace kivo {

namespace {

constexpr float kArcTime = 0.25f;
/// Just in front of the container, for things that appear in it without flying.
constexpr float kInFrontOfContainer = 0.001f;
constexpr float kFertilizerPoofDepth = 5;
constexpr float kFertilizerPoofPitch = 0.85f;
constexpr float kFertilizerSparkleDelay = 0.5f;

}  // namespace

void Container::AddContentPre(Ref<ComponentContainer> arrival) {
  const Ref<Item> item = arrival.As<Item>();
  pendingContent.Add(item);
  if (!arrival || arrival->IsLoading()) return;
  // Kept in the container's own space as the start of the arc in FlyIn, so it still fits if the
  // container moves before then.
  contentSavePos = GetObject()->InverseTransformPoint(arrival->Position());
  if (!item) return;
  // The cut piece arrives here as well; it is not cut again while its own cutting is under way.
  static bool slicing = false;
  if (IsCookingContainer && item->Combine.Enabled && item->Combine.SliceInCookingContainer && !slicing) {
    slicing = true;
    // The guard is lowered by a destructor, so it is also lowered when an exception leaves
    // JustSliceIt.
    struct Done {
      ~Done() { slicing = false; }
    } const done;
    item->Combine.JustSliceIt();
  }
  if (IsStackSpot()) item->SurfaceRotation = item->Attachable.StackedRotationAngle;
}

void Container::AddContent(Ref<ComponentContainer> arrival) { AddContent(arrival.As<Item>(), 1.5f, 0.5f); }

void Container::AddContent(Ref<Item> item, float height_offset, float instant_sort_at_lerp_time) {
  if (!item) return;
  pendingContent.Remove(item);
  const bool fertilizer = TakesAsFertilizer(item);

  if (!item->IsLoading()) {
    // Subscribed before FlyIn, which ends the subscription again when there is no arc. The other
    // way round, the landing handler would stay behind.
    landings_.OnceFor(item.Get(), item->PostArc, this, &Container::PostArc);
    const Vector2 point = TurnToRest(item);
    FlyIn(item, point, height_offset, instant_sort_at_lerp_time);
  }
  if (IsHopper) ReturnToSpawner(item);
  // What falls through or is used up as fertilizer never becomes content, so it takes no room and
  // needs no watch on its destruction.
  if (!DropContentOnRecieve && !fertilizer) {
    content.AddOnce(item);
    if (!heldEnds_.Has(item.Get()))
      heldEnds_.For(item.Get(), item->OnDestroyDelegate, this, &Container::ForgetDestroyed);
  }
  // Asked after the item was added, so the one that takes the last place switches the collider
  // off. Forget switches it on again.
  if (!HasRoomForSomething()) SetColliderEnabled(false);
  HasContent = !content.empty();
  if (const Ref<PlaysetObject> owner = Owner.As<PlaysetObject>()) owner->RotationLockedValue = owner->SurfaceRotation;
  if (!myEnabled) {
    // Something put into a closed suitcase disappears into it.
    if (const Ref<Item> owner = Owner.As<Item>();
        owner && owner->Tappable.Enabled && owner->Tappable.State == TappableObject::StateEnum::Off) {
      StartRoutine(HideNextFrame(item));
    }
  }
  // A loading item gets no PostArc, so its cooking has to start from here.
  if (item->IsLoading() && IsCookingContainer && CookingOn) TurnOnCooking(true);
}

/// Steps of an arrival in play: the item turns to how it lies in here, and its own containers open.
Vector2 Container::TurnToRest(Ref<Item> item) {
  // The pose is tried out and undone within this call: carrier and item are turned to their
  // resting angles, the position is calculated from that, and both go back. Only then does the
  // gradual turn begin, so no frame shows the trial pose.
  const Ref<GameObject> object = item->GetObject();
  const Ref<GameObject> owner_object = Owner ? Owner->GetObject() : nullptr;
  const Vector3 item_was = object->EulerAngles();
  const Vector3 owner_was = owner_object ? owner_object->EulerAngles() : Vector3();
  if (const Ref<PlaysetObject> owner = Owner.As<PlaysetObject>()) {
    CSTransform::SetWorldEulerAngleZ(owner_object, owner->OnGroundRotation);
  } else if (owner_object) {
    owner_object->SetRotation(Quaternion::Identity());
  }

  const bool turns = !item->RotationLocked();
  if (turns) {
    const AttachableComponent& attachable = item->Attachable;
    // Later settings win: first the world angle for stacking or containing, then a forced angle
    // relative to the parent, then the shelf angle for food in a cooking container.
    CSTransform::SetWorldEulerAngleZ(
        object, IsStackSpot() ? attachable.StackedRotationAngle : attachable.ContainedRotationAngle);
    using Force = SurfaceCollider::ForceRotationEnum;
    switch (Surface.ForceRotation) {
      case Force::None: break;
      case Force::ShelfRotation: CSTransform::SetLocalEulerAngleZ(object, item->OnShelfRotation); break;
      case Force::StackRotation: CSTransform::SetLocalEulerAngleZ(object, attachable.StackedRotationAngle); break;
      case Force::ContainerRotation: CSTransform::SetLocalEulerAngleZ(object, attachable.ContainedRotationAngle); break;
      default: Log::Error("{} hasn't been properly setup!", EnumName(Surface.ForceRotation)); break;
    }
    if (IsCookingContainer && item->Trashable.Edible) CSTransform::SetWorldEulerAngleZ(object, item->OnShelfRotation);
  }

  const Vector3 resting = object->EulerAngles();
  const Vector2 point = CalculateContainedPosition(item);
  if (const Ref<Pet> pet = item.As<Pet>()) pet->SitReact(GetObject());
  // Taken while the carrier is still in its resting pose, and relative to this container: an item
  // resting at 90 in a container that stands at 30 gives 60.
  const float angle = resting.z - GetObject()->EulerAngles().z;
  // The carrier first, so that the item ends exactly as it was.
  if (owner_object) owner_object->SetEulerAngles(owner_was);
  object->SetEulerAngles(item_was);

  if (turns) item->StartCountedCoroutine(item->LerpAngle(angle, item->RotateLerpTime));
  item->SetContainerEnabled(true);
  return point;
}

void Container::FlyIn(Ref<Item> item, Vector2 point, float height_offset, float instant_sort_at_lerp_time) {
  const bool bounces = !HasTag(Tag::NoBounceSurface);
  const bool sorts_at_once = HasTag(Tag::InstantSortOnAttachToThis);
  const Vector3 goal{point.x, point.y, 0};
  const Ref<GameObject> object = item->GetObject();
  if (HasTag(Tag::NoArcSurface)) {
    // No arc will end, so nothing waits for one.
    landings_.End(item.Get());
    // The goal carries z 0, so the depth is set after it: a container at z 2 puts the item at
    // 1.999.
    object->SetPosition(goal);
    CSTransform::SetZ(object, GetObject()->Position().z - kInFrontOfContainer);
    return;
  }
  const Ref<GameObject> parent = object->Parent();
  // The goal is in world space, but the arc ends in the space of the item's parent. Without a
  // parent the two are the same.
  const Vector3 end = parent ? parent->InverseTransformPoint(goal) : goal;
  // No bounce for what passes through or is used up on landing.
  const bool bounce = bounces && !DropContentOnRecieve && !TakesAsFertilizer(item);
  item->StartCountedCoroutine(item->ArcToGoal(this, contentSavePos, end, kArcTime, height_offset, bounce, true,
                                              sorts_at_once ? 0 : instant_sort_at_lerp_time));
}

// Gives a hopper's item to the spawner of the item above, inactive ones included. That spawner
// must be enabled and use instances. RemoveContent later takes the item off the spawner's instance
// list.
void Container::ReturnToSpawner(Ref<Item> item) {
  const Ref<Item> above = GetComponentInParent<Item>(Inactive::Include);
  if (!above || !above->SpawnerComponent.Enabled || !above->SpawnerComponent.UseInstances) {
    const Ref<GameObject> parent = GetObject()->Parent();
    Raise("{}/{} has IsHopper set to true, but is not parented to a correctly set up ObjectSpawner! Shame! ",
          parent ? parent->Name() : std::string(), Name());
  }
  above->SpawnerComponent.Restock(item, false);
}

void Container::PostArc(Ref<PlaysetObject> object) {
  const Ref<Item> item = object.As<Item>();
  const bool fertilizer = TakesAsFertilizer(item);
  if (DropContentOnRecieve) {
    DropThrough(object);
  } else if (fertilizer) {
    Fertilize(item);
  }

  if (item && !fertilizer) {
    // Only items noted here give off removal particles later; while the lock is set, arrivals are
    // not noted.
    if (!lock_ContentReceivingParticles) ContentReceivingParticles.AddOnce(item);
    // Goes through all the contents, not just the arrival. The loop sound and particles below
    // leave cooking containers out, since there they depend on something that cooks.
    if (IsCookingContainer && CookingOn) TurnOnCooking(true);
  }
  if (!IsCookingContainer && OnContainedSoundLoop.Enabled && !OnContainedSoundLoop.IsPlaying) {
    OnContainedSoundLoop.Play();
  }
  PlayOnReceiveSound();
  if (!IsCookingContainer && OnContainedParticles) SpawnParticles(object);

  if (HasTag(Tag::Mud)) {
    if (const Ref<Pet> pet = object.As<Pet>()) pet->Dirtiness.MakeDirty(false);
  } else if (HasTag(Tag::RemoveMud) && item) {
    item->CleanMudFromChildren();
  }
  if (item) OnObjectLandedOnThis(item);
}

void Container::DropThrough(Ref<PlaysetObject> object) {
  // Remembered so that a container that was already closed is not opened afterwards.
  const bool was_enabled = myEnabled;
  // On the layer of closed containers the fall cannot find this container again.
  SetEnabled(false);
  object->BoxCastDown();
  // Detaching waits for the item's bounce. RemoveContent clears this callback if the item is taken
  // out first.
  object->PostBounce.Set(this, &Container::Detach);
  SetEnabled(was_enabled);
}

void Container::Fertilize(Ref<Item> fertilizer) {
  // Only the direct parent is asked for a grower. Without one there are no effects, yet the
  // fertilizer is destroyed all the same.
  if (const Ref<GameObject> parent = GetObject()->Parent()) {
    if (const Ref<CropGrower> grower = parent->GetComponent<CropGrower>()) {
      grower->hasBeenFertilized = true;
      if (const Ref<ResourcePackageGeneral> general = ResourcePackageGeneral::Instance()) {
        const Vector3 at = Position();
        if (general->Pfx_PoopyPoof) {
          Instantiate(general->Pfx_PoopyPoof, at.WithZ(at.z - kFertilizerPoofDepth), Quaternion::Identity());
        }
        AudioManager::Play(AudioParams::Create(general->Sfx_Poof, GetObject(), {.Pitch = kFertilizerPoofPitch}));
        AudioManager::Play(AudioParams::Create(general->Sfx_Sparkle, GetObject(), {.Delay = kFertilizerSparkleDelay}));
      }
    }
  }
  ZellDestroyer::Destroy(fertilizer->GetObject());
}

void Container::Detach(Ref<PlaysetObject> object) { object->DepthSorting.DetachFromParentDepthSorter(); }

void Container::RemoveContent(Ref<ComponentContainer> leaver) {
  const Ref<Item> item = leaver.As<Item>();
  // Only items are taken in.
  if (!item) return;
  item->PostBounce.Clear();
  // The watch ends before Forget, so a later destruction of this item no longer reaches this
  // container.
  heldEnds_.End(item.Get());
  Forget(item);

  if (IsHopper) {
    if (const Ref<Item> above = GetComponentInParent<Item>(Inactive::Include)) {
      above->SpawnerComponent.SpawnObjectInstances.Remove(item);
    }
  }
  // Listeners are looked for now to save a routine, and again in the routine, as they may leave
  // within that frame.
  if (!OnRemoveContent.IsEmpty()) StartCountedCoroutine(AnnounceRemovalNextFrame(leaver));

  // A tray that may only be held while it carries something drops out of the hand when it is emptied.
  const Ref<Item> owner = Owner.As<Item>();
  if (owner && IsStackSpot() && owner->Attachable.AttachToHand && owner->Attachable.OnlyWhenStacked) {
    const Ref<GameObject> holder = owner->GetObject()->Parent();
    if (holder && holder->GetComponent<Hand>()) StartCountedCoroutine(DropOwnerNextFrame());
  }
}

void Container::Forget(Ref<Item> item) {
  // Asked before the removal: a full container has its collider off, and it is about to gain a
  // place. Asked afterwards, there would already be room and the collider would stay off.
  if (!HasRoomForSomething()) SetColliderEnabled(true);
  content.Remove(item);
  HasContent = !content.empty();
  PlayRemovalParticles(item);
  // The leaver must be off the list by now, or it would still count as something that cooks.
  StopEffectsIfDone();
}

void Container::ForgetDestroyed(Ref<PlaysetObject> object) {
  const Ref<Item> item = object.As<Item>();
  pendingContent.Remove(item);
  // Dropped first, so that Forget finds no note of the item and hangs no removal particles on an
  // object that is going away.
  ContentReceivingParticles.Remove(item);
  // An item that is no longer content holds no place. Without this check, Forget would switch on
  // the collider of a container that is still full.
  if (!content.Contains(item)) return;
  // Its room comes back, and nothing lists what is gone.
  Forget(item);
}

void Container::SetColliderEnabled(bool enabled) {
  if (const Ref<Collider> collider = GetComponent<Collider>()) collider->SetEnabled(enabled);
}

Routine Container::HideNextFrame(Ref<Item> item) {
  // The item may be gone after the wait; SetItemActive then does nothing.
  co_await NextFrame();
  SetItemActive(false, item, false);
}

Routine Container::AnnounceRemovalNextFrame(Ref<ComponentContainer> leaver) {
  co_await NextFrame();
  if (!OnRemoveContent.IsEmpty()) OnRemoveContent(leaver);
}

Routine Container::DropOwnerNextFrame() {
  co_await NextFrame();
  // Looked up after the wait, as the owner may have changed or gone in that frame.
  const Ref<PlaysetObject> owner = Owner.As<PlaysetObject>();
  if (!owner) co_return;
  owner->DepthSorting.DetachFromParentDepthSorter();
  owner->BoxCastDown();
}

}  // namespace kivo
