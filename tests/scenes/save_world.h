#pragma once

#include <string>

#include "core/items/serializable_item.h"
#include "scenes/records/serializable_base_cc.h"
#include "scenes/registry/playset_scene.h"

namespace kivo::test {

/// A product with a start screen and two locations, "Place" and "Other". Place is built from `PlaceObjects` (a YAML
/// list) each time it loads; Other has nothing.
void RegisterTwoPlaces();
inline std::string PlaceObjects;

/// The record of a fixed object of a scene, standing at x.
std::shared_ptr<SerializableBaseCC> FixedRecord(const std::string& scene, uint32_t id, float x = 0);

/// The record of a thing made during play from the template `yaml`, which becomes known under `path` and its GUID:
/// shown, free to travel, standing in `scene`. One template a test.
std::shared_ptr<Item::SerializableItem> MadeThingRecord(const std::string& path, std::string_view yaml, uint32_t id,
                                                        const std::string& scene);

/// Writes a scene's shipped file, as the bake would, with these records.
void ShipScene(const std::string& title, const List<RecordPtr>& records, uint32_t highestId = 0);

/// The bytes of a scene file with these records, as the game writes it.
std::string SceneFile(const std::string& title, const List<RecordPtr>& records, uint32_t highestId = 0);

/// Forgets what is in memory, as a new start of the program would; the files stay.
void ForgetTheRun();

}  // namespace kivo::test
