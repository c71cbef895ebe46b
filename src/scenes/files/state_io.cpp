/*
 * Ties each kind of save file to its path and passes the bytes on. Loading goes through the shared
 * file pool, while saving, deleting and setting aside go through SaveCommit, which closes the
 * pooled stream of a file it changes, so a later load does not get the old one. While a commit is
 * open, a true answer from saving or deleting means that the change is gathered, not that it is on
 * the disk.
 */
#include "scenes/files/state_io.h"

#include "scenes/files/file_paths.h"
#include "scenes/files/save_commit.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

ICachedFileStream GetOrCreate(const Path& path, bool& was_created) {
  was_created = false;
  // The first try does not ask for an empty file, so its failure shows that there was none; only
  // then is one made.
  if (ICachedFileStream stream = ZellSerialization::FilePool().Acquire(path, false)) return stream;
  was_created = true;
  return ZellSerialization::FilePool().Acquire(path, true);
}

}  // namespace

bool StateIO::SaveActiveState(std::string_view sceneTitle, ByteView data) {
  return SaveDataToPath(FilePaths::ActiveStatePathForScene(sceneTitle), data);
}
bool StateIO::SaveGifts(ByteView data) { return SaveDataToPath(FilePaths::GetGiftsSaveFilePath(), data); }
bool StateIO::SaveMetaData(ByteView data) { return SaveDataToPath(FilePaths::GetSaveMetaDataPath(), data); }
bool StateIO::SaveAvatars(ByteView data) { return SaveDataToPath(FilePaths::GetAvatarSaveFilePath(), data); }

bool StateIO::SaveDataToPath(const Path& path, ByteView data) {
  // An invalid title arrives here as an empty path and is refused before SaveCommit sees it. The
  // bytes are copied, because an open commit holds them after the caller's view may have ended.
  return !path.empty() && SaveCommit::Write(path, std::string(data));
}

// Unlike the gift and avatar streams, a missing state is not made empty here, so the result can be
// false and has to be tested before use.
ICachedFileStream StateIO::LoadActiveState(std::string_view sceneTitle) {
  return ZellSerialization::FilePool().Acquire(FilePaths::ActiveStatePathForScene(sceneTitle), false);
}
ICachedFileStream StateIO::GetGiftStream() { return GetOrCreateStream(FilePaths::GetGiftsSaveFilePath()); }
ICachedFileStream StateIO::GetAvatarStream() { return GetOrCreateStream(FilePaths::GetAvatarSaveFilePath()); }

ICachedFileStream StateIO::GetOrCreateStream(const Path& path) {
  bool was_created = false;
  return GetOrCreate(path, was_created);
}

ICachedFileStream StateIO::GetOrCreateMetaDataStream(bool& wasCreated) {
  return GetOrCreate(FilePaths::GetSaveMetaDataPath(), wasCreated);
}

bool StateIO::DeleteActiveState(std::string_view sceneTitle) {
  return DeleteStateAtPath(FilePaths::ActiveStatePathForScene(sceneTitle));
}
bool StateIO::DeleteGiftState() { return DeleteStateAtPath(FilePaths::GetGiftsSaveFilePath()); }
bool StateIO::DeleteAvatarState() { return DeleteStateAtPath(FilePaths::GetAvatarSaveFilePath()); }
bool StateIO::DeleteStateAtPath(const Path& path) { return SaveCommit::Delete(path); }

void StateIO::SetAside(const Path& path) { SaveCommit::SetAside(path); }

}  // namespace kivo
