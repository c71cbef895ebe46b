/*
 * Makes items from templates, keeps one asleep at the dispense point, and counts the stock. An
 * item leaves stock in GetNewDispensible, which also notes its ID in spawnedIDs, and Restock
 * reverses both, so stock and IDs together stay at the full number. Start brings out the first
 * item; after that a first touch, a release into a container or a restock can call for the next.
 * Remote dispensing takes from the same stock but leaves the waiting item alone.
 */
#include "interactions/handout/dispenser.h"

#include <cmath>

#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"

namespace kivo {
namespace {

Ref<MeshAnimator> FirstAnimatorBelow(const Ref<GameObject>& object) {
  return object ? object->GetComponentInChildren<MeshAnimator>(Inactive::Include) : nullptr;
}

// Looks at the first child only: if that is no item, the result is null even when an item follows
// it.
Ref<Item> FirstItemBelow(const Ref<GameObject>& place) {
  return place && place->ChildCount() > 0 ? place->Child(0)->GetComponent<Item>() : nullptr;
}

}  // namespace

REGISTER_COMPONENT(Dispenser, ComponentContainer, isOrderedDispenser, NumberOfDispenseObjects, DispensePrefabReferences,
                   DispenseTransform, dispenseRotation, DispenseParticles, dispenseObjectHasCustomFrame,
                   OnDispenseSound, LastItemDispenseTransform, HideThisOnLastItem, numberOfObjectsAnimator,
                   AutoDispenseArea);
REGISTER_STATE(Dispenser, spawnedIDs, newDispensible);

void Dispenser::OnValidate() {
  ComponentContainer::OnValidate();
  // An ordered dispenser hands out each template once, so its stock follows from the list.
  if (isOrderedDispenser) NumberOfDispenseObjects = DispensePrefabReferences.Count();
  if (!DispenseTransform) DispenseTransform = GetObject();
  if (DispenseTransform->ChildCount() > 0)
    Log::Error("Dispensers must not have any children at start! ({})", GetObject()->HierarchyName());
}

void Dispenser::Awake() {
  ComponentContainer::Awake();
  if (!DispensePoint()->GetComponent<ComponentContainer>())
    Log::Error("{}'s dispenser transform has no component container!", Name());
}

void Dispenser::OnEnable() {
  ComponentContainer::OnEnable();
  if (AutoDispenseArea) Subscribed.Join(AllDispensers, this);
}

void Dispenser::Start() {
  // Either place may already hold an item at the start, and then no second one is made. The first
  // item comes out silently.
  if (LastItemDispenseTransform && LastItemDispenseTransform->ChildCount() > 0) {
    if (HideThisOnLastItem) HideThisOnLastItem->SetActive(false);
  } else if (DispensePoint()->ChildCount() == 0) {
    Dispense(true);
  }
  if (dispenseObjectHasCustomFrame) {
    if (const Ref<MeshAnimator> animator = FirstAnimatorBelow(DispensePoint())) animator->Jump(1);
  }
  TryUpdateNumberOfObjectsAnimator();
}

// Returns the item now waiting, or null when there is no stock, two or more children are at the
// dispense point, or no item could be made. One child is allowed, since a touched item may not
// have left yet when the next is called for.
Ref<Item> Dispenser::Dispense(bool silently) {
  // A stock below 0 comes only from a damaged file, and means empty.
  if (NumberOfDispenseObjects <= 0 || DispensePoint()->ChildCount() > 1) return nullptr;
  // The last item was made at its special place, and stock has come back since. That item moves to
  // the usual place instead of a new one being made, so the stock does not change and no effects
  // play.
  if (const Ref<Item> last = FirstItemBelow(LastItemDispenseTransform)) {
    last->DepthSorting.AttachToParentDepthSorter(DispensePoint(), false, -1);
    last->GetObject()->SetLocalPosition(Vector3::Zero());
    if (HideThisOnLastItem) HideThisOnLastItem->SetActive(true);
    return last;
  }
  Ref<GameObject> parent = DispensePoint();
  // Tested before GetNewDispensible lowers the count, so 1 means that the item about to be made is
  // the last in stock.
  if (NumberOfDispenseObjects == 1 && LastItemDispenseTransform) {
    parent = LastItemDispenseTransform;
    if (HideThisOnLastItem) HideThisOnLastItem->SetActive(false);
  }
  Ref<Item> item = GetNewDispensible(parent->Position());
  if (!item) return nullptr;
  item->DepthSorting.AttachToParentDepthSorter(parent, false, -1);
  SetAsleep(item, true);
  if (!silently) PlayDispenseEffects(item);
  return item;
}

void Dispenser::PlayDispenseEffects(const Ref<Item>& item) {
  if (DispenseParticles) {
    const Ref<GameObject> particles =
        ZellExtensions::SpawnUnique(DispenseParticles, item->Position(), Quaternion(), "");
    // An effect without a container component still plays, but is not attached to the item.
    spawnedParticlesCC = particles ? particles->GetComponent<ComponentContainer>() : nullptr;
    if (spawnedParticlesCC) spawnedParticlesCC->DepthSorting.AttachToParentDepthSorter(item->GetObject(), false, -1);
    item->DepthSorting.CalculateBaseThickness();
  }
  OnDispenseSound.Play(-1, false);
}

// Switches off what an item can do while it waits, and on again at its first touch. Parts that are
// not enabled on the item are left alone.
void Dispenser::SetAsleep(const Ref<Item>& item, bool asleep) const {
  if (asleep && item->Tappable.Enabled) {
    // Sends the state that the item already has once more, silently, before MyEnabled goes off
    // below. It does not flip the item.
    item->Tappable.IsOn() ? item->Tappable.TurnOn(true, false) : item->Tappable.TurnOff(true, false);
  }
  if (item->LiquidHolder.Enabled) item->LiquidHolder.Unfillable = asleep;
  if (item->Tappable.Enabled) item->Tappable.MyEnabled = !asleep;
  if (item->StatelessTappable.Enabled) item->StatelessTappable.MyEnabled = !asleep;
  if (item->StepTappable.Enabled) item->StepTappable.MyEnabled = !asleep;
  if (dispenseObjectHasCustomFrame) {
    // Frame 1 is the look of a waiting item and frame 0 that of a free one.
    if (const Ref<MeshAnimator> animator = FirstAnimatorBelow(item->GetObject())) animator->Jump(asleep ? 1 : 0);
  }
  for (const Ref<Container>& container : item->MyContainers) {
    if (!container) continue;
    if (const Ref<BoxCollider> collider = container->GetCollider2D()) collider->SetEnabled(!asleep);
  }
}

// Makes one item and moves it from stock to the spawned ones. On failure it returns null with the
// stock and the IDs unchanged. It does not check the stock, so callers must do that first.
Ref<Item> Dispenser::GetNewDispensible(Vector2 spawnPosition) {
  const int count = DispensePrefabReferences.Count();
  if (count == 0) {
    Log::Warning("{}'s dispenser has nothing to dispense", Name());
    return nullptr;
  }
  // Ordered ones hand out their templates in turn; more stock than templates, from a damaged file, repeats the first.
  const int index = isOrderedDispenser ? Clamp(count - NumberOfDispenseObjects, 0, count - 1) : Random::Range(0, count);
  // With three ordered templates, stock 3 gives index 0, stock 2 gives 1 and stock 1 gives 2. A
  // stock of 5 would give -2, which is clamped to 0.
  const KivoPrefabReference& reference = DispensePrefabReferences[index];
  const Ref<GameObject> original = reference.GetPrefab();
  const Ref<GameObject> made =
      original ? ZellExtensions::SpawnUnique(original, Vector3(spawnPosition), Quaternion::Euler(dispenseRotation),
                                             reference.KivoPrefabGUID)
               : nullptr;
  Ref<Item> item = made ? made->GetComponent<Item>() : nullptr;
  if (!item) {
    Log::Warning("{}'s dispenser could not make an item of {}", Name(), reference.GetPath());
    // An object that is no item must not stay in the scene, as nothing would count it or take it
    // back.
    if (made) Destroy(made);
    return nullptr;
  }
  // Done only once the item is known to be good. The link lets the item restock this dispenser
  // later, and the ID and the count must change together for the stock display to be right.
  item->DispensedComponent.DispensedFrom = this;
  spawnedIDs.Add(item->ID());
  --NumberOfDispenseObjects;
  newDispensible = item;
  TryUpdateNumberOfObjectsAnimator();
  return item;
}

Ref<Item> Dispenser::WaitingItem() const {
  if (const Ref<Item> waiting = FirstItemBelow(DispensePoint())) return waiting;
  return FirstItemBelow(LastItemDispenseTransform);
}

// Hands the waiting item straight to a container, as if it had been taken and dropped there.
// Combining with the contents is tried first, then placing it inside. The cool-down starts only on
// success, so a failed try can be repeated at once.
void Dispenser::DispenseAndRelease(const Ref<Container>& target) {
  if (IsCoolingDown()) return;
  Ref<Item> waiting = WaitingItem();
  if (!waiting) waiting = Dispense(false);
  if (!target || !waiting) return;

  const List<Ref<Item>> inside = target->GetComponentsInChildren<Item>(Inactive::Include);
  for (int i = inside.Count() - 1; i >= 0; --i) {
    const Ref<Item>& other = inside[i];
    // Passes over the container itself, the waiting item, and items that may not combine.
    if (other->GetObject() == target->GetObject() || other == waiting || !other->Combine.Enabled) continue;
    if (waiting->Combine.Combine()) {
      // Brings out the next item here, since this path does not go through OnFirstTouch.
      Dispense(false);
      StartCoolDown();
      return;
    }
  }
  if (target->HasRoomForSomething() && !waiting->Attachable.FailedContainerTest(target)) {
    waiting->DepthSorting.AttachToParentDepthSorter(target->GetObject(), false, -1);
    StartCoolDown();
    // Comes after the item is attached to its new parent, as this brings out the next one at the
    // dispense point and wakes this one.
    waiting->DispensedComponent.OnFirstTouch();
  }
}

void Dispenser::DispenseRemotely(Vector2 spawnPosition, const Ref<Container>& container) {
  if (NumberOfDispenseObjects <= 0) return;
  const Ref<Item> item = GetNewDispensible(spawnPosition);
  if (!item) return;
  // The item never waited at the dispense point, so its first touch must not bring out another.
  item->DispensedComponent.DispenseNewOnFirstTouch = false;
  if (container) {
    item->DepthSorting.AttachToParentDepthSorter(container->GetObject(), false, -1);
  } else {
    item->BoxCastDown();
  }
  PlayDispenseEffects(item);
}

void Dispenser::Restock(const Ref<Item>& item) {
  const Item& returned = *item;
  PlaysetScene* cache = PlaysetScene::CacheScene();
  // A failure here is only logged; the item still goes back into stock.
  if (!cache || !cache->GetOrPopulateActiveStateDict().Remove(returned.ID()))
    Log::Error("Failed to remove {} from cache dict!", returned.GetObject()->Name());
  spawnedIDs.Remove(returned.ID());
  ++NumberOfDispenseObjects;
  TryUpdateNumberOfObjectsAnimator();
  // Matters only when the stock rises from 0 to 1 with the usual place empty. With more in stock
  // an item has been called for already.
  if (NumberOfDispenseObjects == 1 && DispensePoint()->ChildCount() == 0) Dispense(false);
}

// Sorts saved IDs into stock or out. Those that the active state dict holds are removed from it
// and added to the stock; the others stay noted as out. With five saved and two in the dict, the
// stock rises by 2 and three remain. Without a cache scene all stay out.
void Dispenser::RestoreSpawnedIDs(const List<IDcomponent>& savedIDs) {
  spawnedIDs.clear();
  PlaysetScene* cache = PlaysetScene::CacheScene();
  for (const IDcomponent& id : savedIDs) {
    if (!cache || !cache->GetOrPopulateActiveStateDict().Contains(id)) {
      spawnedIDs.Add(id);
      continue;
    }
    ++NumberOfDispenseObjects;
    if (!cache->RemoveFromActiveDict(id)) Log::Error("Failed to remove {} from cache dict!", id);
  }
}

void Dispenser::TryUpdateNumberOfObjectsAnimator() {
  if (!numberOfObjectsAnimator) return;
  // The frame shows the share that is gone. With a last index of 10, 3 in stock and 1 out, 10 * (1
  // - 0.75) = 2.5 gives frame 2. A full stock gives frame 0 and an empty one the last frame.
  const int stock = Max(NumberOfDispenseObjects, 0);
  const int out = spawnedIDs.Count();
  const int last = numberOfObjectsAnimator->LastIndex();
  // With nothing in stock and nothing out, it is as empty as it can be.
  const int frame =
      stock + out == 0 ? last : FloorToInt(static_cast<float>(last) * (1 - static_cast<float>(stock) / (stock + out)));
  numberOfObjectsAnimator->Jump(Clamp(frame, 0, last));
}

}  // namespace kivo
