/*
 * Builds the paths of the saved world under the data folder from fixed names, and touches the disk
 * only to list the active states. The asset bundle paths are the exception: they are relative and
 * start at Assets. SparePath recognises a file by building its path again with
 * ActiveStatePathForScene, so a change to how a title becomes a file name carries over to it.
 */
#include "scenes/files/file_paths.h"

#include "engine/base/log.h"
#include "engine/storage/checksum.h"
#include "engine/storage/paths.h"

namespace kivo {
namespace {

// They hold things of every place: the street every character, the cache what was made from other things.
constexpr const char* kSpared[] = {"SideWalk", "CacheScene"};

}  // namespace

Path FilePaths::BasePathForActiveStates() { return Paths::Data() / "active_state"; }

Path FilePaths::ActiveStatePathForScene(std::string_view sceneTitle) {
  if (sceneTitle.empty()) {
    Log::Error("invalid scene title");
    return {};
  }
  return BasePathForActiveStates() / fmt::format("{}.dat", sceneTitle);
}

List<Path> FilePaths::GetAllActiveStatePaths() { return Files::ListFiles(BasePathForActiveStates()); }
Path FilePaths::GetGiftsSaveFilePath() { return Paths::Data() / "gifts" / "gift_save_data.dat"; }
Path FilePaths::GetAvatarSaveFilePath() { return Paths::Data() / "avatars" / "avatar_save_data.dat"; }
Path FilePaths::GetSaveMetaDataPath() { return Paths::Data() / "meta_data" / "save_meta_data.dat"; }

Path FilePaths::GetPlatformSpecificAssetBundleBuildDirectoryPath() {
  return Path("Assets") / "Data" / "Android" / "AssetBundle";
}

Path FilePaths::GetPlatformSpecificAssetBundleBuildFilePath() {
  return GetPlatformSpecificAssetBundleBuildDirectoryPath() / "playobjects";
}

// The spare folder is listed too, so a walk over these folders also checks the second copies.
List<Path> FilePaths::SaveFolders() {
  return {BasePathForActiveStates(), Paths::Data() / "spare", GetGiftsSaveFilePath().parent_path(),
          GetAvatarSaveFilePath().parent_path(), GetSaveMetaDataPath().parent_path()};
}

Path FilePaths::StagingFolder() { return Paths::Data() / "save_staging"; }

Path FilePaths::ChecksumPath(const Path& file) { return Checksum::Beside(file); }

Path FilePaths::SparePath(const Path& file) {
  for (const char* title : kSpared) {
    // The whole path is compared: active_state/SideWalk.dat gives spare/SideWalk.dat, while that
    // spare file itself matches nothing and gets no spare of its own.
    if (file == ActiveStatePathForScene(title)) return Paths::Data() / "spare" / file.filename();
  }
  return {};
}

Path FilePaths::SetAsidePath(const Path& file, int n) {
  return Paths::Data() / "set_aside" / fmt::format("{}.{}", file.filename().string(), n);
}

}  // namespace kivo
