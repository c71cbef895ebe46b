/*
 * Decides what happens when one item is dropped on another. CombineAndReturn collects the enabled
 * items that CanBeDroppedOn accepts, settles on one target and asks CombinationTable for a recipe.
 * With a recipe, CombineInto spawns the dish and keeps both ingredients under it, switched off;
 * without one, the pair may go to StackOn. The recipes come from the first table to start, so no
 * dish can be found before that.
 */
#include "core/combining/combineable.h"

#include "core/assets/shared_prefab_references.h"
#include "core/attaching/hand.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/combining/combination_table.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/util/cs_transform.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/particles/particle_system.h"
#include "interactions/handout/dispenser.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"
#include "world/collision/scene_blocker.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_SUBCOMPONENT(Combineable, KivoComponent, SliceInCookingContainer, CombineID, CombineArea,
                      AlternativeCombineArea, IsSliceCombo, IsSliced, BottomSlicePrefabReference,
                      TopSlicePrefabReference);
REGISTER_STATE(Combineable, IsInSliceCombo, BottomSlice, TopSlice, sliceCombo, originalObject);

namespace {

/// The poof is drawn this far behind the camera's near plane.
constexpr float kPoofDistance = 2;

Routine PlayParticlesNextFrame(Ref<ParticleSystem> particles) {
  co_await NextFrame();
  // The effect may be gone after the wait, so the reference is tested only now.
  if (particles) particles->Play();
}

void PlayPoofSound(const Ref<AudioClip>& clip, const Ref<GameObject>& at, float delay) {
  if (!clip) return;
  AudioManager::Play(AudioParams::Create(clip, at, {.Delay = delay, .Category = ""}), false, false);
}

/// Lies in something that keeps food apart, or is being handed out, or is out of sight.
bool IsOutOfReach(const Combineable& candidate) {
  const Ref<Item>& item = candidate.owner;
  const Ref<GameObject> parent = item->GetObject()->Parent();
  if (parent) {
    if (const Ref<Container> container = parent->GetComponent<Container>(); container && !container->AllowsCombining) {
      return true;
    }
    if (const Ref<WorldSurface> surface = parent->GetComponent<WorldSurface>();
        surface && !surface->AllowFoodCombining) {
      return true;
    }
  }
  if (candidate.IsInSliceCombo || item->IsInWater()) return true;
  // A dispenser counts on the parent or anywhere above it, even one that is switched off.
  return parent && parent->GetComponentInParent<Dispenser>(Inactive::Include);
}

}  // namespace

// Life

void Combineable::Awake(const Ref<ComponentContainer>& container) {
  // A disabled part gets no owner, which is why the later methods test for one.
  if (!Enabled) return;
  owner = container.As<Item>();
  KivoComponent::Awake(container);
}

void Combineable::OnOwnerEnable() {
  if (!Enabled) return;
  Subscribed.Join(AllCombineables, this);
  // A stack that was switched off before its set-up ran does it now, as late as a fresh one: what switches it on
  // again, a load or the character pool handing it back, puts its pieces back onto it only afterwards.
  if (hasTriedCalculatingAreasAndDepthSortDelayed && !hasCalculatedAreasAndDepthSort && owner) {
    owner->StartRoutine(CalculateAreasAndDepthSortDelayed());
  }
}

// Recognises a stack by comparing the object's prefab path with that of the shared stack prefab. A
// failed lookup is only logged and leaves IsSliceCombo as it was.
void Combineable::OnOwnerStart() {
  if (!Enabled || !owner) return;
  std::string stack_path = "unavailable_1";
  std::string own_path = "unavailable_2";
  try {
    const Ref<SharedPrefabReferences> shared = SharedPrefabReferences::GetSharedInstance();
    if (!shared) Raise("no shared references");
    stack_path = shared->StaticSliceComboPrefabReference.GetPath();
    // A record that is not bound to its place yet knows no path; the template the object was made from does.
    const bool unplaced = owner->MySICC && owner->MySICC->ID().SceneID == 0;
    own_path = unplaced ? owner->GetObject()->TemplatePath() : owner->GetPrefabPath();
    // Two empty paths would compare equal below and turn an ordinary item into a stack.
    if (stack_path.empty() || own_path.empty()) Raise("no path");
  } catch (const std::exception&) {
    Log::Info("Could not find prefab path.");
    return;
  }
  if (stack_path != own_path) return;
  IsSliceCombo = true;
  owner->StartRoutine(CalculateAreasAndDepthSortDelayed());
}

// The bottom slice alone decides; a missing top slice does not matter here.
bool Combineable::IsSliceable() const { return static_cast<bool>(BottomSlicePrefabReference.GetPrefab()); }

// Record

KEPT_RECORD_FIELDS(Combineable::SerializableCombineable, Combineable,
                   records::Kept(&_::IsSliced, &Combineable::IsSliced));

// Combining

bool Combineable::CanBeDroppedOn(const Combineable& other) const {
  if (!other.Enabled || !other.owner) return false;
  if (!CombineArea) {
    Log::Warning("Combinable without a combine area -> {}", owner->Name());
    return false;
  }
  // Needed even when the other has an alternative area, which would be the one used.
  if (!other.CombineArea) {
    Log::Warning("Combinable without a combine area -> {}", other.owner->Name());
    return false;
  }
  const Ref<Item>& item = other.owner;
  if (SceneBlocker::DoesOverlapWithSceneBlockers(item->GroundBox(), other.MyTransform->Position().z,
                                                 other.MyTransform)) {
    return false;
  }
  // The alternative area replaces the normal one only for the thing dropped on; the thing being
  // dropped uses its CombineArea.
  const Ref<CollisionArea>& their_area =
      other.AlternativeCombineArea ? other.AlternativeCombineArea : other.CombineArea;
  // AllCombineables also holds this very object, which must not become its own target.
  if (&other == this || !CombineArea->Touches(their_area)) return false;
  if (IsOutOfReach(other)) return false;
  // A stack is never put onto its own pieces.
  return !(IsSliceCombo && other.MyTransform->IsAtOrBelow(owner->GetObject()));
}

// Returns the dish or the stack, or null when nothing was combined. An item that has content never
// starts a combination.
Ref<Item> Combineable::CombineAndReturn() {
  if (!Enabled || !owner || owner->HasContent()) return nullptr;
  // Only stacks and sliceable things start a combination.
  if (!IsSliceCombo && !IsSliceable()) return nullptr;

  List<Ref<Item>> candidates;
  // Walks a copy, so that the shared list may change while candidates are tested.
  for (const Ref<Combineable>& other : List<Ref<Combineable>>(AllCombineables)) {
    if (other && CanBeDroppedOn(*other)) candidates.Add(other->owner);
  }
  if (candidates.empty()) return nullptr;
  // Only this candidate is tried. If it has content, is being touched or does not fit, the drop
  // fails without turning to the next.
  const Ref<Item> target = ComponentContainer::GetComponentContainerWithLowestZ(candidates);

  const std::optional<KivoPrefabReference> dish = CombinationTable::GetResult(owner, target);
  // A recipe whose result has no prefab counts as none, so stacking still gets its chance.
  const bool has_dish = dish && dish->GetPrefab();
  if (target->HasContent() || target->IsBeingTouched()) return nullptr;
  if (has_dish) return CombineInto(*dish, target);
  const Combineable& theirs = target->Combine;
  // The target needs just one of these, and being sliced already is enough. The dropped item
  // passed the stricter test at the top, where a mere slice is refused.
  if (theirs.IsSliceCombo || theirs.IsSliceable() || theirs.IsSliced) return StackOn(target);
  Log::Info("Tried to slice combine an item that doesnt have any sliced prefabs assigned, bailing out -> {}",
            target->Name());
  return nullptr;
}

// Spawns the dish where the target is, gives it the target's place in a hand or on another item,
// and then puts both ingredients under it. The target's parent must be read before the target is
// attached to the dish, or the place to take over would be lost.
Ref<Item> Combineable::CombineInto(const KivoPrefabReference& dish, Ref<Item> target) {
  const Vector3 at = target->Position();
  Ref<Item> result = ZellExtensions::SpawnUnique(dish.GetPrefab(), at, Quaternion::Identity(), dish.KivoPrefabGUID)
                         ->GetComponent<Item>();
  if (!result) {
    Log::Error("The dish {} is no item", dish.GetPath());
    return nullptr;
  }
  const Ref<GameObject> made = result->GetObject();
  if (target->GroundBox() && result->GroundBox()) {
    // How high the dish's origin lies above its lowest ground point. With the origin at 5 and that
    // point at 4.6 it is 0.4, so on a target whose bottom is at 2 the dish goes to 2.4 and both
    // stand on the same line.
    const float standing = made->Position().y - result->GroundBox()->GetBottomWorldPoint().y;
    CSTransform::SetY(made, target->GroundBox()->GetBottomCenterWorldPoint().y + standing);
  }
  Poof(result, made);
  result->PublicStart();

  bool in_container = false;
  if (const Ref<GameObject> parent = target->GetObject()->Parent()) {
    // An item as parent is tested first, so the hand branch is reached only when the parent itself
    // is no item. In both, the target leaves before the dish is attached.
    if (parent->GetComponent<Item>()) {
      target->DepthSorting.DetachFromParentDepthSorter();
      result->DepthSorting.AttachToParentDepthSorter(parent, false, -1);
    } else if (target->IsInHand) {
      target->DepthSorting.DetachFromParentDepthSorter();
      if (const Ref<Hand> hand = parent->GetComponent<Hand>()) {
        result->DepthSorting.AttachToParentDepthSorter(hand->GetObject(), false, -1);
      }
      result->IsInHand = true;
    } else {
      // Remembered for the end, where a dish in a container is not cast down.
      in_container = static_cast<bool>(parent->GetComponent<Container>());
      // Leaving properly, so that no container or surface goes on listing what is now part of the dish.
      target->DepthSorting.DetachFromParentDepthSorter();
    }
  }

  owner->DepthSorting.AttachToParentDepthSorter(made, false, -1);
  CSTransform::SetLocalXAndY(owner->GetObject(), 0, 0);
  // The ingredients are switched off, not destroyed, and stay with the dish. Only the dropped one
  // is also moved to its centre.
  owner->GetObject()->SetActive(false);
  target->DepthSorting.AttachToParentDepthSorter(made, false, -1);
  target->GetObject()->SetActive(false);
  if (!result->IsInHand && !in_container) result->BoxCastDown();
  return result;
}

// Shows and sounds the moment of combining. A finished dish, or anything with Money in its name,
// gets the plain poof; another stack gets the stain sound and crumbs. Missing clips or effects are
// skipped one by one, so sound can play without particles.
void Combineable::Poof(Ref<Item> activeObject, Ref<GameObject> transform) {
  const Ref<ResourcePackageGeneral> general = ResourcePackageGeneral::Instance();
  if (!general || !transform) return;
  const bool plain = !activeObject->Combine.IsSliceCombo || transform->Name().find("Money") != std::string::npos;
  const Ref<AudioClip>& first = plain ? general->Sfx_Poof : general->Sfx_Stain;
  PlayPoofSound(first, transform, 0);
  // The sparkle follows the first sound: after a poof of 0.8 seconds it is delayed by 0.8, and
  // without a first clip it starts at once.
  PlayPoofSound(general->Sfx_Sparkle, transform, first ? first->Length() : 0);

  const Ref<GameObject>& effect = plain ? general->Pfx_PoofOnce : general->Pfx_PoopyPoof;
  if (!effect) return;
  const Ref<GameObject> poof = Instantiate(effect, transform->Position(), Quaternion::Identity());
  const Ref<ParticleSystem> particles = poof->GetComponent<ParticleSystem>();
  if (!plain) {
    // Crumbs in the colours of the food.
    if (const Ref<Item> food = transform->GetComponent<Item>()) {
      if (particles) particles->StartColor = food->Trashable.FoodPrimary;
      for (const Ref<GameObject>& child : poof->Children()) {
        if (const Ref<ParticleSystem> crumbs = child->GetComponent<ParticleSystem>()) {
          crumbs->StartColor = food->Trashable.FoodSecondary;
        }
      }
    }
  }
  if (const Ref<Camera> camera = Camera::Main()) {
    // With a near plane of 0.3 and the camera at z -10, the poof is put at -7.7.
    CSTransform::SetLocalZ(poof, camera->NearClipPlane + camera->Position().z + kPoofDistance);
  }
  // The routine runs on the item, not on the effect that it starts.
  activeObject->StartRoutine(PlayParticlesNextFrame(particles));
}

// The recipes

std::optional<KivoPrefabReference> CombineMap::GetResult(Ref<Item> item1, Ref<Item> item2) const {
  // Reads the kind from the Item on the ingredient's prefab; no prefab or no Item gives no kind,
  // and such a recipe never matches.
  const auto kind_of = [](const KivoPrefabReference& reference) {
    const Ref<GameObject> made = reference.GetPrefab();
    const Ref<Item> item = made ? made->GetComponent<Item>() : nullptr;
    return item ? std::optional(item->Combine.CombineID) : std::nullopt;
  };
  const std::optional<CombineIDEnum> a = kind_of(ComboObject1PrefabReference);
  const std::optional<CombineIDEnum> b = kind_of(ComboObject2PrefabReference);
  if (!a || !b) return std::nullopt;
  const CombineIDEnum x = item1->Combine.CombineID;
  const CombineIDEnum y = item2->Combine.CombineID;
  // Compares kinds, not prefabs, in both orders: a recipe of Tomato and Cheese also serves when
  // cheese is dropped on a tomato, whichever prefab either came from.
  if ((*a == x && *b == y) || (*b == x && *a == y)) return ResultPrefabReference;
  return std::nullopt;
}

std::optional<KivoPrefabReference> CombinationTable::GetResult(Ref<Item> item1, Ref<Item> item2) {
  // The first match wins, so the order of the list decides between two recipes for the same pair.
  for (const CombineMap& map : AllCombinations) {
    if (std::optional<KivoPrefabReference> result = map.GetResult(item1, item2)) return result;
  }
  return std::nullopt;
}

void CombinationTable::Start() {
  // Only the first table of the run counts.
  if (initialised) return;
  // The shared list is static, so these recipes remain after the table's scene is left.
  AllCombinations.AddAll(Combinations);
  initialised = true;
}

REGISTER_STRUCT(CombineMap, ComboObject1PrefabReference, ComboObject2PrefabReference, ResultPrefabReference);
REGISTER_COMPONENT(CombinationTable, Behaviour, Combinations);

}  // namespace kivo
