#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/base/list.h"

namespace kivo::bake {

/// The saved ids of one scene's objects, by their path in the scene. It lies beside the scene's file and is committed:
/// an id once given stays with its object for good, so that saved worlds survive edits, and is never given again.
class Ledger {
 public:
  /// The ledger of the scene whose file is `scene_file`; none yet when the file is missing.
  Ledger(const std::filesystem::path& scene_file, uint32_t first_id);

  static std::filesystem::path FileFor(const std::filesystem::path& scene_file);

  /// The object's id, given now if it has none. `was` is the path that a renamed or moved object had.
  uint32_t IdOf(const std::string& path, const std::string& was = "");
  /// The highest id that was ever given.
  uint32_t Highest() const { return highest_; }
  /// Writes the file when anything changed.
  void Save() const;

 private:
  std::filesystem::path file_;
  /// By path; an id whose object is gone keeps its line, so that nobody takes it.
  std::map<std::string, uint32_t> ids_;
  uint32_t highest_ = 0;
  bool changed_ = false;
};

}  // namespace kivo::bake
