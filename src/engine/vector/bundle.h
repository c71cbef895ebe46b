#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/vector/drawing.h"

namespace kivo::svg {

/// Many drawings in one file, each found by the CRC-32 of its name and unpacked only when asked for.
class Bundle {
 public:
  /// Throws DamagedData.
  explicit Bundle(std::string bytes);
  /// Maps the file instead of reading it, so that only the drawings unpacked are brought into memory. Throws
  /// DamagedData, and std::system_error when the file cannot be opened or mapped.
  static Bundle Map(const std::filesystem::path& file);

  bool Contains(uint32_t name_crc) const { return offsets_.contains(name_crc); }
  /// Throws DamagedData.
  std::optional<Drawing> Find(uint32_t name_crc) const;

 private:
  Bundle(std::shared_ptr<const void> storage, std::string_view bytes);
  void ReadIndex();
  /// Gives the pages of a mapped file that reading these bytes brought in back to the file.
  void HandBack(size_t start, size_t end) const;

  /// Holds what `bytes_` views: a string of its own or a mapping of the file.
  std::shared_ptr<const void> storage_;
  std::string_view bytes_;
  bool mapped_ = false;
  size_t drawings_start_ = 0;
  std::unordered_map<uint32_t, uint32_t> offsets_;
};

/// Builds a bundle's file. Equal drawings are stored once.
class BundleWriter {
 public:
  void Add(uint32_t name_crc, const Drawing& drawing);
  std::string Bytes() const;

 private:
  std::string drawings_;
  std::map<uint32_t, uint32_t> offsets_;
  std::unordered_map<std::string, uint32_t> stored_;
};

}  // namespace kivo::svg
