/*
 * Ties the objects of a gift in the scene to the gift's saved record. When enabled, a gift that
 * the record calls unopened gets its wrapping; at the start, it and its sub-containers spawn those
 * contents that the record does not list as out, and each spawned one is listed at once.
 * Destroying an object during play undoes its entry through Reset, so that it can be placed again.
 * A few frames after a spawn, a coroutine sets the content's position once more.
 */
#include "online/gifts/gift_behaviour.h"

#include "characters/pets/pet.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "online/gifts/gift.h"
#include "online/gifts/gift_serialization_manager.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/world/zell_extensions.h"

namespace kivo {

REGISTER_COMPONENT(RootGiftBehaviour, CountedBehaviour, GiftID);
REGISTER_COMPONENT(GiftBehaviour, RootGiftBehaviour, ContainerTransform, subGiftIndicesToIgnore);
REGISTER_COMPONENT(SubGiftBehaviour, RootGiftBehaviour, SubGiftIndex);
REGISTER_COMPONENT(SubContainerGiftBehaviour, SubGiftBehaviour, ContainerTransform, subGiftIndices);

namespace {

constexpr int kFramesBeforeCorrection = 3;

}  // namespace

// Without an Item the behaviour still runs: WrapGift then does nothing, and OnDestroy takes the
// object as not destroyed by the sidewalk.
void RootGiftBehaviour::Awake() {
  owner = GetComponent<Item>();
  if (!owner) Log::Error("Owner is null for sub-gift: {}", GetObject()->HierarchyName());
}

void RootGiftBehaviour::OnDestroy() {
  // Only what the player threw away comes back: not what went with the scene, the quit or the street.
  const bool bySidewalk = owner && owner->DestroyedBySidewalk;
  if (!ApplicationQuitting && !LoadingManager::IsLoadingScene && !bySidewalk) Reset();
  CountedBehaviour::OnDestroy();
}

void RootGiftBehaviour::TrySpawnSubGiftUnderTransform(const Gift& gift, int32_t subGiftIndex,
                                                      const Ref<GameObject>& containerTransform) {
  // Out already: saved with its scene, or carried elsewhere by the player.
  if (GiftSerializationManager::IsSubGiftActive(GiftID, subGiftIndex)) return;
  // The indices come from component data and may not fit the gift's list; one that does not is
  // passed over without a message.
  if (subGiftIndex < 0 || subGiftIndex >= gift.ContainerGiftContents.Count()) return;
  const Gift::SubGiftInfo& info = gift.ContainerGiftContents[subGiftIndex];
  const Ref<GameObject> original = info.Prefab.GetPrefab();
  if (!original) {
    Log::Error("The contents {} of gift {} have no template", subGiftIndex, GiftID);
    return;
  }
  const Ref<GameObject> copy =
      ZellExtensions::SpawnUnique(original, GetObject()->Position(), Quaternion(), info.Prefab.KivoPrefabGUID);
  const Ref<Item> subGift = copy->GetComponent<Item>();
  if (subGift) {
    // Laid out inside its gift, it stays there: a fall at its start would drop it through the gift onto what is below.
    subGift->FallOnStart = false;
    subGift->DepthSorting.AttachToParentDepthSorter(containerTransform, false, -1);
  }
  // The offset counts from the copy's parent, so it is set after the attaching above. The depth
  // stays as it was.
  copy->SetLocalPosition(Vector3(info.OnResetLocalPosition, copy->LocalPosition().z));
  // Marked only once the copy exists: contents without a template stay unmarked and are tried
  // again at the next layout. The mark also stops a second layout from spawning the same thing
  // twice.
  GiftSerializationManager::MarkSubGiftAsActive(GiftID, subGiftIndex);
  StartCountedCoroutine(
      PostStartSubGiftPositionCorrection(subGift, info.OnResetLocalPosition, subGiftIndex, containerTransform));
  // The new thing takes the open or closed look of what holds it.
  if (const Ref<Item> holder = containerTransform->GetComponentInParent<Item>()) {
    holder->Tappable.SetState(holder->Tappable.State, true, false);
  }
}

// The parameters are taken by value because the coroutine goes on after its caller has returned,
// when references could dangle.
Routine RootGiftBehaviour::PostStartSubGiftPositionCorrection(Ref<Item> subGift, Vector2 onResetLocalPosition,
                                                              int32_t subGiftIndex,
                                                              Ref<GameObject> containerTransform) {
  for (int i = 0; i < kFramesBeforeCorrection; ++i) co_await NextFrame();
  // `subGift` is null from the outset when the spawned copy has no Item.
  if (!subGift || !containerTransform) co_return;
  const Ref<GameObject> object = subGift->GetObject();
  // Still a direct child of the container: here the depth is set to 0 as well, whereas the search
  // below keeps each item's own depth.
  if (object->Parent() == containerTransform) {
    object->SetLocalPosition(Vector3(onResetLocalPosition, 0));
    subGift->DepthSorting.Sort();
    subGift->LoadedThis = ComponentContainer::LoadType::LOADED;
    co_return;
  }
  // Something moved it while the scene settled: put back whichever item of the container is this sub gift.
  for (const Ref<Item>& item : containerTransform->GetComponentsInChildren<Item>(Inactive::Include)) {
    const Ref<SubGiftBehaviour> behaviour = item->GetComponentInChildren<SubGiftBehaviour>(Inactive::Include);
    if (!behaviour || behaviour->SubGiftIndex != subGiftIndex) continue;
    item->GetObject()->SetLocalPosition(Vector3(onResetLocalPosition, item->GetObject()->LocalPosition().z));
  }
}

// This only notes the wrapping on the item, which does the wrapping itself at its own start. An id
// that the catalogue lacks raises.
void GiftBehaviour::WrapGift(bool isPet) {
  if (!owner) return;
  owner->StartWrappedPrefabReference = GiftSerializationManager::GetGiftLibrary().GetWrappingForID(GiftID, isPet);
}

void GiftBehaviour::OnUnwrapped() { GiftSerializationManager::UnwrapGift(GiftID); }

// The list of contents that are out is left alone, since each of them takes itself off it in its
// own Reset.
void GiftBehaviour::Reset() { GiftSerializationManager::MarkGiftAsReset(GiftID); }

// A gift without a record counts as not wrapped, so no wrapping is looked up for it.
void GiftBehaviour::OnEnable() {
  if (GiftSerializationManager::IsWrapped(GiftID)) WrapGift(owner && owner.As<Pet>());
}

// The item may have had the contents laid out already; those are marked as out by now and are
// skipped.
void GiftBehaviour::Start() { LayOutContents(); }

void GiftBehaviour::LayOutContents() {
  const Ref<Gift> gift = GiftSerializationManager::GetGiftFromID(GiftID);
  if (!gift) return;
  for (int32_t index = 0; index < gift->ContainerGiftContents.Count(); ++index) {
    // With four contents and {2, 3} to ignore, 0 and 1 are laid out here, and 2 and 3 are left to
    // a sub-container that lists them.
    if (!subGiftIndicesToIgnore.Contains(index)) TrySpawnSubGiftUnderTransform(*gift, index, ContainerTransform);
  }
}

void SubGiftBehaviour::Reset() { GiftSerializationManager::MarkSubGiftAsReset(GiftID, SubGiftIndex); }

void SubContainerGiftBehaviour::Start() {
  const Ref<Gift> gift = GiftSerializationManager::GetGiftFromID(GiftID);
  if (!gift) return;
  for (const int32_t index : subGiftIndices) TrySpawnSubGiftUnderTransform(*gift, index, ContainerTransform);
}

}  // namespace kivo
