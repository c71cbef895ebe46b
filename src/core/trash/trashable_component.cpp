/*
 * Decides whether an item goes into a bin, a mouth or a till, and plays its way there. Attach
 * serves a released item and looks for mouths and tills that it touches; FindSpecialSurface serves
 * a moving one and picks a bin or till from its cast hits. ThrowAway does the flight for Attach,
 * directly for a till and through BeEatenBy for a mouth. What flies is a copy, so the original can
 * be destroyed at once or kept if the mouth wants it. Attach and FindSpecialSurface refuse an item
 * that holds anything unthrowable.
 */
#include "core/trash/trashable_component.h"

#include <tuple>
#include <utility>

#include "characters/character/character.h"
#include "characters/face/mouth.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/trash/hit_trash_surface.h"
#include "core/trash/trash.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "interactions/motion/temporary_flying_object.h"
#include "props/machines/shop/cash_register.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_destroyer.h"
#include "world/collision/collision_area.h"
#include "world/collision/scene_blocker.h"

namespace kivo {

REGISTER_SUBCOMPONENT(TrashableComponent, KivoComponent, Edible, FoodPrimary, FoodSecondary, PostEatParticles, EatType,
                      Cashable, TrashOnTap);

namespace {

/// The surfaces that only things which can be thrown away land on.
constexpr int kTrashLayerBit = 1 << 11;
// Shorter than a bin's default FlyTime of 0.25, so the squish begins about 0.05 seconds before the
// copy lands.
constexpr float kIntoTrashDelay = 0.2f;
constexpr float kIntoTrashArcLift = 2;
constexpr float kIntoMouthTime = 0.2f;
constexpr float kIntoTillTime = 0.25f;
constexpr float kIntoTillArcHeight = 3;
constexpr float kConfettiInFront = -1;

// Takes the field, not the clip, so that a missing package and an empty clip are both handled
// here, by playing nothing.
void Play2D(Ref<AudioClip> ResourcePackageGeneral::* clip) {
  const Ref<ResourcePackageGeneral> general = ResourcePackageGeneral::Instance();
  if (general && (*general).*clip) AudioManager::Play(AudioParams::Create((*general).*clip));
}

// What a mouth shows of the food that it eats, each as the mouth and as the food names it.
constexpr std::tuple kEaten{std::pair{&Mouth::CurParticleColor, &TrashableComponent::FoodPrimary},
                            std::pair{&Mouth::CurSubparticleColor, &TrashableComponent::FoodSecondary},
                            std::pair{&Mouth::PostEatParticles, &TrashableComponent::PostEatParticles}};

}  // namespace

// The record

KEPT_RECORD_FIELDS(TrashableComponent::SerializableTrashableComponent, TrashableComponent,
                   records::Kept(&_::SliceComboFoodPrimaryColor, &TrashableComponent::FoodPrimary),
                   records::Kept(&_::SliceComboFoodSecondaryColor, &TrashableComponent::FoodSecondary));

// The item's side

void TrashableComponent::Awake(const Ref<ComponentContainer>& container) {
  KivoComponent::Awake(container);
  owner = container.As<Item>();
}

void TrashableComponent::OnOwnerStart() {
  // Without an owner the area stays null, and Attach then finds neither mouth nor till.
  trashDetectionArea = owner ? owner->Attachable.AttachDetectionArea : nullptr;
  if (!Enabled && owner) owner->WorldCollisionDetector.ModifyLayermask(false, true, kTrashLayerBit);
}

// One exception is enough: a box with nine trashable items and one whose Trashable is disabled
// can't be thrown away. Inactive children count as well, and so does a character anywhere inside.
bool TrashableComponent::ContainsUnthrowable() const {
  if (!owner) return false;
  for (const Ref<Item>& item : owner->GetComponentsInChildren<Item>(Inactive::Include)) {
    if (!item->Trashable.Enabled) return true;
  }
  return static_cast<bool>(owner->GetComponentInChildren<Character>(Inactive::Include));
}

// The goal is tried as a bin, then a mouth, then a till, and the first match wins. If it is null
// or none of these, nothing flies, but `destroy` still removes the item.
void TrashableComponent::ThrowAway(Ref<GameObject> goal, bool destroy) {
  if (!owner) return;
  const Ref<GameObject> object = owner->GetObject();
  if (const Ref<Trash> trash = goal ? goal->GetComponent<Trash>() : nullptr) {
    owner->DepthSorting.AttachToParentDepthSorter(goal);
    trash->Ate(owner, kIntoTrashDelay);
    const float bottom = owner->GroundBox() ? owner->GroundBox()->GetBottomCenterWorldPoint().y : object->Position().y;
    // Raises the arc by the distance from the item's position to its bottom. With the position at
    // y 1 and the bottom at 0.4, the lift is 0.6 + 2 = 2.6; without a ground box it is just 2.
    const float lift = Abs(object->Position().y - bottom) + kIntoTrashArcLift;
    TemporaryFlyingObject::ArcCopyToTrash(object, goal, trash->FlyTime, lift, true);
  } else if (const Ref<Mouth> mouth = goal ? goal->GetComponent<Mouth>() : nullptr) {
    // The mouth needs the food's colours and particles before PlayParticles runs, so they are
    // copied before the flight starts.
    CopyInto(*mouth, *this, kEaten);
    TemporaryFlyingObject::CubicCopyToTrash(object, goal, kIntoMouthTime,
                                            Tied(&*mouth, [mouth] { mouth->PlayParticles(); }));
  } else if (const Ref<CashRegister> till = goal ? goal->GetComponent<CashRegister>() : nullptr) {
    TemporaryFlyingObject::ArcCopyToTrash(object, goal, kIntoTillTime, kIntoTillArcHeight, false);
    till->EatCash();
  }
  if (destroy) ZellDestroyer::Destroy(object);
}

// Reads `owner` unchecked, so callers test it first, as Attach does. An item without a ground box
// is never blocked.
bool TrashableComponent::IsBlocked(const ComponentContainer& target) const {
  const Ref<CollisionArea> box = owner->GroundBox();
  return box && SceneBlocker::DoesOverlapWithSceneBlockers(box, target.Position().z, owner->GetObject());
}

// Mouths come before tills, so an item that is both edible and cashable and touches both gets
// eaten. Among several candidates of one kind, the one with the lowest z takes it.
bool TrashableComponent::Attach() {
  if (!Enabled || !owner || ContainsUnthrowable()) return false;
  if (Edible) {
    List<Ref<Mouth>> mouths;
    for (const Ref<Mouth>& mouth : Mouth::AllMouths) {
      if (mouth && mouth->MouthArea && trashDetectionArea && mouth->MouthArea->Touches(trashDetectionArea) &&
          !IsBlocked(*mouth)) {
        mouths.Add(mouth);
      }
    }
    if (!mouths.empty()) {
      BeEatenBy(ComponentContainer::GetComponentContainerWithLowestZ(mouths));
      return true;
    }
  }
  if (Cashable) {
    List<Ref<CashRegister>> tills;
    for (const Ref<CashRegister>& till : CashRegister::AllCashRegisters) {
      if (till && till->CashArea && trashDetectionArea && till->CashArea->Touches(trashDetectionArea) &&
          !IsBlocked(*till)) {
        tills.Add(till);
      }
    }
    if (!tills.empty()) {
      ThrowAway(ComponentContainer::GetComponentContainerWithLowestZ(tills)->GetObject(), true);
      return true;
    }
  }
  return false;
}

void TrashableComponent::BeEatenBy(Ref<Mouth> mouth) {
  // The item is kept for now, because ReactToEating still has to look at it and its answer decides
  // whether it is destroyed.
  ThrowAway(mouth->GetObject(), false);
  const Mouth::EnumPostEatAction action = mouth->ReactToEating(owner);
  switch (action) {
    case Mouth::EnumPostEatAction::Destroy: ZellDestroyer::Destroy(owner->GetObject()); break;
    case Mouth::EnumPostEatAction::DoNothing: break;
    default: Raise("Argument out of range: the mouth of {} answered {}", mouth->Name(), static_cast<int>(action));
  }
  switch (EatType) {
    case EatTypeEnum::Normal: return Play2D(&ResourcePackageGeneral::Sfx_Chew);
    case EatTypeEnum::Crispy: return Play2D(&ResourcePackageGeneral::Sfx_ChewCrispy);
    case EatTypeEnum::Slushy: return Play2D(&ResourcePackageGeneral::Sfx_ChewSloppy);
    case EatTypeEnum::Swallow: return Play2D(&ResourcePackageGeneral::Sfx_ChewSwallow);
  }
}

// Collects the bins and tills among the hits, sorts them in the order of travel and moves the item
// to the first that will have it. With hits at y 1 and 3, a falling item tries 3 first and a
// rising one 1.
bool TrashableComponent::FindSpecialSurface(const List<CollisionHit>& hits, bool going_up) {
  if (!Enabled || !owner || ContainsUnthrowable()) return false;
  List<HitTrashSurface> found;
  for (const CollisionHit& hit : hits) {
    if (!hit.collisionCollider) continue;
    const Ref<CashRegister> till = Cashable ? hit.collisionCollider->GetComponent<CashRegister>() : nullptr;
    // A collider that is both till and bin counts as a till for a cashable item. Any other item
    // ignores the till and can still use the bin.
    const Ref<Trash> trash = till ? nullptr : hit.collisionCollider->GetComponent<Trash>();
    if (till || trash) found.Add({hit.collisionCollider, hit.collisionPoint, trash, till, going_up});
  }
  found.Sort([](const HitTrashSurface& a, const HitTrashSurface& b) { return a.CompareTo(b) < 0; });

  const Ref<CollisionArea> box = owner->GroundBox();
  for (const HitTrashSurface& hit : found) {
    // A till takes the item at any distance along the cast; only bins have a limit.
    if (hit.CashRegisterComponent) {
      owner->MoveToCollider(hit.Point, &hit.CashRegisterComponent->Surface);
      return true;
    }
    const float bottom = box ? box->GetBottomWorldPoint().y : owner->Position().y;
    // With the default limit of 0.25 and a bin hit at y 3, a bottom at 3.2 drops in, while one at
    // 3.4 passes on to the next hit.
    if (Abs(bottom - hit.Point.y) <= hit.TrashComponent->MaxDropDistance) {
      owner->MoveToCollider(hit.Point, &hit.TrashComponent->Surface);
      return true;
    }
  }
  return false;
}

void TrashableComponent::OnTap() {
  if (!Enabled || !TrashOnTap || !owner) return;
  const Ref<GameObject> object = owner->GetObject();
  const Ref<ResourcePackageGeneral> general = ResourcePackageGeneral::Instance();
  if (general && general->Pfx_Confetti) {
    // Where the item was, just in front of it.
    const Ref<GameObject> confetti = Instantiate(general->Pfx_Confetti, object->Position());
    // The item is the parent only while the local z is set. Letting go afterwards keeps the
    // confetti from being destroyed with the item below.
    confetti->SetParent(object);
    confetti->SetLocalPosition(confetti->LocalPosition().WithZ(kConfettiInFront));
    confetti->SetParent(nullptr);
    if (const Ref<ParticleSystem> particles = confetti->GetComponent<ParticleSystem>()) particles->Play();
  }
  Play2D(&ResourcePackageGeneral::Sfx_PartyPopper);
  ZellDestroyer::Destroy(object);
}

}  // namespace kivo
