/*
 * Keeps the player's characters in a map by id and moves them between that map and the avatar
 * file. Loading fills the map, edits change it in memory, and only Save writes it out. Changes to
 * the world are put off as well: edits queue ids to trash and characters to restore, and Save
 * works both queues off before it writes. Callers get copies, so an edit counts only once it is
 * handed back through SaveAvatarData.
 */
#include "creator/avatars/avatar_serialization_manager.h"

#include <memory>
#include "qa/diagnostics/error_handling_utils.h"

#include "scenes/files/file_paths.h"
#include "scenes/files/save_commit.h"
#include "scenes/files/state_io.h"
#include "scenes/records/record_fields.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/repair/playset_scene_save_utils.h"
#include "scenes/streams/binary_stream.h"

namespace kivo {
namespace {

/// The version that the file is written with; it is read whatever it says.
constexpr int32_t kFileVersion = 21;

std::unique_ptr<AvatarSerializationManager> instance;

}  // namespace

BINARY_RECORD_FIELDS(AvatarSerializationManager, records::FileVersion<kFileVersion>(),
                     records::With<records::KeyedListCodec<&AvatarFeatureSet::CharacterID>>(&_::avatarSaveDatas));

AvatarSerializationManager& AvatarSerializationManager::GetSharedInstance() {
  if (!instance) {
    // Stored before Load runs, so a call to GetSharedInstance from within loading gets this same
    // object.
    instance = std::make_unique<AvatarSerializationManager>();
    instance->Load();
  }
  return *instance;
}

void AvatarSerializationManager::Load() {
  avatarSaveDatas = {};
  mustKeepFile = false;
  try {
    std::string bytes;
    {
      const ICachedFileStream stream = StateIO::GetAvatarStream();
      if (stream) bytes = stream->Bytes;
    }
    // A missing stream and an empty file both mean a player without characters, which is no
    // failure.
    if (bytes.empty()) return;
    BinaryReader reader(bytes);
    Read(reader);
  } catch (const std::exception& failure) {
    Log::Error("Failed reading binary stream from avatar save file :{}\n\nwill reset the save file", failure.what());
    ErrorHandlingUtils::SendDiagnosticsEvent("Read File Failed", "Error while reading avatar data ", failure);
    // The characters not read yet are the player's too: the file is kept aside, not deleted.
    const Path file = FilePaths::GetAvatarSaveFilePath();
    StateIO::SetAside(file);
    // Should even that fail, no save may write over the file.
    mustKeepFile = SaveCommit::Exists(file);
  }
}

void AvatarSerializationManager::Save() {
  // Comes before the check below, so the world gets its resets even when the file is being held
  // back.
  FlushAvatarResets();
  if (mustKeepFile) {
    Log::Warning("The avatar file could not be read, so it is not written either");
    return;
  }
  BinaryWriter writer;
  Write(writer);
  // The zeros after the record go into the file too: 300 written bytes make a file of 512. A
  // reader stops after the counted characters and never looks at them.
  StateIO::SaveAvatars(writer.WholeBuffer());
}

std::optional<AvatarFeatureSet> AvatarSerializationManager::GetSaveDataForCharacterID(const IDcomponent& id) const {
  const AvatarFeatureSet* found = avatarSaveDatas.Find(id);
  return found ? std::optional(*found) : std::nullopt;
}

void AvatarSerializationManager::SaveAvatarData(const AvatarFeatureSet& avatarFeatureSet,
                                                bool resetInstantiatedAvatar) {
  const IDcomponent id = avatarFeatureSet.CharacterID;
  // Must come before the map entry is replaced, since the ids made for the old look are read from
  // the stored set, not from the new one.
  if (resetInstantiatedAvatar) {
    avatarsToReset.AddOnce(id);
    ResetInstantiatedObjects(id);
  }
  avatarSaveDatas[id] = avatarFeatureSet;
  OnAvatarSaved(id);
}

// Takes the id by value, so it stays usable after Remove even if the caller passed the key of the
// entry itself.
void AvatarSerializationManager::ClearAvatarData(IDcomponent id) {
  ResetInstantiatedObjects(id);
  avatarSaveDatas.Remove(id);
  OnAvatarRemoved(id);
}

void AvatarSerializationManager::ResetInstantiatedObjects(const IDcomponent& id) {
  idsToDelete.AddOnce(id);
  const AvatarFeatureSet* stored = avatarSaveDatas.Find(id);
  if (!stored) return;
  for (const IDcomponent& made : stored->MadeIDs()) idsToDelete.AddOnce(made);
}

void AvatarSerializationManager::FlushAvatarResets() {
  if (!idsToDelete.empty()) {
    // Trashing goes before the copying below. A reset character is in both queues, and the other
    // order would trash its fresh copy.
    const List<std::optional<IDcomponent>> trashed(idsToDelete.begin(), idsToDelete.end());
    PlaysetSceneSaveUtils::TrashIDs(trashed);
    idsToDelete.clear();
  }
  if (avatarsToReset.empty()) return;
  const List<IDcomponent> resets = std::move(avatarsToReset);
  avatarsToReset.clear();
  for (const IDcomponent& id : resets) {
    try {
      PlaysetSceneSaveUtils::CopySICCHierarchyFromOriginalScene(id, PlaysetScene::SidewalkScene());
    } catch (const std::exception& failure) {
      // One character missing from the street's shipped state must not keep the others from being saved.
      Log::Error("Could not give {} back to the street: {}", id, failure.what());
    }
  }
}

void AvatarSerializationManager::ResetAllCurrentOverrides() {
  // Works on copies, because SaveAvatarData writes to the map and calls listeners, neither of
  // which should happen while the map is being walked.
  List<AvatarFeatureSet> all;
  for (const auto& [id, featureSet] : avatarSaveDatas) all.Add(featureSet);
  for (AvatarFeatureSet& featureSet : all) {
    featureSet.ResetCurrentOverrides();
    featureSet.ResetInstantiatedIDs();
    SaveAvatarData(featureSet, false);
  }
}

}  // namespace kivo
