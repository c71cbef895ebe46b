#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/assets/kivo_prefab_reference.h"
#include "engine/base/ordered_map.h"
#include "engine/math/vector.h"
#include "engine/scene/asset.h"
#include "online/gifts/gift_date.h"
#include "render/vector/svg_mesh_resource.h"

namespace kivo {

/// One gift that the game's server can hand out: what comes in it, how rare it is and how it is wrapped.
class Gift : public Asset {
 public:
  enum class GiftRarity { Common = 0, Legendary = 1, Christmas = 2 };

  struct SubGiftInfo {
    Vector2 OnResetLocalPosition;
    KivoPrefabReference Prefab;
  };

  KivoPrefabReference Prefab;
  List<SubGiftInfo> ContainerGiftContents;
  GiftRarity Rarity = GiftRarity::Common;
  /// An index into the rarity's wrappings; -1 for none chosen.
  int32_t Wrapping = -1;
  KivoPrefabReference OptionalUniqueWrapping;

  /// The day that the gift's own name carries.
  std::chrono::year_month_day ParseDateTimeFromName() const { return ParseStringAsGiftDate(Name()); }
  /// The second "_"-separated part begins with YYMMDD; raises otherwise.
  static std::chrono::year_month_day ParseStringAsGiftDate(const std::string& str);
};

/// Every gift of the game, and the wrappings that they come in.
class GiftLibrary : public Asset {
 public:
  List<KivoPrefabReference> commonWrappings;
  List<KivoPrefabReference> commonWrappingsPet;
  List<KivoPrefabReference> legendaryWrappings;
  List<KivoPrefabReference> legendaryWrappingsPet;
  List<KivoPrefabReference> christmasWrappings;
  List<KivoPrefabReference> christmasWrappingsPet;
  List<Ref<Gift>> gifts;

  /// Warns and answers none for an unknown id.
  Ref<Gift> GetGift(const std::string& giftID);
  bool Contains(const std::string& giftId);
  List<Ref<Gift>> GetAllGifts() const { return gifts; }
  /// The gift's own wrapping, or one of its rarity's, the same one on every call.
  KivoPrefabReference GetWrappingForID(const std::string& giftID, bool isPet);
  /// Raises when two gifts share a name.
  void FillDictionary();

 private:
  OrderedMap<std::string, Ref<Gift>> _runtimeGiftDict;
};

/// The artwork of the monthly gift shelves.
class ShelfLibrary : public Asset {
 public:
  struct ShelfContainer {
    GiftDate Date;
    SVGMeshResource::Reference Shelf;
  };

  SVGMeshResource::Reference neutralShelf;
  List<ShelfContainer> Shelves;

  const SVGMeshResource::Reference& GetGraphicsForMonth(const GiftDate& date) const;
};

}  // namespace kivo
