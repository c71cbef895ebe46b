/*
 * Keeps the shipped and the active records of a scene and fills either state on first use, with a
 * flag for each that tells whether this has happened. The active state comes from the save file,
 * failing that from its spare copy, and failing both from clones of the shipped records. A scene
 * whose save was lost, not merely absent, also gives up shipped things that another saved scene
 * holds by now. The static helpers sort scenes by path or title and build the paths of the shipped
 * files.
 */
#include "scenes/registry/playset_scene.h"

#include "characters/character/serializable_character.h"
#include "engine/base/strings.h"
#include "engine/math/random.h"
#include "engine/storage/checksum.h"
#include "engine/storage/paths.h"
#include "qa/diagnostics/error_handling_utils.h"
#include "scenes/files/file_paths.h"
#include "scenes/files/save_commit.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene_metadata.h"
#include "scenes/repair/playset_scene_save_utils.h"
#include "scenes/world/save_log.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

constexpr float kEarliestInitialTimeStamp = 1;
constexpr float kLatestInitialTimeStamp = 100;

}  // namespace

PlaysetScene::PlaysetScene(std::string scenePath, const Ref<PlaysetSceneMetadata>& metadata)
    : ScenePath(std::move(scenePath)), metadata(metadata), title_(PathToTitle(ScenePath)) {}

PlaysetScene* PlaysetScene::SidewalkScene() {
  // Built on the first call and not destroyed at exit, so the pointer stays good even while other
  // statics are torn down. It has no metadata, and so no elevator scene.
  [[clang::no_destroy]] static PlaysetScene scene(PlaysetPlugin::SIDE_WALK, nullptr);
  return &scene;
}

PlaysetScene* PlaysetScene::CacheScene() {
  [[clang::no_destroy]] static PlaysetScene scene(PlaysetPlugin::CACHE_SCENE, nullptr);
  return &scene;
}

// Drops the folders and the last extension: "Locations/Beach.scene" gives "Beach".
std::string PlaysetScene::PathToTitle(std::string_view scenePath) { return Path(scenePath).stem().string(); }

std::string PlaysetScene::GetElevatorSceneName() const {
  return metadata && !metadata->ElevatorScenes.empty() ? metadata->ElevatorScenes[0]->Title : "";
}

bool PlaysetScene::IsSideWalkScene() const { return title_ == PlaysetPlugin::SIDE_WALK; }
bool PlaysetScene::IsCacheScene() const { return Contains(title_, PlaysetPlugin::CACHE_SCENE); }
bool PlaysetScene::IsScenePathLocation(std::string_view scenePath) { return Contains(scenePath, "Locations/"); }
bool PlaysetScene::IsScenePathTestRoom(std::string_view scenePath) { return scenePath.starts_with("Test/"); }
bool PlaysetScene::IsElevatorScene(std::string_view title) { return Contains(title, PlaysetPlugin::ELEVATOR); }
bool PlaysetScene::IsSecretScene(std::string_view title) { return Contains(title, PlaysetPlugin::SECRET); }
bool PlaysetScene::IsLocationLoadable(std::string_view title) {
  return !IsElevatorScene(title) && !IsSecretScene(title);
}

bool PlaysetScene::IsScenePathCreatorTool(std::string_view scenePath) {
  // Locations win when both folders occur: "Locations/CreatorTools/Desk" is a location and not a
  // creator tool.
  return Contains(scenePath, "/CreatorTools/") && !IsScenePathLocation(scenePath);
}

Path PlaysetScene::DefaultSaveFilesPath() { return Paths::Data() / "DefaultSaveFiles"; }

Path PlaysetScene::DefaultSaveFilesPathForApp(std::string_view appIdentifier) {
  return DefaultSaveFilesPath() / appIdentifier;
}

Path PlaysetScene::DefaultSavePathFromSceneTitle(std::string_view appIdentifier, std::string_view sceneTitle) {
  // The title "Beach" gives the file name "Beach.default.sav" in the folder of the app.
  return DefaultSaveFilesPathForApp(appIdentifier) / fmt::format("{}.default.sav", sceneTitle);
}

bool PlaysetScene::HasActiveSaveFile() const { return SaveCommit::Exists(FilePaths::ActiveStatePathForScene(title_)); }

// A read that throws is tried once more after the cached originals are destroyed, and a second
// failure goes to the caller. Where the pool has no stream for the path, ReadOriginalState only
// warns, and the scene counts as populated with an empty shipped state.
StateDict& PlaysetScene::GetOrPopulateOriginalStateDict() {
  if (originalStateDictPopulated) return originalStateDict;
  const Path path = DefaultSavePathFromSceneTitle(PlaysetPlugin::GetCurrentAppConfigurationID(), title_);
  try {
    ReadOriginalState(path);
  } catch (const std::exception& error) {
    Log::Error(
        "failed reading original save file: {}Try delete caches and try again on device. If you're in editor, your "
        "defaults are probably simply wrong",
        DescribeForLog(error));
    PlaysetPlugin::DestroyCachedOriginals();
    // Records filed before the failure must go, or they would mix with those of the second read.
    ClearOriginalStateDict();
    ReadOriginalState(path);
  }
  originalStateDictPopulated = true;
  return originalStateDict;
}

void PlaysetScene::ReadOriginalState(const Path& path) {
  if (const ICachedFileStream stream = ZellSerialization::FilePool().Acquire(path, false)) {
    ZellSerialization::ReadScene(this, true, stream->Bytes);
  } else {
    Log::Warning("{} scene did not find default save file at path {}", title_, path.string());
  }
}

StateDict& PlaysetScene::GetOrPopulateActiveStateDict() {
  if (activeStateDictPopulated) return activeStateDict;
  // Filing a record asks for this very state again.
  activeStateDictPopulated = true;
  try {
    const FileState file = ReadActiveState();
    // Both Missing and Lost start from the shipped records. A scene that was never saved keeps
    // them all, while a lost one may have had things carried off to other scenes.
    if (file != FileState::Read) StartFromOriginalState();
    if (file == FileState::Lost) LeaveOutWhatIsHeldElsewhere();
    // The check asks for the sidewalk's active state again, which works here because the flag is
    // already set and the records are in.
    if (file == FileState::Read && IsSideWalkScene()) PlaysetSceneSaveUtils::DetectNakedCharacters();
  } catch (const std::exception&) {
    // A half-made state must never be taken for the player's and saved.
    ClearActiveStateDict();
    throw;
  }
  return activeStateDict;
}

// Missing means that there is no file and none was set aside. Read covers the save file and its
// spare copy alike, and Lost means that a save existed but neither could be used.
PlaysetScene::FileState PlaysetScene::ReadActiveState() {
  const Path path = FilePaths::ActiveStatePathForScene(title_);
  try {
    const ICachedFileStream stream = PlaysetPlugin::LoadWorldData(this);
    if (!stream) {
      // The start sets aside a file that does not match its checksum.
      if (!SaveCommit::WasSetAside(path)) return FileState::Missing;
      return ReadSpareState(path) ? FileState::Read : FileState::Lost;
    }
    // The game never writes an empty state: no bytes are a file cut short.
    if (stream->Bytes.empty()) Raise("{} is empty", path.filename().string());
    ZellSerialization::ReadScene(this, false, stream->Bytes);
    // Comes after ReadScene, so that bytes which could not be parsed never replace a spare copy.
    KeepSpareWhole(path, stream->Bytes);
    return FileState::Read;
  } catch (const std::exception& error) {
    Log::Error(
        "{}LoadFromDisk(): failed reading binary stream from diff file of {}:{}\nWill reset to default save files "
        "since and not just crash since no debug flag was set",
        SaveLogPrefix(), title_, DescribeForLog(error));
    ErrorHandlingUtils::SendDiagnosticsEvent("Read File Failed", "Error while reading scene " + title_, error);
    // Must come before ReadSpareState, which writes good bytes to this same path.
    SaveCommit::SetAside(path);
    return ReadSpareState(path) ? FileState::Read : FileState::Lost;
  }
}

// The spare counts as whole only when its bytes equal those just read and its checksum matches
// them too. A spare that does not exist is not asked for here.
void PlaysetScene::KeepSpareWhole(const Path& path, const std::string& bytes) {
  const Path spare = FilePaths::SparePath(path);
  if (spare.empty() || !SaveCommit::Exists(spare)) return;
  if (SaveCommit::Read(spare) == bytes &&
      Checksum::Check(SaveCommit::Read(FilePaths::ChecksumPath(spare)), bytes) == Checksum::Verdict::Matches) {
    return;
  }
  Log::Warning("The spare copy {} is damaged; it is written afresh", spare.lexically_relative(Paths::Data()).string());
  SaveCommit::Write(path, bytes);
}

// Failures are caught here and turned into false, which the caller reports as Lost. An empty spare
// counts as damaged, as an empty save does.
bool PlaysetScene::ReadSpareState(const Path& path) {
  const Path spare = FilePaths::SparePath(path);
  if (spare.empty() || !SaveCommit::Exists(spare)) return false;
  // What the damaged file filed before it failed goes.
  activeStateDict.clear();
  try {
    const std::optional<std::string> bytes = SaveCommit::Read(spare);
    if (!bytes || bytes->empty() || !SaveCommit::MatchesChecksum(spare, *bytes)) {
      Raise("the spare copy {} is damaged too", spare.string());
    }
    ZellSerialization::ReadScene(this, false, *bytes);
    Log::Info("{} is read from its spare copy, and whole again", path.filename().string());
    SaveCommit::Write(path, *bytes);
    return true;
  } catch (const std::exception& error) {
    Log::Warning("{} starts as shipped: {}", title_, error.what());
    // Only the records go and the populated flag stays set, because the caller goes on to fill
    // this same dictionary from the shipped state.
    activeStateDict.clear();
    SaveCommit::SetAside(spare);
    return false;
  }
}

void PlaysetScene::StartFromOriginalState() {
  activeStateDict.clear();
  // A chance of the scene's own: how many others stand anywhere moves nothing here, nor this anything elsewhere.
  RandomGenerator chance(Random::SeedFor(title_));
  for (const auto& [id, record] : GetOrPopulateOriginalStateDict()) {
    // Cloned, so that play changes the active record and leaves the shipped one as it was for
    // later resets and comparisons.
    activeStateDict[id] = record->Clone();
    // Looks the record up in the active state, so it must follow the assignment above.
    SetRandomInitialTimeStamps(id, chance);
  }
}

// Keeps a reset scene from doubling things. Say a chair with two parts was carried from here to
// another location, and that location's save still holds it: the chair and both its parts are
// taken out here, three records in all.
void PlaysetScene::LeaveOutWhatIsHeldElsewhere() {
  for (PlaysetScene* other : PlaysetPlugin::AllScenes()) {
    // A scene without a save file is passed over, so its state is not populated for this.
    if (other == this || !other->HasActiveSaveFile()) continue;
    const StateDict& held = other->GetOrPopulateActiveStateDict();
    // Walks the shipped records and removes from the active ones, so the dictionary being walked
    // does not change.
    for (const auto& [id, record] : GetOrPopulateOriginalStateDict()) {
      const auto base = record->As<SerializableBaseCC>();
      if (!base || !held.Contains(id) || record->serializableSaveState.GetPrefabPath().empty()) continue;
      activeStateDict.Remove(id);
      for (const IDcomponent& part : base->Hierarchy) activeStateDict.Remove(part);
    }
  }
}

void PlaysetScene::PutInKivoObjectDict(const RecordPtr& obj, bool originalState, bool /*isRead*/) {
  if (originalState) originalStateDictPopulated = true;
  // Filing into an active state that was not read yet reads it first, so the new record joins the
  // saved ones and replaces one with the same id.
  StateDict& state = originalState ? originalStateDict : GetOrPopulateActiveStateDict();
  state[obj->ID()] = obj;
}

// The next use reads the save file again, so changes that were not saved are lost. The dictionary
// itself stays in place: a reference taken earlier now sees it empty.
void PlaysetScene::ClearActiveStateDict() {
  activeStateDictPopulated = false;
  activeStateDict.clear();
}

void PlaysetScene::ClearOriginalStateDict() {
  originalStateDictPopulated = false;
  originalStateDict.clear();
}

void PlaysetScene::StartEmpty() {
  activeStateDict.clear();
  originalStateDict.clear();
  // With both flags set, the getters hand out the empty dictionaries and do not turn to the files.
  activeStateDictPopulated = originalStateDictPopulated = true;
}

// Draws a number only for a character on the sidewalk, so other records do not shift the sequence
// of `chance`.
void PlaysetScene::SetRandomInitialTimeStamps(const IDcomponent& key, RandomGenerator& chance) {
  if (!IsSideWalkScene()) return;
  if (const auto character = activeStateDict.Get<Character::SerializableCharacter>(key)) {
    character->InteractedWithTimeStamp = chance.Range(kEarliestInitialTimeStamp, kLatestInitialTimeStamp);
  }
}

}  // namespace kivo
