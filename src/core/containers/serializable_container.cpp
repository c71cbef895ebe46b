#include "core/containers/serializable_container.h"

#include "engine/scene/application.h"
#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_RECORD(Container::SerializableContainer, 19);

namespace {

/// Files of this version hold an older flag before the one that is read.
constexpr int kVersionWithTwoFlags = 0;
constexpr int kLastVersion = 21;

}  // namespace

OBJECT_RECORD_FIELDS(Container::SerializableContainer, SerializableInternalCC,
                     records::Versions(0, kLastVersion, "Invalid version {} when reading scene {}!"),
                     records::SkippedUntil<bool>(kVersionWithTwoFlags), &_::MyEnabled);

void Container::SerializableContainer::Save() {
  const Ref<Container> container = Live<Container>();
  if (Application::IsPlaying()) {
    // Everything inside is written as shown; once the save is done it is hidden again.
    container->RememberWhatShows();
    container->SetContentsActive(true, true, true);
  }
  MyEnabled = container->myEnabled;
  SerializableInternalCC::Save();
}

void Container::SerializableContainer::Load() {
  Live<Container>()->SetContentsActive(MyEnabled, true, false);
  SerializableInternalCC::Load();
}

}  // namespace kivo
