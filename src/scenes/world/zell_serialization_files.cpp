#include <cmath>
#include <limits>

#include "engine/scene/application.h"
#include "scenes/files/save_commit.h"
#include "scenes/migration/zell_save_migration.h"
#include "scenes/records/record_fields.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

/// Filing a record, and migrating, read other scenes in the middle of a read.
int reads_in_progress = 0;
bool migrated_in_this_read = false;

struct ReadInProgress {
  ReadInProgress() { ++reads_in_progress; }
  ~ReadInProgress() { --reads_in_progress; }
};

/// The stored counter can be lost with the settings; ids in use must still not be handed out again.
void NoteInstantiatedID(const IDcomponent& id) {
  if (id.OriginalScene != ZellSerialization::INSTANTIATED || id.SceneID > std::numeric_limits<int>::max()) return;
  int& counter = ZellSerialization::InstantiatedUniqueIDcounter;
  counter = Max(counter, static_cast<int>(id.SceneID));
}

void Unfile(const List<RecordPtr>& records, PlaysetScene* read_scene) {
  for (PlaysetScene* scene : {read_scene, PlaysetScene::SidewalkScene(), PlaysetScene::CacheScene()}) {
    if (!scene->ActiveStateDictIsPopulated()) continue;
    StateDict& state = scene->GetOrPopulateActiveStateDict();
    for (const RecordPtr& record : records) {
      if (state.Get(record->ID()) == record) state.Remove(record->ID());
    }
  }
}

using RecordsCodec = records::ListCodec<RecordPtr, records::TypedRecordCodec>;

/// Where the street view stood in each place, by the place's title.
using CameraPositionsCodec = records::MapCodec<std::string, float, records::Codec<std::string>, records::Codec<float>,
                                               records::Repeated::LaterWins>;

/// A scene's file: its records, then, in the cache scene's file during play, the street view's places, then the
/// highest id handed out in the scene.
struct SceneFile {
  List<RecordPtr> Records;
  bool WithCameras = false;
  OrderedMap<std::string, float> Cameras;
  uint32_t HighestID = 0;
};
RECORD_CODEC(SceneFileCodec, SceneFile, records::With<RecordsCodec>(&_::Records),
             records::When(&_::WithCameras, records::With<CameraPositionsCodec>(&_::Cameras)), &_::HighestID);

}  // namespace

RecordPtr ZellSerialization::InstantiateSICCFromTypeID(int typeId) { return RecordType::Create(typeId); }

void ZellSerialization::WriteScene(PlaysetScene* sceneToSave, bool shouldSaveWhenNotLoaded) {
  if (!shouldSaveWhenNotLoaded && !sceneToSave->ActiveStateDictIsPopulated()) return;
  PlaysetPlugin::SaveWorldData(EncodeScene(sceneToSave), sceneToSave);
}

std::string ZellSerialization::EncodeScene(PlaysetScene* scene) {
  return EncodeSaveData(BINARY_VERSION_NUMBER, [&](SaveDataWriter& writer) { WriteAllObjects(scene, writer); });
}

void ZellSerialization::WriteAllObjects(PlaysetScene* scene, SaveDataWriter& writer) {
  const bool playing = Application::IsPlaying();
  const StateDict& state = playing ? scene->GetOrPopulateActiveStateDict() : scene->GetOrPopulateOriginalStateDict();
  SceneFile file{
      .Records = state.Values(), .WithCameras = playing && scene->IsCacheScene(), .HighestID = scene->HighestID};
  if (file.WithCameras) file.Cameras = CameraPositionsDict;
  SceneFileCodec::Write(writer, file);
}

void ZellSerialization::ReadScene(PlaysetScene* scene, bool originalState, std::string bytes) {
  SaveDataReader reader(std::move(bytes), scene->Title());
  const List<RecordPtr> records = ReadAllObjects(reader, scene, originalState);
  if (originalState) {
    for (const RecordPtr& record : records) SerializableInternalCC::SelectSaveDict(record, scene, true, true);
    return;
  }

  const SaveCommit commit;
  try {
    const ReadInProgress reading;
    for (const RecordPtr& record : records) {
      NoteInstantiatedID(record->ID());
      SerializableInternalCC::SelectSaveDict(record, scene, false, true);
    }
    if (reader.Version != BINARY_VERSION_NUMBER) {
      migrated_in_this_read = true;
      ZellSaveMigration::DoMigration(scene, reader.Version);
    }
  } catch (const std::exception&) {
    Unfile(records, scene);
    throw;
  }
  // What a migration moved out of the locations has to reach the disk with them.
  if (reads_in_progress == 0 && std::exchange(migrated_in_this_read, false)) {
    WriteScene(PlaysetScene::CacheScene());
    WriteScene(PlaysetScene::SidewalkScene());
  }
}

List<RecordPtr> ZellSerialization::ReadAllObjects(SaveDataReader& reader, PlaysetScene* readScene, bool originalState) {
  SceneFile file{.WithCameras = !originalState && readScene->IsCacheScene()};
  SceneFileCodec::Read(reader, file);

  // Only a file that reads to its end changes anything.
  for (const auto& [title, x] : file.Cameras) {
    if (std::isfinite(x)) CameraPositionsDict[title] = x;
  }
  (originalState ? readScene->HighestID : HighestIDDict[readScene->Title()]) = file.HighestID;
  return std::move(file.Records);
}

RecordPtr ZellSerialization::ReadNext(SaveDataReader& reader, PlaysetScene*, bool) {
  RecordPtr record;
  records::TypedRecordCodec::Read(reader, record);
  return record;
}

}  // namespace kivo
