#include "core/containers/serializable_container.h"

#include "engine/scene/application.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_RECORD(Container::SerializableContainer, 19);

namespace {

/// Files of this version hold an older flag before the one that is read.
constexpr int kVersionWithTwoFlags = 0;
constexpr int kLastVersion = 21;

}  // namespace

void Container::SerializableContainer::Write(SaveDataWriter& writer) const {
  writer.WriteBool(MyEnabled);
  SerializableInternalCC::Write(writer);
}

void Container::SerializableContainer::Read(SaveDataReader& reader) {
  if (reader.Version == kVersionWithTwoFlags) {
    reader.ReadBool();
  } else if (!reader.VersionIn(1, kLastVersion)) {
    Raise("Invalid version {} when reading scene {}!", reader.Version, reader.DebugLocation);
  }
  MyEnabled = reader.ReadBool();
  SerializableInternalCC::Read(reader);
}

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
