#include "core/containers/serializable_container.h"

#include "engine/scene/application.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

REGISTER_RECORD(Container, Container::SerializableContainer, 19);

namespace {

/// Files of this version hold an older flag before the one that is read.
constexpr int kVersionWithTwoFlags = 0;

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(Container::SerializableContainer, SerializableInternalCC, Container,
                          records::Versions(0, ZellSerialization::BINARY_VERSION_NUMBER,
                                            "Invalid version {} when reading scene {}!"),
                          records::SkippedUntil<bool>(kVersionWithTwoFlags),
                          // Everything inside is written as shown; once the save is done it is hidden again.
                          records::OnSave([](Container& container) {
                            if (!Application::IsPlaying()) return;
                            container.RememberWhatShows();
                            container.SetContentsActive(true, true, true);
                          }),
                          records::SavedFrom(&_::MyEnabled, &Container::myEnabled),
                          records::OnLoad([](const _& record, Container& container) {
                            container.SetContentsActive(record.MyEnabled, true, false);
                          }));

}  // namespace kivo
