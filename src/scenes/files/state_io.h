#pragma once

#include "scenes/files/cached_file_stream_pool.h"

namespace kivo {

/// Saves, loads and deletes each kind of save file. It moves bytes only.
/// Saving and deleting answer false, after logging, when the disk refused; the old file is then untouched.
class StateIO {
 public:
  static bool SaveActiveState(std::string_view sceneTitle, ByteView data);
  static bool SaveGifts(ByteView data);
  static bool SaveMetaData(ByteView data);
  static bool SaveAvatars(ByteView data);
  static bool SaveDataToPath(const Path& path, ByteView data);

  static ICachedFileStream LoadActiveState(std::string_view sceneTitle);
  /// A missing file is made, and has no bytes.
  static ICachedFileStream GetGiftStream();
  static ICachedFileStream GetAvatarStream();
  static ICachedFileStream GetOrCreateStream(const Path& path);
  static ICachedFileStream GetOrCreateMetaDataStream(bool& wasCreated);

  static bool DeleteActiveState(std::string_view sceneTitle);
  static bool DeleteGiftState();
  static bool DeleteAvatarState();
  static bool DeleteStateAtPath(const Path& path);

  /// For a file that fails to read: keeps it where no save overwrites it.
  static void SetAside(const Path& path);
};

}  // namespace kivo
