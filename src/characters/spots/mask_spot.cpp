/*
 * Seats masks that get attached to a face and works out from all of them whether hair and ears may
 * show. Attaching adds a mask to two counters and moves it into place; when the move ends, the
 * hair spot is told and the face reacts. Detaching takes the mask off the counters and tells the
 * hair spot at once. While hair is hidden, the hat spot is raised as well. The list of worn masks
 * and the counters must change together, or the hair stays hidden or shows too early.
 */
#include "characters/spots/mask_spot.h"

#include <optional>

#include "characters/character/character.h"
#include "characters/character/reactions.h"
#include "characters/face/face_animator.h"
#include "characters/spots/hair_spot.h"
#include "characters/spots/upright.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/tags/tag_behaviour.h"
#include "engine/base/strings.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(MaskSpot, HeadSpot, MaskArea, HatSpotToRaise);
REGISTER_STATE(MaskSpot, currentMask, hidesHairCounter, hidesEarsCounter, onlyAcceptsBridles);

namespace {

constexpr float kHappySeconds = 1;
constexpr Vector3 kGlassesSparkleOffset{0.75f, 0.2f, -5};

}  // namespace

void MaskSpot::Awake() {
  ComponentContainer::Awake();
  MaskArea = GetSafeComponent<CollisionArea>();
  // This is the height that RemoveMask and Reset return the hat spot to, so it is read before any
  // mask can raise it.
  if (HatSpotToRaise) hatspotOriginalY = HatSpotToRaise->LocalPosition().y;
}

void MaskSpot::Start() {
  // Without a tags behaviour this is false, and the spot takes several masks at once.
  onlyAcceptsBridles = AcceptableTagsBehaviour && AcceptableTagsBehaviour->AcceptableTags.Contains(Tag::Bridle);
}

void MaskSpot::OnEnable() {
  HeadSpot::OnEnable();
  Subscribed.Join(AllMaskSpots, this);
  Subscribed.To(DepthSorting.OnAttachPost, this, &MaskSpot::AddMask);
  Subscribed.To(DepthSorting.OnDetachPost, this, &MaskSpot::RemoveMask);
}

void MaskSpot::SetCurrentMask(const Ref<Item>& maskItem) {
  currentMask = maskItem;
  if (character) character->UpdateCurrentMaskID(maskItem);
}

// The result is built from bits, 1 for hair and 2 for ears. With a hair counter of 0 and an ears
// counter of 2 it is 1, so hair shows and ears do not.
AttachableComponent::ThingsToShow MaskSpot::GetThingsToShowFromCounters() const {
  const int hair = hidesHairCounter < 1 ? 1 : 0;
  const int ears = hidesEarsCounter < 1 ? 2 : 0;
  return static_cast<AttachableComponent::ThingsToShow>(hair | ears);
}

// Counters, not flags, let masks overlap: taking one off shows the hair only if no other still
// hides it. A mask that shows only ears counts against hair, one that shows nothing counts against
// both. Its ShowWhenMaskIsOn must be the same at +1 and at -1, or the counters do not come back to
// 0.
void MaskSpot::Count(const Ref<Item>& mask, int change) {
  using enum AttachableComponent::ThingsToShow;
  const AttachableComponent::ThingsToShow shown = mask->Attachable.ShowWhenMaskIsOn;
  if (shown == Nothing || shown == Ears) hidesHairCounter += change;
  if (shown == Nothing || shown == Hair) hidesEarsCounter += change;
}

void MaskSpot::SendVisibility() {
  if (character && character->FrontHairSpot) {
    character->FrontHairSpot->SetHairAndEarsVisibleByMask(GetThingsToShowFromCounters());
  }
}

void MaskSpot::AddMask(const Ref<ComponentContainer>& newMask) {
  const Ref<Item> mask = newMask.As<Item>();
  if (!mask) return;
  // Only a different bridle pushes the old one off; attaching the same one again leaves it in
  // place.
  if (onlyAcceptsBridles && currentMask && currentMask != mask) {
    // The copy keeps the old bridle reachable, because its detach can come back through RemoveMask
    // and clear currentMask.
    const Ref<Item> old = currentMask;
    old->DepthSorting.DetachFromParentDepthSorter();
    old->BoxCastDown();
    if (old->Animator) old->Animator->Animate(ItemAnimator::StateEnum::Default);
  }
  if (onlyAcceptsBridles) {
    SetCurrentMask(mask);
    // On a spot that takes several masks, the first stays the current one, and later ones are only
    // worn and counted.
    reactions::Celebrate(Position());
  } else if (!currentMask) {
    SetCurrentMask(mask);
  }
  wornMasks.Add(mask);
  Count(mask, +1);
  mask->Attachable.SafeAnimate(ItemAnimator::StateEnum::Held);

  std::optional<Upright> upright;
  // A mask being loaded keeps its saved pose and makes no move, so the reaction that normally
  // follows the move is called here.
  if (mask->IsLoading()) {
    ReactDelayed(mask);
  } else {
    upright.emplace(GetObject());
    PlaceMask(mask);
  }
  // The height is set from this spot's own, not added to the hat spot's, so a second hair-hiding
  // mask does not raise it further. With this spot at y 0.5 the hat spot goes to 1.7.
  if (hidesHairCounter > 0 && HatSpotToRaise) {
    const Vector3 hat = HatSpotToRaise->LocalPosition();
    HatSpotToRaise->SetLocalPosition({hat.x, GetObject()->LocalPosition().y + HAT_SPOT_RAISE_VALUE, hat.z});
  }
  upright.reset();
  if (const Ref<GameObject> hidden = mask->Attachable.MaskHideTransform) hidden->SetActive(false);
  if (const Ref<GameObject> shown = mask->Attachable.MaskShowTransform) {
    if (const Ref<Renderer> renderer = shown->GetComponent<Renderer>()) renderer->SetEnabled(true);
  }
}

void MaskSpot::PlaceMask(const Ref<Item>& newMask) {
  if (!Application::IsPlaying()) {
    SetMaskPositionAndRotationImmediate(newMask);
    if (const Ref<ItemAnimator> animator = newMask->GetComponentInChildren<ItemAnimator>(Inactive::Include)) {
      animator->Animate(ItemAnimator::StateEnum::Held);
    }
    return;
  }
  // Clearing first keeps a mask that is put on repeatedly from reacting several times, or on a
  // face it wore before. The listener is added before the move starts, so that the end of the move
  // finds it.
  newMask->PostMoveToPivotAndRotate.Clear();
  newMask->PostMoveToPivotAndRotate.Add(this, &MaskSpot::ReactDelayed);
  newMask->StartCountedCoroutine(
      newMask->MoveToPivotAndRotate(newMask->Attachable.MaskRotation, newMask->Attachable.MaskPivotTransform, nullptr));
  if (newMask->TouchParser) newMask->TouchParser->ActivateAlternativeArea();
}

void MaskSpot::SetMaskPositionAndRotationImmediate(const Ref<Item>& maskItem) {
  PlaceOnPivot(maskItem, maskItem->Attachable.MaskRotation, maskItem->Attachable.MaskPivotTransform);
}

// Hair and ears change here, after the move, so they do not vanish while the mask is still on its
// way. The visibility goes out before the face check, since a wearer without a face animator may
// still have hair.
void MaskSpot::ReactDelayed(const Ref<PlaysetObject>& newMask) {
  SendVisibility();
  if (!FaceAnimator) return;
  if (reactions::IsSceneSettled() && Owner && Contains(Owner->Name(), "Orvel") && newMask &&
      Contains(newMask->Name(), "Glasses")) {
    if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance();
        package && package->Pfx_OneSparkleOnce) {
      Instantiate(package->Pfx_OneSparkleOnce, Position() + kGlassesSparkleOffset, Quaternion());
    }
    // The sparkle takes the place of the happy face, even when there is no package or prefab to
    // make it from.
    return;
  }
  FaceAnimator->SetExpressionTemporarily(FaceExpressionEnum::Happy, kHappySeconds);
}

void MaskSpot::RemoveMask(const Ref<ComponentContainer>& newMask) {
  const Ref<Item> mask = newMask.As<Item>();
  if (!mask) return;
  if (mask == currentMask) SetCurrentMask(nullptr);
  // Only a mask that this face counts comes off the count. A body that went back to the pool forgot what it wore, and
  // may be handed out again, and dressed, before those masks' detach reaches it.
  if (wornMasks.Remove(mask)) Count(mask, -1);
  SendVisibility();
  // With two hair-hiding masks, removing one leaves the counter at 1 and the hat spot raised; it
  // comes down with the second.
  if (HatSpotToRaise && hidesHairCounter == 0) {
    const Vector3 hat = HatSpotToRaise->LocalPosition();
    HatSpotToRaise->SetLocalPosition({hat.x, hatspotOriginalY, hat.z});
  }
  if (const Ref<GameObject> hidden = mask->Attachable.MaskHideTransform) hidden->SetActive(true);
  if (const Ref<GameObject> shown = mask->Attachable.MaskShowTransform) {
    if (const Ref<Renderer> renderer = shown->GetComponent<Renderer>()) renderer->SetEnabled(false);
  }
}

void MaskSpot::Reset() {
  hidesHairCounter = hidesEarsCounter = 0;
  // Emptying the list along with the counters means a late detach finds nothing to remove, and
  // cannot take a counter to -1.
  wornMasks.clear();
  if (character && character->FrontHairSpot) {
    character->FrontHairSpot->SetHairAndEarsVisibleByMask(AttachableComponent::ThingsToShow::Both);
  }
  if (HatSpotToRaise) {
    const Vector3 hat = HatSpotToRaise->LocalPosition();
    HatSpotToRaise->SetLocalPosition({hat.x, hatspotOriginalY, hat.z});
  }
  // Set directly, because SetCurrentMask would also update the character's mask id.
  currentMask = nullptr;
}

// Call this only while no mask raises the hat spot; otherwise the raised height is taken as the
// resting one, and removing the mask no longer lowers it.
void MaskSpot::UpdateHatSpotToRaiseOriginalPosition() {
  if (HatSpotToRaise) hatspotOriginalY = HatSpotToRaise->LocalPosition().y;
}

}  // namespace kivo
