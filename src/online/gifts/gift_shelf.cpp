/*
 * Shows one slice of a month's gifts on a shelf and moves the shelf when the stack scrolls. Open
 * takes a slot shared with the manager, brings its stored things back from the manager's pool,
 * then spawns the gifts still to be placed and spreads them over the surface. Close goes the other
 * way, writing the pose of what lies there into the slot and handing the things to the pool, so it
 * has to run before another slot is opened. MoveTo only sets up a glide, which Update carries out.
 */
#include "online/gifts/gift_shelf.h"

#include <algorithm>

#include "core/items/item.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/time.h"
#include "online/gifts/gift.h"
#include "online/gifts/gift_date_codec.h"
#include "online/gifts/gift_serialization_manager.h"
#include "online/gifts/gift_shelf_manager.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"

namespace kivo {

namespace {

/// The `count` entries from `first` on; raises when they are not all there.
List<GiftSaveState> Range(const List<GiftSaveState>& list, int first, int count) {
  if (first < 0 || count < 0 || first + count > list.Count()) {
    Raise("The range of {} from {} is not within {} gifts", count, first, list.Count());
  }
  return List<GiftSaveState>(list.begin() + first, list.begin() + first + count);
}

GameObject& ObjectOf(const ComponentContainer& cc) { return *cc.GetObject(); }

/// Where a thing lies on the shelf's plane.
struct FlatPlace {
  static Vector2 ToRecord(const GameObject& object) {
    const Vector3 at = object.LocalPosition();
    return {at.x, at.y};
  }
  static void Into(GameObject& object, Vector2 at) { object.SetLocalPosition({at.x, at.y, 0}); }
};

/// How it is turned on the shelf's plane.
struct FlatTurn {
  static float ToRecord(const GameObject& object) { return object.LocalEulerAngles().z; }
  static void Into(GameObject& object, float angle) { object.SetLocalEulerAngles({0, 0, angle}); }
};

}  // namespace

KEPT_RECORD_FIELDS(GiftShelfSaveData::ShelfItemInfo, ComponentContainer,
                   records::SavedFrom(records::IdOrLegacyHash(&_::UniqueID), &ComponentContainer::ID),
                   records::Kept<FlatPlace>(&_::LocalPosition, &ObjectOf),
                   records::Kept<FlatTurn>(&_::localEulerAngleZ, &ObjectOf));
RECORD_FIELDS(GiftShelfSaveData, &_::IsNeutral, records::With<GiftDateCodec>(&_::Date), &_::ReservedGiftSlots,
              &_::CurrentGiftSlot, &_::Items, &_::ShelfMonthIndex);

REGISTER_COMPONENT(GiftShelfBehaviour, WorldSurface, svgComponent, objectParent, moveUpCurve, rotationUpCurve,
                   moveDownCurve, rotationDownCurve);
REGISTER_STATE(GiftShelfBehaviour, currentGraphics, fromHeight, targetHeight, moveEval, speedModifier,
               rotationRandomizer, movingUp, isOpen);

void GiftShelfBehaviour::Awake() {
  WorldSurface::Awake();
  // Stays null when no manager lies above the shelf; LoadCC then restores nothing, and Close
  // records the things but leaves them where they are.
  manager = GetComponentInParent<GiftShelfManager>();
}

bool GiftShelfBehaviour::GiftSaveStateSorter(const GiftSaveState& a, const GiftSaveState& b) { return a.Date < b.Date; }

void GiftShelfBehaviour::Open(const GiftShelfSlot& saveData, const SVGMeshResource::Reference& graphics) {
  currentSaveData = saveData;
  currentGraphics = graphics;
  isOpen = true;
  for (const GiftShelfSaveData::ShelfItemInfo& info : saveData->Items) LoadCC(info);
  if (GiftSerializationManager::TryGetShelfGifts(saveData->Date, shelfGifts)) {
    std::stable_sort(shelfGifts.begin(), shelfGifts.end(), GiftSaveStateSorter);
    // A range that starts at or beyond the month's gifts is empty: unopened gifts may have made this slot.
    const int total = shelfGifts.Count();
    // With 30 gifts, index 1 gives first 12 and count 12, index 2 gives first 24 and count 6, and
    // index 3 starts at 36, so count is 0.
    const int first = saveData->ShelfMonthIndex * RESET_GIFTS_PER_SHELF;
    const int count = first < 0 || first >= total ? 0 : std::min(RESET_GIFTS_PER_SHELF, total - first);
    List<GiftSaveState> range = Range(shelfGifts, count == 0 ? 0 : first, count);
    List<int32_t> placedIndices;
    for (int i = 0; i < count; ++i) {
      GiftSaveState& gift = range[i];
      gift.ResetPositionIndex = i;
      // The range holds copies, so the position is also written to the entry in the save data.
      if (GiftSaveState* stored = GiftSerializationManager::SaveData().Gifts.Find(gift.GiftID)) {
        stored->ResetPositionIndex = i;
      }
      // AddGiftFirstTime stands last because it spawns. An index is noted only when an item came
      // back, which keeps placedIndices in step with giftsAddedByReset.
      if (gift.IsReset && GiftDate::IsSameMonth(gift.Date, saveData->Date) && AddGiftFirstTime(gift)) {
        placedIndices.Add(i);
      }
    }
    const Ref<Collider> surface = SurfaceCollider.GetCollider2D();
    const Ref<BoxCollider> box = surface ? surface->GetObject()->GetComponent<BoxCollider>() : nullptr;
    const float width = box ? box->Size.x : 0;
    const float slot = count > 0 ? width / static_cast<float>(count) : 0;
    for (int i = 0; i < giftsAddedByReset.Count(); ++i) {
      const Ref<GameObject> object = giftsAddedByReset[i]->GetObject();
      Vector3 at = object->LocalPosition();
      // The middle of the gift's own slot, measured from the middle of the surface: with width 12
      // and 3 gifts, index 0 lands at -4, index 1 at 0 and index 2 at 4. Gifts not placed now
      // still keep their slot free. Without a box, x becomes 0.
      at.x = (static_cast<float>(placedIndices[i]) + 0.5f) * slot - width / 2;
      object->SetLocalPosition(at);
    }
  }
  // Emptied for the next Open, whose placedIndices start again at 0 and must match this list.
  giftsAddedByReset.clear();
  if (svgComponent) svgComponent->SetMesh(currentGraphics);
}

void GiftShelfBehaviour::LoadCC(const GiftShelfSaveData::ShelfItemInfo& info) {
  const Ref<ComponentContainer> cc =
      info.UniqueID && manager ? manager->TryLoadPooledShelfObject(*info.UniqueID) : nullptr;
  if (!cc) return;
  const Ref<GameObject> object = cc->GetObject();
  object->SetParent(objectParent);
  // The stored pose is relative to objectParent, so the parent has to be set before it is loaded.
  info.Load(*cc);
  object->SetActive(true);
  cc->DepthSorting.AttachToParentDepthSorter(objectParent, false, -1);
}

// Needs currentSaveData, whose counter it raises, so Open sets the slot first. An unknown id, a
// missing template or a template that is no item gives null, and the gift is then neither marked
// active nor counted.
Ref<Item> GiftShelfBehaviour::AddGiftFirstTime(const GiftSaveState& giftSaveState) {
  if (!GiftSerializationManager::AppContainsGiftID(giftSaveState.GiftID)) {
    Log::Warning("Trying to add a gift to shelves with id {} that doesn't exist", giftSaveState.GiftID);
    return nullptr;
  }
  const Ref<Gift> gift = GiftSerializationManager::GetGiftFromID(giftSaveState.GiftID);
  const Ref<GameObject> original = gift->Prefab.GetPrefab();
  if (!original) {
    Log::Warning("The gift {} has no template to place", gift->Name());
    return nullptr;
  }
  const Ref<GameObject> copy = ZellExtensions::SpawnUnique(original, gift->Prefab.KivoPrefabGUID);
  Ref<Item> item = copy->GetComponent<Item>();
  if (!item) {
    Log::Warning("The template of gift {} is no item", gift->Name());
    Destroy(copy);
    return nullptr;
  }
  copy->SetParent(objectParent);
  GiftSerializationManager::MarkGiftAsActive(giftSaveState.GiftID);
  // The switch and the garment of a gift made here take the state it stands in, as a loaded one does.
  item->SyncLoadStateWhenInstantiated();
  // The pivot's height above the lowest point becomes the local height: a copy at world y 5 whose
  // box ends at 4.25 gets 0.75, which rests it on the zero line of an unscaled parent. Without a
  // ground box the result is 0.
  const float bottom = item->GroundBox() ? item->GroundBox()->GetBottomWorldPoint().y : copy->Position().y;
  Vector3 at = copy->LocalPosition();
  at.y = copy->Position().y - bottom;
  copy->SetLocalPosition(at);
  copy->SetLocalRotation(Quaternion());
  item->DepthSorting.AttachToParentDepthSorter(objectParent, false, -1);
  ++currentSaveData->CurrentGiftSlot;
  giftsAddedByReset.Add(item);
  return item;
}

void GiftShelfBehaviour::Close(bool pauseSaving) {
  if (!currentSaveData) return;
  if (!isOpen) {
    // Closed already by an earlier save: what that save stored is still what lies here, waiting in the pool.
    for (const GiftShelfSaveData::ShelfItemInfo& info : currentSaveData->Items) {
      const Ref<ComponentContainer> cc =
          info.UniqueID && manager ? manager->TryLoadPooledShelfObject(*info.UniqueID) : nullptr;
      // A full save after a pause save thus still deactivates the things, which the first one left
      // active.
      if (cc) manager->ReturnToPool(cc, pauseSaving);
    }
    return;
  }
  isOpen = false;
  currentSaveData->Items.clear();
  // A copy of the list, as ReturnToPool takes things away from objectParent during the loop.
  const List<Ref<GameObject>> children = objectParent->Children();
  for (const Ref<GameObject>& child : children) {
    const Ref<ComponentContainer> cc = child->GetComponent<ComponentContainer>();
    if (!cc || !child->ActiveInHierarchy() || cc->MySaveState.ignoreSerialize) continue;
    GiftShelfSaveData::ShelfItemInfo info;
    // Saved before the thing goes to the pool, because the pose is read relative to its current
    // parent.
    info.Save(*cc);
    currentSaveData->Items.Add(info);
    if (manager) {
      manager->TryAddPooledShelfObject(cc->ID(), cc);
      manager->ReturnToPool(cc, pauseSaving);
    }
  }
}

void GiftShelfBehaviour::MoveTo(float height, float speedMod) {
  fromHeight = GetObject()->LocalPosition().y;
  targetHeight = height;
  moveEval = 0;
  speedModifier = speedMod;
  movingUp = fromHeight < height;
  rotationRandomizer = Random::Range(0.8f, 1.2f);
}

void GiftShelfBehaviour::TeleportTo(float localHeight) {
  Vector3 at = GetObject()->LocalPosition();
  at.y = localHeight;
  GetObject()->SetLocalPosition(at);
  // Lies beyond the end of the curves, so Update returns at once and an unfinished move cannot
  // pull the shelf away again.
  moveEval = std::numeric_limits<float>::max();
}

void GiftShelfBehaviour::Update() {
  const AnimationCurve& move = movingUp ? moveUpCurve : moveDownCurve;
  const AnimationCurve& rotation = movingUp ? rotationUpCurve : rotationDownCurve;
  // Runs until the longer of the two curves is over: durations 1 and 1.2 at speed 0.8 take about
  // 1.5 seconds.
  if (moveEval >= std::max(move.Duration(), rotation.Duration())) return;
  moveEval += Time::Delta() * speedModifier;
  Vector3 at = GetObject()->LocalPosition();
  at.y = fromHeight + (targetHeight - fromHeight) * move.Evaluate(moveEval);
  GetObject()->SetLocalPosition(at);
  GetObject()->SetLocalEulerAngles({0, 0, rotation.Evaluate(moveEval) * rotationRandomizer});
}

}  // namespace kivo
