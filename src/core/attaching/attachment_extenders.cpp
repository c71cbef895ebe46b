/*
 * Two add-ons that react to something being attached. The first puts a copy of an effect on the
 * mouth of each arriving character or pet and keeps a record in AttachedMouths, keyed by the
 * mouth, so that the matching detach can find and destroy that copy. The second plays a random
 * clip when its item lands on a mask spot.
 */
#include "core/attaching/attachment_extenders.h"

#include "characters/character/character.h"
#include "characters/face/mouth.h"
#include "characters/pets/pet.h"
#include "characters/spots/mask_spot.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/util/cs_transform.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(AttachParticlesToAttachedObjects, Behaviour, Particles, surface, container,
                   onlyAttachToAirBreathers);
REGISTER_COMPONENT(AttachToFaceExtender, Behaviour, audioClip);

namespace {

// Anything other than a character or pet has no mouth here, which makes both the attach and the
// detach handler ignore it.
Ref<Mouth> MouthOf(const Ref<ComponentContainer>& thing) {
  if (const Ref<Character> character = thing.As<Character>()) return character->MyMouth;
  if (const Ref<Pet> pet = thing.As<Pet>()) return pet->MyMouth;
  return nullptr;
}

}  // namespace

// AttachParticlesToAttachedObjects

void AttachParticlesToAttachedObjects::OnEnable() {
  if (!surface) surface = GetComponent<WorldSurface>();
  if (!surface) container = GetComponent<Container>();
  // A surface wins over a container. The container's events come from its depth sorter but carry
  // the same argument, so one pair of handlers serves both.
  if (surface) {
    Subscribed.To(surface->OnAttachPost, this, &AttachParticlesToAttachedObjects::OnAttachToSurface);
    Subscribed.To(surface->OnDetachPost, this, &AttachParticlesToAttachedObjects::OnDetachFromSurface);
  } else if (container) {
    Subscribed.To(container->DepthSorting.OnAttachPost, this, &AttachParticlesToAttachedObjects::OnAttachToSurface);
    Subscribed.To(container->DepthSorting.OnDetachPost, this, &AttachParticlesToAttachedObjects::OnDetachFromSurface);
  } else {
    Log::Error("AttachParticlesToAttachedObjects is lacking a WorldSurface or Container!");
  }
}

void AttachParticlesToAttachedObjects::OnAttachToSurface(Ref<ComponentContainer> thing) {
  if (!thing.Is<PlaysetObject>() || !Particles) return;
  if (const Ref<Pet> pet = thing.As<Pet>();
      onlyAttachToAirBreathers && pet && pet->FloatsOnWater && pet->UseFloatBool) {
    return;
  }
  const Ref<Mouth> mouth = MouthOf(thing);
  if (!mouth) return;
  // Without one the effect could never be found again to take it away.
  if (!Particles->GetComponent<ComponentContainer>()) {
    Log::Warning("{}'s effect {} has no component container", GetObject()->HierarchyName(), Particles->Name());
    return;
  }
  const Ref<GameObject> effect = Instantiate(Particles, mouth->Position(), Quaternion::Identity());

  AttachedMouth record{.Mouth = mouth,
                       .AttachObject = effect->GetComponent<ComponentContainer>(),
                       .allCCs = effect->GetComponentsInChildren<ComponentContainer>(Inactive::Include)};
  // Made during play, so never written to the saved world as part of the scene.
  for (const Ref<ComponentContainer>& part : record.allCCs) part->MySaveState.Instantiated = true;
  DepthSort& sorting = record.AttachObject->DepthSorting;
  sorting.AttachToParentDepthSorter(mouth->GetObject(), false, -1);
  sorting.SortInHierarchy = SortOrder::Front;
  if (const Ref<ComponentContainer> base = ComponentContainer::GetBaseObjectForTransform(mouth->GetObject())) {
    base->DepthSorting.CalculateBaseThickness();
  }
  sorting.Sort();
  // Parenting comes first, since zeroing the local x and y centres the effect on the mouth only
  // once the mouth is its parent. The local z is left alone.
  CSTransform::SetLocalXAndY(effect, 0, 0);
  // Moving empties the record, so this has to come last. The sorting reference above points into
  // the effect's component and not into the record.
  AttachedMouths.Add(std::move(record));
}

void AttachParticlesToAttachedObjects::OnDetachFromSurface(Ref<ComponentContainer> thing) {
  const Ref<Mouth> mouth = MouthOf(thing);
  if (!mouth) return;
  const auto found =
      std::ranges::find_if(AttachedMouths, [&](const AttachedMouth& each) { return each.Mouth == mouth; });
  // A thing can leave without a record, for example a floating pet that was passed over on
  // arrival. The previous value is then cleared so that it isn't taken for this departure.
  if (found == AttachedMouths.end()) {
    detaching.reset();
    return;
  }
  // Copied before the erase, which makes the iterator invalid. The copy stays in place until the
  // next departure of something with a mouth.
  detaching = *found;
  if (detaching->AttachObject) Destroy(detaching->AttachObject->GetObject());
  AttachedMouths.erase(found);
}

// AttachToFaceExtender

void AttachToFaceExtender::OnEnable() {
  owner = GetComponent<Item>();
  if (owner) Subscribed.To(owner->OnAttachedTo, this, &AttachToFaceExtender::OnAttached);
}

void AttachToFaceExtender::OnAttached(Ref<ComponentContainer> new_parent) {
  // The empty list is ruled out before Pick, which would have nothing to choose from.
  if (!new_parent || !new_parent->GetComponent<MaskSpot>() || audioClip.empty()) return;
  AudioManager::Play(AudioParams::Create(Random::Pick(audioClip), GetObject()));
}

}  // namespace kivo
