/*
 * Dresses a character with a hat and a mask borrowed from the creator's item cache.
 * ApplyItemsFromFeatureSet turns feature ids into assets, swaps the worn items through
 * UpdatedAvatarItem, and hangs them on the two spots. The items can be taken off the rig and hung
 * again while still borrowed; ReturnItems ends the loan. The remaining methods ask or pass
 * settings on to whatever is worn at that moment.
 */
#include "creator/screens/character_item_helper.h"

#include "characters/rig/character_feature_set.h"
#include "characters/spots/hat_spot.h"
#include "characters/spots/mask_spot.h"
#include "core/assets/character_feature_hub.h"
#include "core/items/item.h"
#include "creator/features/character_feature_asset.h"
#include "creator/screens/avatar_interface_manager.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(CharacterItemHelper, Behaviour, HatSpotObject, MaskSpotObject);

namespace {

using ThingsToShow = AttachableComponent::ThingsToShow;

Ref<CharacterFeatureItemAsset> ItemAsset(int id, bool show) {
  // A hidden item and id 0 both count as nothing to wear, so the caller gives back what was worn.
  if (!show || id == 0) return nullptr;
  const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
  return hub ? hub->GetCharacterFeature(id).As<CharacterFeatureItemAsset>() : nullptr;
}

/// Finds the object of that name anywhere below.
Ref<GameObject> FindBelow(const Ref<GameObject>& root, std::string_view name) {
  // The root counts as a match too; otherwise the search goes depth first and the first match in
  // child order wins.
  if (root->Name() == name) return root;
  for (const Ref<GameObject>& child : root->Children()) {
    if (Ref<GameObject> found = FindBelow(child, name)) return found;
  }
  return nullptr;
}

void Hang(const AvatarItemPtr& item, const Ref<GameObject>& spot, void (*place)(const Ref<Item>&)) {
  if (!item || !item->Item || !spot) return;
  const Ref<GameObject> object = item->Item->GetObject();
  object->SetParent(spot, Keep::LocalPose);
  // An item may come from another character with an old pose, so it is reset to the spot's origin
  // first; place runs last because the reset would undo its adjustment.
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalRotation(Quaternion::Identity());
  object->SetLocalScale({1, 1, 1});
  place(item->Item);
}

}  // namespace

void CharacterItemHelper::Awake() { FindSpots(); }

void CharacterItemHelper::OnValidate() { FindSpots(); }

void CharacterItemHelper::FindSpots() {
  // An object already assigned is kept, so running this from both Awake and OnValidate changes
  // nothing the second time.
  if (!HatSpotObject) HatSpotObject = FindBelow(GetObject(), "HatSpot");
  if (!MaskSpotObject) MaskSpotObject = FindBelow(GetObject(), "MaskSpot");
}

// The caller has to replace its item with the result, since the one passed in may already be back
// in the cache. Wearing A and asking for A keeps the same instance, asking for B returns A and
// acquires B, and asking for nothing returns A and gives null.
AvatarItemPtr CharacterItemHelper::UpdatedAvatarItem(const Ref<CharacterFeatureItemAsset>& itemAsset,
                                                     const AvatarItemPtr& currentItem) {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  if (!manager) return nullptr;
  AvatarItemCache& cache = manager->GetAvatarItemCache();
  if (!currentItem) return itemAsset ? cache.AcquireItem(itemAsset) : nullptr;
  if (!itemAsset) {
    cache.ReturnItem(currentItem);
    return nullptr;
  }
  if (currentItem->Asset == itemAsset) return currentItem;
  cache.ReturnItem(currentItem);
  return cache.AcquireItem(itemAsset);
}

void CharacterItemHelper::ApplyItemsFromFeatureSet(const CharacterFeatureSet& featureSet, bool showHat, bool showMask) {
  hatInstance = UpdatedAvatarItem(ItemAsset(featureSet.HatID, showHat), hatInstance);
  if (hatInstance && hatInstance->Item && HatSpotObject) {
    hatInstance->Item->DepthSorting.AttachToParentDepthSorter(HatSpotObject, false, -1);
  }
  maskInstance = UpdatedAvatarItem(ItemAsset(featureSet.MaskID, showMask), maskInstance);
  if (maskInstance && maskInstance->Item && MaskSpotObject) {
    maskInstance->Item->DepthSorting.AttachToParentDepthSorter(MaskSpotObject, false, -1);
  }
  AttachToHierarchy();
}

void CharacterItemHelper::AttachToHierarchy() {
  Hang(hatInstance, HatSpotObject, &HatSpot::SetHatPositionAndRotationImmediately);
  Hang(maskInstance, MaskSpotObject, &MaskSpot::SetMaskPositionAndRotationImmediate);
}

void CharacterItemHelper::DetachFromHierarchy() {
  // hatInstance and maskInstance stay set, so AttachToHierarchy can hang the same items again
  // later.
  for (const AvatarItemPtr& item : {hatInstance, maskInstance}) {
    if (item && item->Item) item->Item->GetObject()->SetParent(nullptr, Keep::WorldPose);
  }
}

void CharacterItemHelper::ReturnItems() {
  if (const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance()) {
    AvatarItemCache& cache = manager->GetAvatarItemCache();
    if (hatInstance) cache.ReturnItem(hatInstance);
    if (maskInstance) cache.ReturnItem(maskInstance);
  }
  // Cleared even without a manager, so that a second call cannot return the same item twice.
  hatInstance = nullptr;
  maskInstance = nullptr;
}

bool CharacterItemHelper::ShouldShowHairAndEars() const {
  // Both items must agree, and a missing one does not object. A permitting hat with a mask set to
  // Hair gives true; a mask with a value other than Hair or Both gives false for hair and ears
  // together.
  const bool hatShows = !hatInstance || !hatInstance->Item || hatInstance->Item->Attachable.ShouldHatShowHairAndEars;
  if (!hatShows) return false;
  if (!maskInstance || !maskInstance->Item) return true;
  const ThingsToShow shown = maskInstance->Item->Attachable.ShowWhenMaskIsOn;
  return shown == ThingsToShow::Hair || shown == ThingsToShow::Both;
}

Bounds CharacterItemHelper::GetHatBounds() const { return hatInstance ? hatInstance->GetWorldBounds() : Bounds{}; }

Bounds CharacterItemHelper::GetMaskBounds() const { return maskInstance ? maskInstance->GetWorldBounds() : Bounds{}; }

// This and the two setters below reach only the items worn now and store nothing, so they have to
// be called again after ApplyItemsFromFeatureSet brings in a new item.
void CharacterItemHelper::SetSVGTolerance(SVGToleranceLevel toleranceLevel) {
  if (hatInstance) hatInstance->SetSVGTolerance(toleranceLevel);
  if (maskInstance) maskInstance->SetSVGTolerance(toleranceLevel);
}

void CharacterItemHelper::UpdateMasking(bool useMasking, int stencilReference) {
  if (hatInstance) hatInstance->UpdateMasking(useMasking, stencilReference);
  if (maskInstance) maskInstance->UpdateMasking(useMasking, stencilReference);
}

void CharacterItemHelper::SetLayer(int layer) {
  if (hatInstance) hatInstance->SetLayer(layer);
  if (maskInstance) maskInstance->SetLayer(layer);
}

}  // namespace kivo
