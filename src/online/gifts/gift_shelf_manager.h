#pragma once

#include <map>

#include "core/objects/component_container.h"
#include "engine/base/ordered_map.h"
#include "online/gifts/gift_shelf.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

class EffectObject;
class ShelfLibrary;

/// The gift room: a stack of shelves, one for each month of gifts (more where a month has more than twelve), newest
/// first and then empty ones, of which five show at a time. Its buttons scroll the stack; the shelf that leaves at one
/// end comes back at the other with the next slot. What is not on a shown shelf waits in the pool.
class GiftShelfManager : public ComponentContainer {
 public:
  class SerializableGiftShelfManager;

  static constexpr float SCROLL_COOLDOWN_TIME = 0.4f;

  Ref<EffectObject> upButton, downButton;
  /// The model of the five shelves, a shelf of the scene.
  Ref<GiftShelfBehaviour> shelfPrefab;
  Ref<ComponentContainer> poolParent;
  /// Where the things of a removed empty shelf drop.
  Ref<ComponentContainer> trashedShelfObjectParent;
  float shelfSpacing = 3;
  /// Active while there are fewer than three month shelves.
  Ref<GameObject> buttonToggle;
  Ref<ShelfLibrary> shelfLibrary;

  OrderedMap<IDcomponent, Ref<ComponentContainer>> shelfItemPool;
  float scrollCooldown = 0;
  /// The slot of the second shelf from the top.
  int32_t shelfIndex = 0;
  int32_t numNonNeutralShelves = 0;
  /// Top first.
  List<Ref<GiftShelfBehaviour>> shelves;
  /// Every slot, newest month first.
  List<GiftShelfSlot> shelfSaveDatas;

  /// How many slots each month has (by `GiftDate::GetMonthHash`); only while the list is rebuilt.
  static inline std::map<int, int32_t> monthToShelfCount;

  void ScrollShelvesUp();
  void ScrollShelvesDown();
  void ScrollShelves(float topShelfSpeedMod, float speedModModPerShelf);
  void FillShelves();
  void RefreshShelfOrderByGiftSaveData();
  void RefreshObjectPool();
  void TrashNeutralShelf(const GiftShelfSlot& saveData);
  Ref<ComponentContainer> TryLoadPooledShelfObject(const IDcomponent& id) const;
  void TryAddPooledShelfObject(const IDcomponent& id, const Ref<ComponentContainer>& item);
  void ReturnToPool(const Ref<ComponentContainer>& cc, bool pauseSaving);
  void UpdateShelfDepthSorting();
  /// One wrap each way.
  static int WrapIndex(int index, int length);
  /// Newest first; neutral slots last, year -1 before -5.
  static int GiftShelfSaveDataSorter(const GiftShelfSaveData& a, const GiftShelfSaveData& b);
  void OnPreSave(bool pauseSaving);
  /// Opens again every shown shelf that a save closed, as a resume does.
  void ReopenClosedShelves();
  /// The same for every gift room that is open: after a pause save that no resume follows.
  static void ReopenShelvesAfterPauseSave();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnPause(bool paused) override;

 private:
  Routine BeginRoom();
  const SVGMeshResource::Reference& GraphicsFor(const GiftShelfSaveData& slot) const;
  /// The month's slots in list order.
  List<GiftShelfSlot> SlotsOfMonth(const GiftDate& date) const;
  GiftShelfSlot AddMonthSlot(const GiftDate& date);
};

/// The gift room's record: the slot list, shared with the manager (a clone shares the same slots), and the index.
class GiftShelfManager::SerializableGiftShelfManager : public SerializableBaseCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();
  /// Also refills the pool from what is active under the pool parent.

  List<GiftShelfSlot> saveDatas;
  int32_t shelfIndex = 0;
};

}  // namespace kivo
