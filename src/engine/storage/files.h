#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/base/list.h"

namespace kivo {

using Path = std::filesystem::path;

/// How a change to the disk went: true when it worked.
struct FileResult {
  std::error_code Error;

  explicit operator bool() const { return !Error; }
  std::string Message() const { return Error.message(); }
};

/// The bytes to write, from text or from a buffer.
struct ByteView : std::string_view {
  ByteView(const std::convertible_to<std::string_view> auto& text) : std::string_view(text) {}
  ByteView(const std::convertible_to<std::span<const uint8_t>> auto& bytes)
      : std::string_view(reinterpret_cast<const char*>(std::data(bytes)), std::size(bytes)) {}
};

/// The one way to the disk. Every change is a step that FileFaults can fail or cut off. Nothing raises or logs.
class Files {
 public:
  static bool Exists(const Path& path);
  static std::optional<uint64_t> Size(const Path& file);
  /// None when the file is missing or cannot be read.
  static std::optional<std::string> Read(const Path& file);
  static std::optional<List<uint8_t>> ReadBytes(const Path& file);
  /// The files directly in a folder, sorted; empty when there is no such folder.
  static List<Path> ListFiles(const Path& folder);

  /// Afterwards the file is wholly old or wholly new, even if the power fails. Makes missing folders.
  /// The bytes are staged beside the file, or in `staging_folder`, which must be on the same disk.
  static FileResult WriteAtomically(const Path& file, ByteView bytes, const Path& staging_folder = {});

  /// Replaces the contents in place, so a failure leaves a part of them. Makes missing folders.
  static FileResult Write(const Path& file, ByteView bytes);
  /// Adds the bytes whole, or leaves the file as it was.
  static FileResult Append(const Path& file, ByteView bytes);
  /// Waits until a file's contents, or a folder's names, are on the disk.
  static FileResult Sync(const Path& path);
  /// Replaces `to` in one go.
  static FileResult Rename(const Path& from, const Path& to);
  /// A file, or a folder with all in it. What is not there counts as removed.
  static FileResult Remove(const Path& path);
  static FileResult MakeFolders(const Path& folder);
  /// Runs a change of the file so that only the user can read it afterwards: also while it is staged, and also when
  /// it was made readable by others before.
  static FileResult Privately(const Path& file, const std::function<FileResult()>& change);

 private:
  static FileResult Store(const Path& file, int mode, std::string_view bytes);
};

}  // namespace kivo
