#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace kivo::bake {

/// The output folder, with a record of what each file in it was made from. Safe on any thread.
class Package {
 public:
  explicit Package(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return folder_; }

  /// Makes `name` an output of this bake, and tells whether the file is already there with this fingerprint.
  /// Throws if the name is claimed twice or leaves the folder.
  bool Claim(const std::string& name, const std::string& fingerprint);
  /// Writes a claimed file.
  void Store(const std::string& name, const std::string& fingerprint, std::string_view bytes);
  /// Deletes what earlier bakes made and this one did not claim. Files of any other origin are left alone.
  void RemoveUnclaimed();
  void SaveRecord();
  /// Lists every file that the game is installed with, and its size, for the game to check at start.
  void SaveContents();

 private:
  struct Entry {
    std::string fingerprint;
    bool claimed = false;
  };

  std::filesystem::path folder_;
  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace kivo::bake
