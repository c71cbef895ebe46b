#pragma once

#include "engine/storage/files.h"

namespace kivo {

/// Names every file of the saved world.
class FilePaths {
 public:
  static Path BasePathForActiveStates();
  /// Empty, after logging, for an empty title.
  static Path ActiveStatePathForScene(std::string_view sceneTitle);
  static List<Path> GetAllActiveStatePaths();
  static Path GetGiftsSaveFilePath();
  static Path GetAvatarSaveFilePath();
  static Path GetSaveMetaDataPath();
  static Path GetPlatformSpecificAssetBundleBuildDirectoryPath();
  static Path GetPlatformSpecificAssetBundleBuildFilePath();

  /// The folders that hold save files.
  static List<Path> SaveFolders();
  /// Where the files of a save wait until all of them are on the disk.
  static Path StagingFolder();
  /// Where the nth unreadable copy of a file is kept.
  static Path SetAsidePath(const Path& file, int n);
  /// Beside each save file: the checksum of the bytes that were last written to it.
  static Path ChecksumPath(const Path& file);
  /// A second copy of the files that hold things of every place: the street's, which holds where every character of
  /// the world stands, and the cache's. Empty for any other.
  static Path SparePath(const Path& file);
};

}  // namespace kivo
