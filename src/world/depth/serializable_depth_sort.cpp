#include "world/depth/serializable_depth_sort.h"

#include "characters/character/character.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "interactions/helpers/depth_sort_extender.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

namespace {

constexpr int kFirstVersionWithType = 5;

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

List<IDcomponent> SerializableDepthSort::AttachedBasesOf(const Ref<GameObject>& transform, const DepthSort& sorter) {
  List<IDcomponent> attached;
  if (Application::IsPlaying()) {
    for (const Ref<ComponentContainer>& base : sorter.AttachedBases) {
      if (base) attached.Add(base->ID());
    }
  } else if (sorter.IsBase()) {
    transform->ForEachInChildren<ComponentContainer>([&](const ComponentContainer& below) {
      if (below.GetObject() != transform && below.DepthSorting.IsBase()) attached.Add(below.ID());
    });
  }
  return attached;
}

void SerializableDepthSort::LateLoadAttachedBases(DepthSort& sorter) const {
  if (sorter.Extender && sorter.Extender->forceUpdateAttachableBasesOnStart) return;
  sorter.AttachedBases.clear();
  for (const IDcomponent& id : AttachedBases) {
    const Ref<ComponentContainer> base = ZellSerialization::Instance()->ComponentContainersInPlay.GetOrDefault(id);
    if (!base || (base.Is<Character>() && base->MySaveState.CurrentScene != Scenes::ActiveTitle())) continue;
    sorter.AttachedBases.Add(base);
  }
}

}  // namespace kivo
