/*
 * Opens a gift wrapper: its contents come out where it stood, a scrap of paper may stay behind,
 * and the wrapper is destroyed in a later frame. UnWrap runs the steps in order, from its own
 * containers through Release for each content to LeaveTrash, and notes the current frame.
 * OnOwnerUpdate compares that note with the frame count and destroys the owner. Contents and scrap
 * are placed by the owner's position, so the owner has to outlast UnWrap.
 */
#include "online/wrapping/wrapping.h"

#include "characters/character/character.h"
#include "core/attaching/hand.h"
#include "core/audio/audio_manager.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "online/gifts/gift_behaviour.h"
#include "online/wrapping/wrapping_spot.h"
#include "online/wrapping/wrapping_trash_counter.h"
#include "scenes/world/zell_destroyer.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_SUBCOMPONENT(Wrapping, KivoComponent, TrashObject, ContainedItems, UnwrapParticles,
                      OverrideWrapParticlesPrefab, UnwrapSound, OverrideWrapSound);
REGISTER_STATE(Wrapping, spawnAllowed, markDestroyFrame);

namespace {

constexpr float kEffectLocalZ = -1;
/// The scrap of paper lands a little below the gift.
constexpr float kTrashDrop = 0.5f;

void PlayEffectOn(const Ref<GameObject>& effect, const Ref<GameObject>& target) {
  if (!effect) return;
  const Ref<GameObject> copy = Instantiate(effect, target->Position(), Quaternion());
  // Parenting keeps the world pose, so the effect stays where it was spawned; afterwards only its
  // local depth is overwritten.
  copy->SetParent(target, Keep::WorldPose);
  const Vector3 at = copy->LocalPosition();
  copy->SetLocalPosition({at.x, at.y, kEffectLocalZ});
  if (const Ref<ParticleSystem> particles = copy->GetComponent<ParticleSystem>()) particles->Play();
}

// World height of an object's lower edge, or of its position when it has no sort area.
float SortBottom(const PlaysetObject& object) {
  const Ref<CollisionArea>& area = object.DepthSorting.SortArea;
  return area ? area->GetBottomWorldPoint().y : object.Position().y;
}

}  // namespace

void Wrapping::Awake(const Ref<ComponentContainer>& container) {
  // A wrapping that is off at this moment gets no owner, and UnWrap then refuses even if it is
  // switched on later.
  if (Enabled) owner = container.As<Item>();
  KivoComponent::Awake(container);
}

void Wrapping::SetContainedItem(Ref<GameObject> object) {
  if (ContainedItems.empty()) {
    ContainedItems.Add(object);
  } else {
    // Replaces the first entry only; any further contents stay in the list.
    ContainedItems[0] = object;
  }
}

bool Wrapping::UnWrap() {
  if (!Enabled || !owner) return false;
  // On the wrapping table a gift stays closed.
  const Ref<GameObject> parent = owner->GetObject()->Parent();
  if (parent && parent->GetComponent<WrappingSpot>()) return false;

  const Ref<Character> holder = owner->HeldBy ? owner->HeldBy->Owner.As<Character>() : nullptr;
  // Decided before anything is released and kept in a field, because LeaveTrash reads it at the
  // end. When a character holds the gift, the question is asked for that character.
  spawnAllowed = holder ? WrappingTrashCounter::IsSpawnAllowed(holder) : WrappingTrashCounter::IsSpawnAllowed();

  DestroyOwnContainers();
  // Walks a copy, so that a change to ContainedItems during a release cannot upset the loop.
  for (const Ref<GameObject>& object : List<Ref<GameObject>>(ContainedItems)) {
    if (object) Release(object->GetComponent<PlaysetObject>());
  }
  markDestroyFrame = Time::FrameCount();
  LeaveTrash();
  return true;
}

void Wrapping::DestroyOwnContainers() {
  for (const Ref<Container>& container : owner->GetComponentsInChildren<Container>()) {
    // The search covers child objects too, so containers that belong to another owner are passed
    // over, as are those switched off.
    if (!container->Component::IsEnabled() || container->Owner != owner) continue;
    // Scaling is pointed at the wrapper's own object first, so that it does not refer to the
    // container's object destroyed next.
    owner->ScaleComponent.ScaleTransform = owner->GetObject();
    ZellDestroyer::Destroy(container->GetObject());
  }
}

void Wrapping::Release(Ref<PlaysetObject> item) {
  if (!item) return;
  const Ref<GameObject> object = item->GetObject();
  object->SetActive(true);
  object->SetRotation(Quaternion::Euler({0, 0, item->SurfaceRotation}));
  if (UnwrapSound.Enabled) {
    UnwrapSound.Play(-1, false);
  } else if (const Ref<AudioClip> poof = ResourcePackageGeneral::Instance()->Sfx_Poof) {
    AudioManager::Play(AudioParams::Create(poof, object));
  }
  if (const Ref<Item> plain = item.As<Item>()) plain->PublicStart();
  object->SetLocalPosition({});
  item->DepthSorting.DetachFromParentDepthSorter();
  item->DepthSorting.CalculateBaseThickness();
  // Brings the item's lower edge level with the wrapper's. With the wrapper's at 2.0 and the
  // item's at 1.4, the item moves up by 0.6.
  item->SetPosition(item->Position() + Vector3{0, SortBottom(*owner) - SortBottom(*item), 0});
  // The item takes the wrapper's place under the same parent; without a parent it is sent down by
  // BoxCastDown.
  if (const Ref<GameObject> above = owner->GetObject()->Parent()) {
    item->DepthSorting.AttachToParentDepthSorter(above, true, -1);
  } else {
    item->BoxCastDown();
  }
  owner->DepthSorting.DetachFromParentDepthSorter();
  item->CheckForEventAreas(false);
  PlayEffectOn(UnwrapParticles ? UnwrapParticles->GetObject() : ResourcePackageGeneral::Instance()->Pfx_Confetti,
               object);
  // Told last, when the item is already active and in its place.
  if (const Ref<GiftBehaviour> gift = item->GetComponent<GiftBehaviour>()) gift->OnUnwrapped();
}

void Wrapping::LeaveTrash() {
  if (!spawnAllowed || !TrashObject) return;
  const Ref<Item> template_item = TrashObject->GetComponent<Item>();
  // A scrap appears only if its template is an item with its TrashCounter on. Without one the
  // unwrapping still counts as done.
  if (!template_item || !template_item->TrashCounter.Enabled) return;
  const Ref<GameObject> scrap = Instantiate(TrashObject, owner->Position() - Vector3{0, kTrashDrop, 0}, Quaternion());
  if (const Ref<ComponentContainer> container = scrap->GetComponent<ComponentContainer>()) {
    container->DepthSorting.OverrideAddToBaseDepthHandlers();
    container->DepthSorting.CalculateBaseThickness();
  }
}

void Wrapping::OnOwnerUpdate() {
  // A gift opened in frame 100 passes this test first in frame 101. While nothing is marked,
  // kNever is the largest int and no frame count exceeds it, so the wrapper stays.
  if (!Enabled || markDestroyFrame >= Time::FrameCount()) return;
  markDestroyFrame = kNever;
  if (owner) ZellDestroyer::Destroy(owner->GetObject());
}

}  // namespace kivo
