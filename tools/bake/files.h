#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kivo::bake {

/// Throws BakeError if the file cannot be read.
std::string ReadBytes(const std::filesystem::path& file);

/// Creates missing folders and replaces the file in one step, so that nobody ever reads half of it.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

/// SHA-256 in hexadecimal.
std::string Digest(std::string_view bytes);

/// A fresh private folder that disappears with this object.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace kivo::bake
