#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "core/identity/id_component.h"
#include "engine/animation/animation_curve.h"
#include "online/gifts/gift_date.h"
#include "online/gifts/gift_save_state.h"
#include "render/vector/svg_mesh_resource.h"
#include "scenes/records/record_fwd.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

class ComponentContainer;
class GiftShelfManager;
class SvgMeshInterface;

/// What one shelf of the gift room holds: its month, and the things that lay on it when it was last closed.
struct GiftShelfSaveData {
  /// One thing on the shelf, by id, where it lies under the shelf's object parent. Saved from the thing, and loaded
  /// into it: its pose, once it lies under its parent again.
  struct ShelfItemInfo {
    std::optional<IDcomponent> UniqueID;
    Vector2 LocalPosition;
    float localEulerAngleZ = 0;

    DECLARE_KEPT_RECORD(ShelfItemInfo, ComponentContainer);
  };

  /// A shelf without a month.
  bool IsNeutral = false;
  /// Its day is the day of the gift that made the shelf; a neutral shelf has a negative year, month 0 and day 0.
  GiftDate Date;
  /// Which twelve of the month's gifts the shelf shows: 0 for the first shelf of a month, 1 for the second.
  int32_t ShelfMonthIndex = 0;
  /// Places counted for the month's gifts that are still to be placed; 12 at most.
  int32_t ReservedGiftSlots = 0;
  /// The gifts that the shelf has placed itself.
  int32_t CurrentGiftSlot = 0;
  List<ShelfItemInfo> Items;

  DECLARE_RECORD(GiftShelfSaveData);
};

using GiftShelfSlot = std::shared_ptr<GiftShelfSaveData>;

/// One shelf of the gift room: shows one slot of the manager's list, and glides to its place when the stack scrolls.
class GiftShelfBehaviour : public WorldSurface {
 public:
  static constexpr int RESET_GIFTS_PER_SHELF = 12;

  Ref<SvgMeshInterface> svgComponent;
  Ref<GameObject> objectParent;
  AnimationCurve moveUpCurve, rotationUpCurve;
  AnimationCurve moveDownCurve, rotationDownCurve;

  Ref<GiftShelfManager> manager;
  GiftShelfSlot currentSaveData;
  SVGMeshResource::Reference currentGraphics;
  List<GiftSaveState> shelfGifts;
  List<Ref<Item>> giftsAddedByReset;
  float fromHeight = 0;
  float targetHeight = 0;
  /// Time into the move; the largest float while none runs.
  float moveEval = std::numeric_limits<float>::max();
  float speedModifier = 1;
  float rotationRandomizer = 1;
  bool movingUp = false;

  void Open(const GiftShelfSlot& saveData, const SVGMeshResource::Reference& graphics);
  /// Stores what lies on the shelf into its slot and sends it to the pool.
  void Close(bool pauseSaving);
  /// Puts the thing that `info` names back on the shelf, where it lay, if the pool holds it.
  void LoadCC(const GiftShelfSaveData::ShelfItemInfo& info);
  Ref<Item> AddGiftFirstTime(const GiftSaveState& giftSaveState);
  /// Whether `a` came before `b`: sorting by it puts the oldest first.
  static bool GiftSaveStateSorter(const GiftSaveState& a, const GiftSaveState& b);
  void MoveTo(float height, float speedMod);
  void TeleportTo(float localHeight);
  /// Shows a slot that the last Close stored, and has not been opened again since.
  bool IsClosed() const { return currentSaveData && !isOpen; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  /// Cleared by Close, so that a second save without an opening in between keeps what the first stored.
  bool isOpen = false;
};

}  // namespace kivo
