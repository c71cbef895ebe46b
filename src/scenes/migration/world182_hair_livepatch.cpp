/*
 * Works in two passes inside one commit: the first zeroes the hair and beard ids in scenes whose
 * file has the affected version, the second writes the scenes. A stored setting then marks the
 * patch as done, which IsEligible reads.
 */
#include "scenes/migration/world182_hair_livepatch.h"

#include "characters/spots/hair_spot.h"
#include "engine/storage/settings.h"
#include "scenes/files/file_paths.h"
#include "scenes/files/save_commit.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

constexpr const char* kAppliedKey = "has_applied_hair_182_livepatch";
constexpr int kAffectedVersion = 13;

}  // namespace

bool World182HairLivepatch::IsEligible() { return Settings::GetInt(kAppliedKey) == 0; }

void World182HairLivepatch::Patch(const List<PlaysetScene*>& scenes) {
  // Reading migrates the file. That must not reach the disk without the patch, or the version would hide the need.
  const SaveCommit commit;
  for (PlaysetScene* scene : scenes) {
    // The version must come from the file before the dictionary is populated, as populating
    // migrates the scene.
    const int version = ReadSaveFileVersion(FilePaths::ActiveStatePathForScene(scene->Title()));
    // A missing or unreadable file answers -1 and is skipped here too.
    if (version != kAffectedVersion) {
      Log::Info("No need to patch scenes saved at version {}, skipping", version);
      continue;
    }
    for (const auto& [id, record] : scene->GetOrPopulateActiveStateDict()) {
      if (const auto hair = record->As<HairSpot::SerializableHairSpot>()) hair->HairAssetID = hair->BeardAssetID = 0;
    }
  }
  for (PlaysetScene* scene : scenes) ZellSerialization::WriteScene(scene);
  // Set last: if reading or writing throws, the key stays 0 and the patch remains eligible.
  Settings::SetInt(kAppliedKey, 1);
}

int World182HairLivepatch::ReadSaveFileVersion(const Path& path) {
  const ICachedFileStream stream = ZellSerialization::FilePool().Acquire(path, false);
  if (!stream) {
    Log::Info("Could not find save file at: {}", path.string());
    return -1;
  }
  return SaveDataReader::VersionOf(stream->Bytes).value_or(-1);
}

}  // namespace kivo
