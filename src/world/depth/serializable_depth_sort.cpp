/*
 * Ties the fields of the saved record to the sorter: sibling place, attached bases and sorting
 * type, for versions from 0 to BINARY_VERSION_NUMBER.
 */
#include "world/depth/serializable_depth_sort.h"

#include "core/objects/component_container.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

namespace {

// A record of version 4 holds no sorting type, one of version 5 does.
constexpr int kFirstVersionWithType = 5;

// Asks the object for its present index, so the sorter isn't needed.
int SiblingPlace(const DepthSort& /*sorter*/, const ComponentContainer& object) {
  return object.GetObject()->SiblingIndex();
}

}  // namespace

KEPT_RECORD_FIELDS_IN(SerializableDepthSort, DepthSort, ComponentContainer,
                      records::Versions(0, ZellSerialization::BINARY_VERSION_NUMBER,
                                        "Invalid version {} when reading SerializableDepthSort!"),
                      records::Kept(&_::SiblingIndex, &SiblingPlace, &DepthSort::SiblingIndex), &_::AttachedBases,
                      records::SavedFrom(records::Since(kFirstVersionWithType, &_::SortingType),
                                         &DepthSort::SortingType));

}  // namespace kivo
