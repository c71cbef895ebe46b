#pragma once

#include <string>

#include "core/assets/kivo_prefab_reference.h"
#include "engine/scene/asset.h"
#include "render/vector/svg_mesh_resource.h"

namespace kivo {

/// The tile that stands in a district's slot until a building comes there.
class MapPlaceholderTile : public Asset {
 public:
  KivoPrefabReference PrefabReference;
};

/// One building on the globe, and the places a child can enter through it.
class Building : public Asset {
 public:
  List<std::string> Locations;
  KivoPrefabReference BuildingPrefabReference;
  bool StartsPrebuilt = false;
};

/// A part of the world on the globe: its look, its buildings, slot by slot, and its icon in the quick bar.
class District : public Asset {
 public:
  static constexpr int kSlotCapacity = 9;

  District() {
    DefaultBuildings.reserve(kSlotCapacity);
    PlaceholderTiles.reserve(kSlotCapacity);
  }

  std::string Name;
  /// Either entry of a slot may be none.
  List<Ref<Building>> DefaultBuildings;
  List<Ref<MapPlaceholderTile>> PlaceholderTiles;
  KivoPrefabReference DistrictPrefabReference;
  SVGMeshResource::Reference NavigationBarMeshReference;
  bool ShouldNeverAnimate = false;
};

/// Every district of the world, in the order that the globe shows them.
class DistrictHub : public Asset {
 public:
  static constexpr const char* RESOURCE_PATH = "Data/World/district_hub";

  List<Ref<District>> Districts;
  List<Ref<District>> StartDistricts;
  List<Ref<District>> AnimateOnFirstMapEntryDistricts;

  bool IsDistrictStartDistrict(const Ref<District>& district) const { return StartDistricts.Contains(district); }
  bool ShouldDistrictAnimateOnFirstMapEntry(const Ref<District>& district) const {
    return AnimateOnFirstMapEntryDistricts.Contains(district);
  }
  /// -1 or none when no district has that name.
  static int GetDistrictIndexWithName(std::string_view name, const List<Ref<District>>& districts);
  static Ref<District> GetDistrictWithName(std::string_view name, const List<Ref<District>>& districts);
  /// The first district, in map order, with a building that leads there.
  Ref<District> GetDistrictOfLocation(std::string_view locationName) const;
};

}  // namespace kivo
