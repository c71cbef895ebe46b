/*
 * Packs items into gift wrappers, on a wrapping surface or wherever the item is. WrapAfterBounce
 * leaves the short CreateWrapper to run after an object's bounce; that one picks a wrapper and
 * passes this spot on. The long CreateWrapper is given its wrapper and can wait a frame. Both end
 * in Wrap, which spawns the wrapper, stands it in the item's place and puts the item inside,
 * inactive but not destroyed, so that it can come out again.
 */
#include "online/wrapping/wrapping_spot.h"

#include "characters/pets/pet.h"
#include "core/audio/audio_manager.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "online/wrapping/wrapping.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(WrappingSpot, WorldSurface, WrappingPrefabReferences, PetSpecificWrappingPrefabReference,
                   WrappingArea);

namespace {

/// Wrapping effects show just in front of the wrapper.
constexpr float kEffectLocalZ = -1;

void PlayAt(const Ref<AudioClip>& clip, const Ref<GameObject>& emitter, float delay = 0) {
  if (clip) AudioManager::Play(AudioParams::Create(clip, emitter, {.Delay = delay}));
}

void PlayWrapEffects(Item& wrapper) {
  const ResourcePackageGeneral& general = *ResourcePackageGeneral::Instance();
  const Wrapping& wrapping = wrapper.WrappingComponent;
  // An override replaces all three standard sounds. The particles are chosen separately below, so
  // a wrapper may override one and keep the other.
  if (wrapping.OverrideWrapSound) {
    PlayAt(wrapping.OverrideWrapSound, wrapper.GetObject());
  } else {
    PlayAt(general.Sfx_WrapUp, wrapper.GetObject());
    PlayAt(general.Sfx_Poof, wrapper.GetObject());
    // The sparkle starts when the poof ends: after a poof of 0.8 seconds it waits 0.8, and without
    // a poof it starts at once.
    PlayAt(general.Sfx_Sparkle, wrapper.GetObject(), general.Sfx_Poof ? general.Sfx_Poof->Length() : 0);
  }
  const Ref<GameObject> effect =
      wrapping.OverrideWrapParticlesPrefab ? wrapping.OverrideWrapParticlesPrefab : general.Pfx_PoofOnce;
  if (!effect) return;
  const Ref<GameObject> copy = Instantiate(effect, wrapper.Position(), Quaternion());
  copy->SetParent(wrapper.GetObject(), Keep::WorldPose);
  const Vector3 at = copy->LocalPosition();
  copy->SetLocalPosition({at.x, at.y, kEffectLocalZ});
  if (const Ref<ParticleSystem> particles = copy->GetComponent<ParticleSystem>()) particles->Play();
}

// World height of an area's lower edge, or the given height when there is no area.
float Lowest(const Ref<CollisionArea>& area, float otherwise) {
  return area ? area->GetBottomWorldPoint().y : otherwise;
}

bool HoldsPet(const Ref<PlaysetObject>& object) {
  // Inactive children count as well: Wrap switches off what it packs, so a pet inside a wrapped
  // gift would be missed otherwise.
  return object.Is<Pet>() || object->GetComponentInChildren<Pet>(Inactive::Include);
}

}  // namespace

void WrappingSpot::Awake() {
  // Set ahead of the base class's Awake, so that whatever it does with the collider already meets
  // the right type.
  SurfaceCollider.Type = SurfaceType::WrappingArea;
  WorldSurface::Awake();
  if (!WrappingArea) Log::Error("{} is missing it's wrapping area!", Name());
  if (WrappingPrefabReferences.empty()) Log::Error("{} is missing it's Wrappings objects!", Name());
}

void WrappingSpot::OnEnable() {
  WorldSurface::OnEnable();
  Subscribed.Join(AllWrappingSpots, this);
}

void WrappingSpot::WrapAfterBounce(Ref<PlaysetObject> object) {
  // CreateWrapper is overloaded, and the cast selects the version that takes just the object.
  object->PostBounce.Set(this, static_cast<void (WrappingSpot::*)(Ref<PlaysetObject>)>(&WrappingSpot::CreateWrapper));
}

void WrappingSpot::CreateWrapper(Ref<PlaysetObject> object) {
  if (!object) return;
  // A pet gets the special wrapper only if one is set; otherwise it is wrapped like anything else.
  const bool forPet = PetSpecificWrappingPrefabReference.HasReference() && HoldsPet(object);
  // Keeps Random::Pick from being given an empty list.
  if (!forPet && WrappingPrefabReferences.empty()) return;
  const KivoPrefabReference& wrapper =
      forPet ? PetSpecificWrappingPrefabReference : Random::Pick(WrappingPrefabReferences);
  Wrap(wrapper, object.As<Item>(), this, false, true);
}

void WrappingSpot::CreateWrapper(Ref<PlaysetObject> object, KivoPrefabReference wrapper, bool delayed,
                                 bool useItemRotation, bool playFx) {
  const Ref<Item> item = object.As<Item>();
  if (!item) return;
  if (delayed) {
    // The routine runs on the item and takes its arguments by value, since the caller's own may be
    // gone by the next frame.
    item->StartCountedCoroutine(WrapNextFrame(std::move(wrapper), item, useItemRotation, playFx));
  } else {
    Wrap(wrapper, item, nullptr, useItemRotation, playFx);
  }
}

Routine WrappingSpot::WrapNextFrame(KivoPrefabReference wrapper, Ref<Item> item, bool useItemRotation, bool playFx) {
  co_await NextFrame();
  // The item may have been destroyed during the wait.
  if (item) Wrap(wrapper, item, nullptr, useItemRotation, playFx);
}

// Without a spot the wrapper joins the item's parent, or is sent down by BoxCastDown if there is
// none. If the template cannot be found, that is logged and the item stays as it was.
void WrappingSpot::Wrap(const KivoPrefabReference& wrapper, Ref<Item> item, Ref<WrappingSpot> spot,
                        bool useItemRotation, bool playFx) {
  if (!item) return;
  const Ref<GameObject> prefab = wrapper.GetPrefab();
  if (!prefab) {
    Log::Error("{} could not be wrapped: no wrapper template {}", item->Name(), wrapper.GetPath());
    return;
  }
  const Ref<GameObject> made =
      ZellExtensions::SpawnUnique(prefab, item->Position(), Quaternion(), wrapper.KivoPrefabGUID);
  const Ref<Item> paper = made->GetComponent<Item>();
  if (!paper) {
    Log::Error("The wrapper {} is no item", made->Name());
    return;
  }
  // Turned before the lower edges are measured, because a turn can move the wrapper's lowest
  // point.
  if (useItemRotation) paper->GetObject()->SetLocalEulerAngles({0, 0, item->GetObject()->LocalEulerAngles().z});

  // The wrapper stands where the item stood.
  const float itemBottom = Lowest(item->GroundBox(), item->Position().y);
  const float paperBottom = Lowest(paper->GroundBox(), paper->Position().y);
  // Keeps the distance between the wrapper's position and its lower edge. With the item's edge at
  // 1.0 and a wrapper at 3.0 whose edge is at 2.2, the distance is 0.8, so the wrapper goes to 1.8
  // and its edge to 1.0.
  paper->SetPosition({paper->Position().x, itemBottom + (paper->Position().y - paperBottom), item->Position().z});

  if (playFx) PlayWrapEffects(*paper);

  // The parent and, below, the sibling index are read while the item is still in its old place;
  // once it has moved into the wrapper they would describe the wrapper instead.
  const Ref<GameObject> parent = item->GetObject()->Parent();
  if (spot) {
    paper->DepthSorting.AttachToParentDepthSorter(spot->GetObject(), false, -1);
  } else if (parent) {
    paper->DepthSorting.AttachToParentDepthSorter(parent, false, item->GetObject()->SiblingIndex());
  } else {
    paper->BoxCastDown();
  }
  paper->WrappingComponent.SetContainedItem(item->GetObject());
  item->DepthSorting.DetachFromParentDepthSorter();
  item->DepthSorting.AttachToParentDepthSorter(paper->GetObject(), false, -1);
  // Switched off last, after its edge, parent and index have been used and it hangs under the
  // wrapper. Wrapping::Release switches it on again.
  item->GetObject()->SetActive(false);
}

}  // namespace kivo
