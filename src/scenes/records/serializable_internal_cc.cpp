#include "scenes/records/serializable_internal_cc.h"

#include "core/objects/component_container.h"
#include "engine/scene/application.h"
#include "scenes/records/kept_fields.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

[[maybe_unused]] static const bool kRegistered = RecordType::Register<SerializableInternalCC>({0});
// While playing, saving first takes the scene and the street category that the object belongs to now; the bake's
// records have them from their place. A loaded record lets the next save capture the object again. A copy takes none of
// the object, the save flags and the place in the street view: a new one is bound to no object, saved by none, and has
// no place there.
KEPT_ROOT_RECORD_FIELDS(SerializableInternalCC, ComponentContainer,
                        records::Versions(0, ZellSerialization::BINARY_VERSION_NUMBER, "Unsupported version {}"),
                        records::OnSave([](_& record) {
                          if (Application::IsPlaying()) record.UpdateSceneAndSideWalkCategory();
                        }),
                        records::SavedFrom(&_::serializableSaveState, &ComponentContainer::MySaveState),
                        records::SavedAs(&_::HasBeenSaved, true), records::LoadedAs(&_::HasBeenSaved, false),
                        records::LoadedAs(&_::HasUpdatedSceneAndSidewalkCategory, false),
                        records::NotCloned(&_::HasBeenSaved),
                        records::NotCloned(&_::HasUpdatedSceneAndSidewalkCategory),
                        records::NotCloned(&_::SidewalkIndex), records::NotCloned(&_::MyCC));

int SerializableInternalCC::GetUniqueID() const { return RecordType::IdOf(*this); }

void SerializableInternalCC::Bind(const Ref<ComponentContainer>& container) {
  MyCC = container;
  container->MySICC = shared_from_this();
}

}  // namespace kivo
