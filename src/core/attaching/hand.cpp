/*
 * Puts a thing into a hand and takes it out again, driven by the depth sorter's attach and detach
 * events. TakeItem marks the thing as held, lets Hold mirror, animate and sound it, and
 * PlaceObject brings its pivot to the hand. PreRemove runs before a detach and RemoveItem after
 * it. In a swap the new hand can take the thing before the old hand is told it has gone, so HeldBy
 * on the thing and CurrentObject in the hand are tested separately.
 */
#include "core/attaching/hand.h"

#include "core/attaching/seat.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "characters/limbs/follow_limb.h"
#include "characters/pets/pet.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/playset_object/serializable_playset_object.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/data/register.h"
#include "engine/scene/application.h"
#include "props/rides/amusement_ride_car.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(Hand, ComponentContainer, HandOrientation, HandArea, Owner);
REGISTER_STATE(Hand, Sleeping, CurrentObject, IsCharactersHand, IsBabysHand);

namespace {

/// A thing that has only just appeared, such as one loaded into the hand, is taken without a sound.
constexpr float kSilentAfterEnable = 0.1f;
constexpr float kPetJoySeconds = 1;

using ItemState = ItemAnimator::StateEnum;

bool HoldsAStack(const Item& item) {
  for (const Ref<Container>& container : item.MyContainers) {
    if (container && container->IsStackSpot() && container->HasContent) return true;
  }
  return false;
}

}  // namespace

void Hand::OnEnable() {
  ComponentContainer::OnEnable();
  // Being in AllHands is what lets a dragged attachable find this hand. The owner flags are set
  // before the subscriptions, so the first attach already finds them right.
  Subscribed.Join(AllHands, this);
  RefreshOwnerKind();
  Subscribed.To(DepthSorting.OnAttachPost, this, &Hand::TakeItem);
  Subscribed.To(DepthSorting.OnDetachPost, this, &Hand::RemoveItem);
  Subscribed.To(DepthSorting.OnDetachPre, this, &Hand::PreRemove);
}

void Hand::Start() {
  if (!HandArea) Log::Error("{} is missing it's hand area!", Name());
  if (!Owner) Log::Error("{} is missing it's owner reference!", Name());
}

void Hand::RefreshOwnerKind() {
  const Ref<Character> character = Owner.As<Character>();
  // Without an Owner, or with one that isn't a character, both flags are false and the hand counts
  // as a prop's grip.
  IsCharactersHand = static_cast<bool>(character);
  IsBabysHand = character && character->IsBaby();
}

Ref<FollowLimb> Hand::GetFollowLimb() const {
  if (!IsCharactersHand) return nullptr;
  // The limb sits exactly two levels above the hand, so a change to that nesting would make this
  // return null.
  const Ref<GameObject> parent = GetObject()->Parent();
  const Ref<GameObject> arm = parent ? parent->Parent() : nullptr;
  return arm ? arm->GetComponent<FollowLimb>() : nullptr;
}

void Hand::TellSurroundings() {
  if (const Ref<Character> character = Owner.As<Character>()) character->CheckForEventAreas(false);
  // A rider who takes or gives up something cheers again on a car that is already fast.
  AmusementRideCar::ResetAllLastFrameBools();
}

// Taking

void Hand::TakeItem(Ref<ComponentContainer> object) {
  if (Owner.Is<Character>()) {
    // The event areas ask what the hand holds.
    CurrentObject = object.As<Item>();
    TellSurroundings();
    // Set only for the event areas and taken back at once, so HoldingSomething is false again
    // while the thing is being placed. The lasting value is set further down, just before
    // OnRecieveObject, whose listeners therefore see a filled hand.
    CurrentObject = nullptr;
  }

  // The placement is worked out against the arm's rest pose.
  const Ref<FollowLimb> limb = GetFollowLimb();
  const Ref<GameObject> arm = limb ? limb->GetObject() : nullptr;
  const Vector3 arm_angles = arm ? arm->LocalEulerAngles() : Vector3();
  if (arm) arm->SetLocalEulerAngles(arm_angles.WithZ(limb->StartAngleLocal));

  if (const Ref<PlaysetObject> thing = object.As<PlaysetObject>()) {
    // A thing enabled at 12.00 and taken at 12.05 is 0.05 seconds old and stays silent; taken at
    // 12.30 it makes the sound.
    if (Time::Now() - thing->TimeEnabled > kSilentAfterEnable) {
      const Ref<ResourcePackageGeneral> general = ResourcePackageGeneral::Instance();
      if (general && general->Sfx_CharacterGrabObject) {
        AudioManager::Play(AudioParams::Create(general->Sfx_CharacterGrabObject, thing->GetObject()));
      }
    }
    // Has to be set even when Hold is skipped: RemoveItem of the former hand reads it to learn
    // that the thing has moved on.
    thing->HeldBy = this;
    if (const Ref<Item> item = thing.As<Item>()) {
      // Until the world is loaded, an item is only recorded as held: no placing, no animation and
      // no sound. Characters have no such gate, but only a character's hand goes through Hold for
      // them.
      if (ZellSerialization::IsLoaded) Hold(item);
    } else if (const Ref<Character> character = thing.As<Character>(); character && IsCharactersHand) {
      Hold(character);
    }
    if (const Ref<Pet> pet = thing.As<Pet>(); pet && pet->FaceAnimator) {
      pet->FaceAnimator->SetExpressionTemporarily(FaceExpressionEnum::Happy, kPetJoySeconds);
    }
    CurrentObject = thing;
    OnRecieveObject(object);
  }

  // Only z is put back; x and y keep whatever they have become in the meantime.
  if (arm) arm->SetLocalEulerAngles(arm->LocalEulerAngles().WithZ(arm_angles.z));
}

void Hand::Hold(Ref<Item> item) {
  // A loaded item already lies where its record put it.
  if (!item->IsLoading()) {
    // An item with a filled stack spot is not flipped, so what is stacked on it isn't flipped
    // either.
    if (!HoldsAStack(*item)) SetMirroringForHeldObject(item, HandOrientation);
    PlaceObject(item);
  }
  AttachableComponent& attachable = item->Attachable;
  attachable.SafeAnimate(attachable.HeldState);
  if (!attachable.CanBeTurnedOffByMusicSetting || AudioManager::AllowedToPlayMusic()) attachable.InHandSound.Play();
  // ToggleObjectTrue is the active state while held, and RemoveItem sets the opposite. With false,
  // the object is hidden in the hand and shown again on release.
  if (attachable.ToggleObject) attachable.ToggleObject->SetActive(attachable.ToggleObjectTrue);
}

void Hand::Hold(Ref<Character> character) {
  if (!character->IsLoading()) PlaceObject(character);
  const Ref<GameObject> parent = character->GetObject()->Parent();
  const Ref<Character> holder = parent ? parent->GetComponentInParent<Character>(Inactive::Include) : nullptr;
  // The carried character takes over its holder's sidewalk index, provided both have a MySICC.
  if (holder && holder->MySICC && character->MySICC) character->MySICC->SidewalkIndex = holder->MySICC->SidewalkIndex;
}

void Hand::SetMirroringForHeldObject(Ref<Item> item, Orientation orientation) {
  using Mirror = PlaysetObject::MirrorInHand;
  const Mirror side = item->MirrorWhenHeldInHand;
  if (side == Mirror::None) return;
  // An item marked Left is mirrored in a left hand and explicitly unmirrored in a right one, so
  // changing hands corrects it. None leaves the scale untouched.
  const bool same_side = (side == Mirror::Left && orientation == Orientation::Left) ||
                         (side == Mirror::Right && orientation == Orientation::Right);
  item->ScaleComponent.Mirror(same_side);
}

// Placing

void Hand::PlaceObject(Ref<ComponentContainer> object) {
  // Brought up to date here too, because the angle and pivot picked below depend on IsBabysHand.
  if (const Ref<Character> owner = Owner.As<Character>()) {
    IsCharactersHand = true;
    IsBabysHand = owner->IsBaby();
  }
  const Ref<Item> item = object.As<Item>();
  const Ref<Character> character = object.As<Character>();
  if (!item && !character) return;
  const Ref<PlaysetObject> thing = object.As<PlaysetObject>();

  const AttachableComponent& attachable = item ? item->Attachable : character->Attachable;
  const float angle = item ? attachable.HeldRotationFor(*this) : 0;
  const Ref<GameObject> pivot = attachable.HoldingPivotFor(*this);

  // Outside play the result is applied at once instead of by a coroutine. Angle and mirroring come
  // before the seating, as both shift where the pivot lies; seated first, the item would end up
  // off the hand.
  if (!Application::IsPlaying()) {
    const Vector3 euler = thing->GetObject()->EulerAngles();
    thing->GetObject()->SetEulerAngles(euler.WithZ(angle));
    if (item) SetMirroringForHeldObject(item, HandOrientation);
    SeatPivotOnParent(*thing, pivot);
    if (item && item->Animator) item->Animator->Animate(ItemState::Held);
    return;
  }
  if (item) {
    const Ref<GameObject> stack_pivot = PivotAtBottomOfStack(item, pivot);
    item->StartCountedCoroutine(item->MoveToPivotAndRotate(angle, stack_pivot ? stack_pivot : pivot, nullptr));
  } else if (IsCharactersHand) {
    character->StartCountedCoroutine(character->MoveToPivotAndRotate(0, pivot, nullptr));
  }
}

Ref<GameObject> Hand::PivotAtBottomOfStack(Ref<Item> item, Ref<GameObject> pivot) {
  const Ref<Container> stack = item->GetComponentInChildren<Container>(Inactive::Include);
  // Null tells PlaceObject to use the ordinary pivot, which is the case for an item without the
  // tag, without content or without a ground box.
  if (!pivot || !stack || !stack->HasContent || !item->HasTag(Tag::StackPivotFix) || !item->GroundBox()) {
    return nullptr;
  }
  // A stack of things is held by its bottom.
  if (!tmpStackTransform) tmpStackTransform = Instantiate(pivot, pivot->Parent());
  const Ref<GameObject> object = item->GetObject();
  // Brought into the space of the item's parent, so it can be compared with the item's
  // LocalPosition; without a parent the two spaces are the same.
  const Vector3 bottom = object->Parent()
                             ? object->Parent()->InverseTransformPoint(item->GroundBox()->GetBottomCenterWorldPoint())
                             : Vector3(item->GroundBox()->GetBottomCenterWorldPoint());
  const Vector3 at = pivot->LocalPosition();
  tmpStackTransform->SetLocalPosition({at.x, object->LocalPosition().y - bottom.y, at.z});
  return tmpStackTransform;
}

// Letting go

void Hand::PreRemove(Ref<ComponentContainer> object) {
  const Ref<Character> character = object.As<Character>();
  if (!character) return;
  const auto record = character->MySICC ? character->MySICC->As<SerializablePlaysetObject>() : nullptr;
  // Only a character whose record names a holding character is let go here; others leave without a
  // change to their save state.
  if (!record || !record->HoldingCharacter) return;
  record->LetGo();
  character->MySaveState.CurrentScene = PlaysetPlugin::CurrentSceneName();
}

void Hand::RemoveItem(Ref<ComponentContainer> object) {
  const Ref<PlaysetObject> thing = object.As<PlaysetObject>();
  // In a swap the new hand has taken it already; what it set up there stays.
  const bool held_elsewhere = thing && thing->HeldBy && thing->HeldBy != this;
  if (!held_elsewhere) {
    if (const Ref<Item> item = object.As<Item>()) {
      AttachableComponent& attachable = item->Attachable;
      attachable.InHandSound.Stop();
      if (attachable.ToggleObject) attachable.ToggleObject->SetActive(!attachable.ToggleObjectTrue);
    }
    if (thing) thing->HeldBy = nullptr;
  }
  // A late detach of something this hand no longer counts as its own must not clear the thing it
  // holds now.
  if (!CurrentObject || CurrentObject != object) return;
  // Listeners are told while CurrentObject is still set, and the surroundings only after it is
  // cleared, so the event areas find the hand empty.
  OnRemoveObject(CurrentObject);
  CurrentObject = nullptr;
  if (Owner.Is<Character>()) TellSurroundings();
}

// Others' needs

void Hand::SetForceItemToSortBack(bool force_item_to_sort_back) {
  const SortOrder order = force_item_to_sort_back ? SortOrder::Back : SortOrder::Front;
  // Stored even when the hand is empty; a thing already held has to be updated and sorted
  // separately below.
  DepthSorting.SortKidsInto = order;
  if (!CurrentObject) return;
  CurrentObject->DepthSorting.UpdateInternalHierarchy(order);
  CurrentObject->DepthSorting.Sort();
}

void Hand::OnMove() {
  if (const Ref<Item> item = CurrentObject.As<Item>()) item->CheckForBeepers();
}

}  // namespace kivo
