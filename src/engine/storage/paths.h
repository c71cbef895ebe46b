#pragma once

#include <filesystem>

namespace kivo {

/// Where the game keeps things. The folders come into being with the first file written to them.
class Paths {
 public:
  /// The saved world: ~/.local/share/kivo, or as XDG_DATA_HOME says.
  static std::filesystem::path Data();
  /// What can be made again: ~/.cache/kivo, or as XDG_CACHE_HOME says.
  static std::filesystem::path Cache();
  /// The stored settings: ~/.config/kivo, or as XDG_CONFIG_HOME says.
  static std::filesystem::path Config();
  /// The baked package, read only: share/kivo-dollhouse beside the program's bin folder.
  static std::filesystem::path Content();
  /// The game's modules, loaded when first needed: lib/kivo-dollhouse beside the program's bin folder.
  static std::filesystem::path Modules();

  /// Keeps everything in one place: data and settings in the folder, the cache in "cache" below it.
  static void SetDataFolder(const std::filesystem::path& folder);
  static void SetContentFolder(const std::filesystem::path& folder);
};

}  // namespace kivo
