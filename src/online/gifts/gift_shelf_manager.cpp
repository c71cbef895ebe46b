/*
 * Runs the gift room with a list of month slots, five shelves that show a stretch of it, and a
 * pool for things that are off the shelves. BeginRoom prepares pool, slots and shelves in that
 * order, one frame after the start. A scroll then takes the shelf at one end of the stack to the
 * other and opens the next slot on it. The list of shelves runs from top to bottom, and shelves[i]
 * shows the slot at shelfIndex + i - 1, wrapped round. Before a save the shelves are closed, and
 * ReopenClosedShelves fills them again.
 */
#include "online/gifts/gift_shelf_manager.h"

#include <algorithm>

#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "interactions/tappables/effect_object.h"
#include "online/gifts/gift.h"
#include "online/gifts/gift_serialization_manager.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_serialization.h"
#include "world/depth/scene_depth_handler.h"

namespace kivo {

namespace {

/// The shelves shown at a time.
constexpr int kShownShelves = 5;
/// Fewer month shelves than this hide the scroll buttons under their cover.
constexpr int kMonthsForButtons = 3;

/// The month's gifts that are opened, oldest first, as a shelf shows them.
List<GiftSaveState> OpenedGiftsOfMonth(const GiftDate& date) {
  List<GiftSaveState> gifts;
  GiftSerializationManager::TryGetShelfGifts(date, gifts);
  // Must sort as GiftShelfBehaviour::Open does, since positions in this list decide which slot's
  // range a gift falls into.
  std::stable_sort(gifts.begin(), gifts.end(), GiftShelfBehaviour::GiftSaveStateSorter);
  return gifts;
}

/// The things of the shelves that wait in the pool are the shelves' again.
void AdoptThePool(GiftShelfManager& manager) {
  if (!manager.poolParent) return;
  for (const Ref<ComponentContainer>& cc : manager.poolParent->GetComponentsInChildren<ComponentContainer>()) {
    if (cc != manager.poolParent && !cc->MySaveState.ignoreSerialize) manager.TryAddPooledShelfObject(cc->ID(), cc);
  }
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(GiftShelfManager::SerializableGiftShelfManager, SerializableBaseCC, GiftShelfManager,
                          records::Kept(&_::shelfIndex, &GiftShelfManager::shelfIndex),
                          records::Kept(&_::saveDatas, &GiftShelfManager::shelfSaveDatas),
                          records::OnLoad(&AdoptThePool));

REGISTER_COMPONENT(GiftShelfManager, ComponentContainer, upButton, downButton, shelfPrefab, poolParent,
                   trashedShelfObjectParent, shelfSpacing, buttonToggle, shelfLibrary);
REGISTER_RECORD(GiftShelfManager, GiftShelfManager::SerializableGiftShelfManager, 34);
REGISTER_STATE(GiftShelfManager, scrollCooldown, shelfIndex, numNonNeutralShelves);

void GiftShelfManager::OnEnable() {
  Subscribed.To(ZellSerialization::GoingToSaveWorld, this, &GiftShelfManager::OnPreSave);
  if (upButton) Subscribed.To(upButton->StatelessTappable.OnTapped, this, &GiftShelfManager::ScrollShelvesUp);
  if (downButton) Subscribed.To(downButton->StatelessTappable.OnTapped, this, &GiftShelfManager::ScrollShelvesDown);
}

void GiftShelfManager::Start() { StartRoutine(BeginRoom()); }

Routine GiftShelfManager::BeginRoom() {
  co_await NextFrame();
  // The pool comes first because the next call may trash neutral slots, which looks their things
  // up in it.
  RefreshObjectPool();
  RefreshShelfOrderByGiftSaveData();
  monthToShelfCount.clear();
  if (buttonToggle) buttonToggle->SetActive(numNonNeutralShelves < kMonthsForButtons);
  if (shelfPrefab) {
    const Ref<GameObject> model = shelfPrefab->GetObject();
    const Vector3 at = model->LocalPosition();
    for (int i = 0; i < kShownShelves; ++i) {
      const Ref<GameObject> copy = Instantiate(model, model->Parent());
      copy->SetName("Shelf" + std::to_string(i));
      // With a spacing of 2 the heights are 4, 2, 0, -2 and -4, the same places ScrollShelves
      // later aims for.
      copy->SetLocalPosition({at.x, shelfSpacing * static_cast<float>(2 - i), at.z});
      const Ref<GiftShelfBehaviour> shelf = copy->GetComponent<GiftShelfBehaviour>();
      shelf->TeleportTo(copy->LocalPosition().y);
      shelves.Add(shelf);
    }
    model->SetActive(false);
  }
  FillShelves();
}

void GiftShelfManager::Update() {
  if (scrollCooldown >= 0) scrollCooldown -= Time::Delta();
}

void GiftShelfManager::OnPause(bool paused) {
  if (!paused) ReopenClosedShelves();
}

void GiftShelfManager::ReopenClosedShelves() {
  for (const Ref<GiftShelfBehaviour>& shelf : shelves) {
    if (shelf && shelf->GetObject()->ActiveInHierarchy() && shelf->IsClosed()) {
      // Both arguments are the shelf's own fields, so it shows the slot that Close stored, with
      // the same graphics.
      shelf->Open(shelf->currentSaveData, shelf->currentGraphics);
    }
  }
}

void GiftShelfManager::ReopenShelvesAfterPauseSave() {
  for (const Ref<GiftShelfManager>& manager : FindAllInScene<GiftShelfManager>()) manager->ReopenClosedShelves();
}

void GiftShelfManager::OnPreSave(bool pauseSaving) {
  for (const Ref<GiftShelfBehaviour>& shelf : shelves) {
    if (shelf) shelf->Close(pauseSaving);
  }
}

const SVGMeshResource::Reference& GiftShelfManager::GraphicsFor(const GiftShelfSaveData& slot) const {
  // Static, because the function returns a reference that has to outlive the call.
  static const SVGMeshResource::Reference none;
  return shelfLibrary ? shelfLibrary->GetGraphicsForMonth(slot.Date) : none;
}

void GiftShelfManager::FillShelves() {
  const int count = shelfSaveDatas.Count();
  if (count == 0) return;
  const int half = shelves.Count() / 2;
  for (int i = 0; i < shelves.Count(); ++i) {
    // Five shelves give half = 2, so shelf 0 shows shelfIndex - 1 and shelf 4 shows shelfIndex +
    // 3. With 5 slots and shelfIndex 0, shelf 0 wraps to slot 4.
    const GiftShelfSlot& slot = shelfSaveDatas[WrapIndex(shelfIndex + i + 1 - half, count)];
    shelves[i]->Open(slot, GraphicsFor(*slot));
  }
}

List<GiftShelfSlot> GiftShelfManager::SlotsOfMonth(const GiftDate& date) const {
  List<GiftShelfSlot> slots;
  for (const GiftShelfSlot& slot : shelfSaveDatas) {
    if (!slot->IsNeutral && GiftDate::IsSameMonth(slot->Date, date)) slots.Add(slot);
  }
  return slots;
}

// The count of existing slots enters the map only at the month's first call; later calls go on
// from the map's number. A month with two slots gets index 2 next, then 3. The list grows here, so
// do not call this from a loop over shelfSaveDatas.
GiftShelfSlot GiftShelfManager::AddMonthSlot(const GiftDate& date) {
  // The month's next slot shows its next twelve gifts, also when the first slots were made on an earlier visit.
  int32_t& made = monthToShelfCount.try_emplace(date.GetMonthHash(), SlotsOfMonth(date).Count()).first->second;
  auto slot = std::make_shared<GiftShelfSaveData>();
  slot->Date = date;
  slot->ShelfMonthIndex = made++;
  shelfSaveDatas.Add(slot);
  shelfIndex = 0;
  return slot;
}

void GiftShelfManager::RefreshShelfOrderByGiftSaveData() {
  monthToShelfCount.clear();
  for (const auto& [id, gift] : GiftSerializationManager::SaveData().Gifts) {
    bool taken = false;
    for (const GiftShelfSlot& slot : shelfSaveDatas) {
      if (slot->IsNeutral || !GiftDate::IsSameMonth(slot->Date, gift.Date)) continue;
      // A gift without IsReset only needs its month to have a slot; the others each take a place
      // in the first slot with room.
      if (!gift.IsReset) {
        taken = true;
        break;
      }
      if (slot->ReservedGiftSlots < GiftShelfBehaviour::RESET_GIFTS_PER_SHELF) {
        ++slot->ReservedGiftSlots;
        taken = true;
        break;
      }
    }
    if (!taken) AddMonthSlot(gift.Date)->ReservedGiftSlots = 1;
    // A gift still to be placed must lie in the range of one of its month's slots, however many of the month's
    // gifts are in the world and reserve no place.
    if (!gift.IsReset || gift.State != GiftSaveState::GiftState::Opened) continue;
    const List<GiftSaveState> opened = OpenedGiftsOfMonth(gift.Date);
    int position = 0;
    while (position < opened.Count() && opened[position].GiftID != id) ++position;
    // The fourteenth gift has position 13 and needs index 1. A gift missing from the list gets the
    // list's length as its position.
    const int32_t needed = position / GiftShelfBehaviour::RESET_GIFTS_PER_SHELF;
    const auto holds = [&](int32_t index) {
      const List<GiftShelfSlot> slots = SlotsOfMonth(gift.Date);
      return std::any_of(slots.begin(), slots.end(),
                         [index](const GiftShelfSlot& slot) { return slot->ShelfMonthIndex == index; });
    };
    // Ends because new indices rise by one, and one that passes needed is set back to it: with
    // slots 0 and 0 and needed 1, the new slot gets 2, which becomes 1.
    while (!holds(needed)) {
      const GiftShelfSlot slot = AddMonthSlot(gift.Date);
      // A list from before these rules may hold one index twice and miss another: then the missing one is made.
      if (slot->ShelfMonthIndex > needed) slot->ShelfMonthIndex = needed;
    }
  }

  int neutral = 0;
  for (const GiftShelfSlot& slot : shelfSaveDatas) neutral += slot->IsNeutral ? 1 : 0;
  numNonNeutralShelves = shelfSaveDatas.Count() - neutral;

  if (shelfSaveDatas.Count() >= kShownShelves) {
    for (int i = 0; i < shelfSaveDatas.Count() && shelfSaveDatas.Count() > kShownShelves;) {
      if (shelfSaveDatas[i]->IsNeutral) {
        // The following slot moves up to place i, so i stays.
        TrashNeutralShelf(shelfSaveDatas[i]);
      } else {
        ++i;
      }
    }
  } else {
    // Three slots give the years -4 and -5, which makes five in all. The start is worked out once,
    // so the growing list does not shift it.
    for (int year = -(shelfSaveDatas.Count() + 1); year >= -kShownShelves; --year) {
      auto slot = std::make_shared<GiftShelfSaveData>();
      slot->IsNeutral = true;
      slot->Date = {year, 0, 0};
      shelfSaveDatas.Add(slot);
    }
  }

  std::stable_sort(shelfSaveDatas.begin(), shelfSaveDatas.end(),
                   [](const GiftShelfSlot& a, const GiftShelfSlot& b) { return GiftShelfSaveDataSorter(*a, *b) < 0; });
  // A damaged record may name a slot that is not there.
  if (shelfIndex < 0 || shelfIndex >= shelfSaveDatas.Count()) shelfIndex = 0;
}

void GiftShelfManager::RefreshObjectPool() {
  shelfItemPool.clear();
  if (!poolParent) return;
  for (const Ref<ComponentContainer>& cc : poolParent->GetSerializableChildCCs()) {
    TryAddPooledShelfObject(cc->ID(), cc);
  }
}

void GiftShelfManager::TrashNeutralShelf(const GiftShelfSlot& saveData) {
  // Keeps its own pointer, since the caller passes an element of shelfSaveDatas, which Remove
  // takes out of the list.
  const GiftShelfSlot slot = saveData;
  shelfSaveDatas.Remove(slot);
  if (!trashedShelfObjectParent) return;
  const Ref<GameObject> parent = trashedShelfObjectParent->GetObject();
  for (const GiftShelfSaveData::ShelfItemInfo& info : slot->Items) {
    const Ref<ComponentContainer> cc = info.UniqueID ? TryLoadPooledShelfObject(*info.UniqueID) : nullptr;
    if (!cc) continue;
    const Ref<GameObject> object = cc->GetObject();
    object->SetParent(parent);
    info.Load(*cc);
    cc->DepthSorting.AttachToParentDepthSorter(parent, false, -1);
    object->SetActive(true);
  }
}

// The entry stays in the map after a lookup, so a second Close can find the same thing again.
Ref<ComponentContainer> GiftShelfManager::TryLoadPooledShelfObject(const IDcomponent& id) const {
  const Ref<ComponentContainer>* found = shelfItemPool.Find(id);
  return found && *found ? *found : nullptr;
}

void GiftShelfManager::TryAddPooledShelfObject(const IDcomponent& id, const Ref<ComponentContainer>& item) {
  if (!shelfItemPool.Find(id)) shelfItemPool.Add(id, item);
}

// With pauseSaving the things change parent but stay active; otherwise they are switched off until
// LoadCC brings them back.
void GiftShelfManager::ReturnToPool(const Ref<ComponentContainer>& cc, bool pauseSaving) {
  if (poolParent) cc->GetObject()->SetParent(poolParent->GetObject());
  if (!pauseSaving) cc->GetObject()->SetActive(false);
}

void GiftShelfManager::UpdateShelfDepthSorting() {
  for (int i = 0; i < shelves.Count(); ++i) shelves[i]->GetObject()->SetSiblingIndex(i);
  if (const Ref<SceneDepthHandler> depth = SceneDepthHandler::Instance()) depth->AddToPendingThickness(&DepthSorting);
}

// Corrects by one length at most, so index must lie from -length to 2 * length - 1: with length 5,
// 7 becomes 2 and -1 becomes 4.
int GiftShelfManager::WrapIndex(int index, int length) {
  if (index >= length) index -= length;
  if (index < 0) index += length;
  return index;
}

// The later date first, by year, then month, then day. The weighted differences this once summed gave the same order
// for every real date, and overflowed on a damaged file's year.
int GiftShelfManager::GiftShelfSaveDataSorter(const GiftShelfSaveData& a, const GiftShelfSaveData& b) {
  // The swapped operands put the later date first: for May against April of one year the result is
  // -1. Neutral slots have negative years and so come last.
  const std::strong_ordering order = b.Date <=> a.Date;
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void GiftShelfManager::ScrollShelvesUp() {
  if (scrollCooldown > 0 || shelves.empty() || shelfSaveDatas.empty()) return;
  const int count = shelfSaveDatas.Count();
  const Ref<GiftShelfBehaviour> shelf = shelves[0];
  shelf->TeleportTo(-3 * shelfSpacing);
  shelves.RemoveAt(0);
  shelves.Add(shelf);
  shelfIndex = WrapIndex(shelfIndex + 1, count);
  // Close must run before Open replaces the slot, or the things would not be stored. With exactly
  // five slots both use the same one: at shelfIndex 0 the top shelf shows slot 4, and after the
  // step 1 + 3 is 4 again, so Open brings back what Close has just pooled.
  shelf->Close(false);
  const GiftShelfSlot& slot = shelfSaveDatas[WrapIndex(shelfIndex + 3, count)];
  shelf->Open(slot, GraphicsFor(*slot));
  UpdateShelfDepthSorting();
  ScrollShelves(0.8f, 0.075f);
}

void GiftShelfManager::ScrollShelvesDown() {
  if (scrollCooldown > 0 || shelves.empty() || shelfSaveDatas.empty()) return;
  const int count = shelfSaveDatas.Count();
  const Ref<GiftShelfBehaviour> shelf = shelves.back();
  shelf->TeleportTo(3 * shelfSpacing);
  shelves.pop_back();
  shelves.Insert(0, shelf);
  // The step comes before the choice of slot: with 8 slots, shelfIndex 0 becomes 7 and the new top
  // shelf shows slot 6.
  shelfIndex = WrapIndex(shelfIndex - 1, count);
  shelf->Close(false);
  const GiftShelfSlot& slot = shelfSaveDatas[WrapIndex(shelfIndex - 1, count)];
  shelf->Open(slot, GraphicsFor(*slot));
  UpdateShelfDepthSorting();
  ScrollShelves(0.45f, 0.08f);
}

// The targets are fixed places rather than steps, so the shelves do not drift over many scrolls.
// Scrolling up gives the speeds 0.8, 0.875, 0.95, 1.025 and 1.1 from the top, so lower shelves
// move faster.
void GiftShelfManager::ScrollShelves(float topShelfSpeedMod, float speedModModPerShelf) {
  scrollCooldown = SCROLL_COOLDOWN_TIME;
  float height = 2 * shelfSpacing;
  float speed = topShelfSpeedMod;
  for (const Ref<GiftShelfBehaviour>& shelf : shelves) {
    shelf->MoveTo(height, speed);
    height -= shelfSpacing;
    speed += speedModModPerShelf;
  }
}

}  // namespace kivo
