/*
 * Registers the asset types of the district map and answers lookups by district name or location
 * name with plain linear scans that step over empty entries and compare text exactly.
 */
#include "navigation/map/district_hub.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_ASSET(MapPlaceholderTile, Asset, PrefabReference);
REGISTER_ASSET(Building, Asset, Locations, BuildingPrefabReference, StartsPrebuilt);
REGISTER_ASSET(District, Asset, Name, DefaultBuildings, PlaceholderTiles, DistrictPrefabReference,
               NavigationBarMeshReference, ShouldNeverAnimate);
REGISTER_ASSET(DistrictHub, Asset, Districts, StartDistricts, AnimateOnFirstMapEntryDistricts);

// The index counts empty entries as well, so it fits the list passed in: in {none, "A"}, "A" gives
// 1. Of two equal names the first wins.
int DistrictHub::GetDistrictIndexWithName(std::string_view name, const List<Ref<District>>& districts) {
  for (int i = 0; i < districts.Count(); ++i) {
    if (districts[i] && districts[i]->Name == name) return i;
  }
  return -1;
}

Ref<District> DistrictHub::GetDistrictWithName(std::string_view name, const List<Ref<District>>& districts) {
  const int index = GetDistrictIndexWithName(name, districts);
  return index < 0 ? nullptr : districts[index];
}

Ref<District> DistrictHub::GetDistrictOfLocation(std::string_view locationName) const {
  for (const Ref<District>& district : Districts) {
    if (!district) continue;
    for (const Ref<Building>& building : district->DefaultBuildings) {
      if (!building) continue;
      for (const std::string& location : building->Locations) {
        // Returning here ends all three loops at once, so later buildings that share the location
        // are not looked at.
        if (location == locationName) return district;
      }
    }
  }
  return nullptr;
}

}  // namespace kivo
