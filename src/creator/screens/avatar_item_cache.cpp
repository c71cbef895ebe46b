/*
 * Spawns hats and masks for the creator, measures them once, and parks them in a fixed array when
 * a mannequin gives them back. AcquireItem takes a parked item out of the array before handing it
 * on, and ReturnItem strips the state of its last use before it puts one in. The array stays
 * packed and ordered by time of return: entries below length are parked, those from length on are
 * null.
 */
#include "creator/screens/avatar_item_cache.h"

#include "core/items/item.h"
#include "core/util/extensions.h"
#include "creator/features/character_feature_asset.h"
#include "engine/particles/particle_system.h"
#include "render/animation/mesh_animator.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/world/zell_extensions.h"

namespace kivo {

namespace {}  // namespace

// One item

void AvatarItem::Setup(const Ref<CharacterFeatureItemAsset>& asset) {
  // The asset is kept even if one of the steps below gives up. Item then stays null, which the
  // other methods test or which leaves their lists empty.
  Asset = asset;
  if (!asset) return;
  const Ref<GameObject> prefab = asset->PrefabReference.GetPrefab();
  if (!prefab) return Log::Error("The creator finds no object for the item {}", asset->Name());
  const Ref<GameObject> spawned = ZellExtensions::SpawnUnique(prefab, asset->PrefabReference.KivoPrefabGUID);
  Item = spawned ? spawned->GetComponent<kivo::Item>() : nullptr;
  if (!Item) return Log::Error("The creator's item {} is no item", asset->Name());
  // The creator shows it; nobody picks it up there.
  if (Item->TouchParser) Item->TouchParser->SetEnabled(false);
  AttachableComponent& attachable = Item->Attachable;
  if (attachable.MaskShowTransform) attachable.MaskShowTransform->SetActive(true);
  if (attachable.MaskHideTransform) attachable.MaskHideTransform->SetActive(false);
  Item->StartWrappedPrefabReference = {};
  for (const Ref<MeshAnimator>& animator : spawned->GetComponentsInChildren<MeshAnimator>(Inactive::Include)) {
    animator->Jump(1, 0);
  }
  // Both lists are filled once, here. SetSVGTolerance, UpdateMasking and SetLayer reach only what
  // was found now, not parts that are added to the object later.
  ParticleSystems = spawned->GetComponentsInChildren<ParticleSystem>();
  MeshInterfaces = spawned->GetComponentsInChildren<SvgMeshInterface>();

  // The minimum applies to the world size, before the change into the object's space: a hat that
  // measures 0.5 by 3 counts as 2 by 3, so a tiny or empty item still has an area to frame.
  Bounds bounds = RecursiveAdditions::TotalBounds(spawned, true, true);
  bounds.size.x = Max(bounds.size.x, MinimumMeasuredSize);
  bounds.size.y = Max(bounds.size.y, MinimumMeasuredSize);
  // A turned or mirrored object can give negative components for a size, hence Abs.
  LocalBounds = {spawned->InverseTransformPoint(bounds.center), Abs(spawned->InverseTransformVector(bounds.size))};
}

// Converted anew on each call, so the box follows the object as it is moved, turned or scaled
// after Setup.
Bounds AvatarItem::GetWorldBounds() const {
  if (!Item) return {};
  const Ref<GameObject> object = Item->GetObject();
  return {object->TransformPoint(LocalBounds.center), Abs(object->TransformVector(LocalBounds.size))};
}

void AvatarItem::SetSVGTolerance(SVGToleranceLevel toleranceLevel) {
  for (const Ref<SvgMeshInterface>& mesh : MeshInterfaces) {
    if (!mesh) continue;
    mesh->ToleranceLevel = toleranceLevel;
    mesh->RefreshMesh();
  }
}

void AvatarItem::UpdateMasking(bool useMasking, int stencilReference) {
  if (!Item) return;
  for (const Ref<SvgMeshInterface>& mesh : MeshInterfaces) {
    if (!mesh) continue;
    mesh->isMasked = useMasking;
    mesh->UpdateLightShader(true);
    mesh->SetStencilReference(stencilReference);
  }
  for (const Ref<ParticleSystem>& particles : ParticleSystems) {
    if (!particles) continue;
    // A masked item shows in a preview, where sparks would fly outside the mask.
    if (useMasking) {
      particles->Stop();
    } else if (!particles->IsPlaying()) {
      // Sparks that already play are left alone, so a repeated unmasked call does not restart
      // them.
      particles->Play();
    }
  }
}

void AvatarItem::SetLayer(int layer) {
  for (const Ref<SvgMeshInterface>& mesh : MeshInterfaces) {
    if (mesh) mesh->GetObject()->SetLayer(layer);
  }
}

// The cache

AvatarItemPtr AvatarItemCache::AcquireItem(const Ref<CharacterFeatureItemAsset>& itemAsset) {
  for (int i = 0; i < length; ++i) {
    if (avatarItems[i]->Asset != itemAsset) continue;
    AvatarItemPtr item = std::move(avatarItems[i]);
    // Closing the gap keeps the order by age, on which the overflow below relies. With 5 parked
    // and a match at 2, entries 3 and 4 move to 2 and 3, and entry 4 is cleared.
    for (int j = i; j < length - 1; ++j) avatarItems[j] = std::move(avatarItems[j + 1]);
    avatarItems[--length] = nullptr;
    // ReturnItem had switched the object off and taken it off its parent. It comes back active but
    // still unattached, which is left to the caller.
    if (item->Item) item->Item->GetObject()->SetActive(true);
    return item;
  }
  auto item = std::make_shared<AvatarItem>();
  item->Setup(itemAsset);
  return item;
}

void AvatarItemCache::ReturnItem(const AvatarItemPtr& avatarItem) {
  // An item without an object is not worth parking; a later request simply sets up a new one. An
  // item must not be parked already, as the array is not searched for it.
  if (!avatarItem || !avatarItem->Item) return;
  avatarItem->UpdateMasking(false, 1);
  avatarItem->SetLayer(0);
  // Only a full array evicts, and then ten at once: entries 0 to 9 are destroyed, 10 to 499 move
  // to 0 to 489, and the returned item lands at 490. The next nine returns need no shifting.
  if (length == CACHE_SIZE) {
    for (int i = 0; i < REMOVE_COUNT_ON_OVERFLOW; ++i) {
      if (avatarItems[i]->Item) Destroy(avatarItems[i]->Item->GetObject());
    }
    for (int i = REMOVE_COUNT_ON_OVERFLOW; i < length; ++i) {
      avatarItems[i - REMOVE_COUNT_ON_OVERFLOW] = std::move(avatarItems[i]);
    }
    length -= REMOVE_COUNT_ON_OVERFLOW;
    for (int i = length; i < CACHE_SIZE; ++i) avatarItems[i] = nullptr;
  }
  const Ref<GameObject> object = avatarItem->Item->GetObject();
  object->SetActive(false);
  object->SetParent(nullptr, Keep::WorldPose);
  avatarItems[length++] = avatarItem;
}

}  // namespace kivo
