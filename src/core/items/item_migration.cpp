// What an item's record of an older file takes from the shipped record of the same item.

#include "core/items/serializable_item.h"
#include "scenes/records/state_dict.h"

namespace kivo {

void Item::SerializableItem::Migrate(int fromVersion, const RecordPtr& originalSICC, PlaysetScene& scene,
                                     StateDict& activeStateDict) {
  if (fromVersion <= kVersionWithoutUpsideDown && originalSICC) {
    const auto original = std::dynamic_pointer_cast<SerializableItem>(originalSICC);
    const auto active = activeStateDict.Get<SerializableItem>(originalSICC->ID());
    if (original && active) active->GoUpsideDown = original->GoUpsideDown;
  }
  SerializablePlaysetObject::Migrate(fromVersion, originalSICC, scene, activeStateDict);
}

}  // namespace kivo
