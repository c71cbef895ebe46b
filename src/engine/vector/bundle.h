#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/vector/drawing.h"

namespace kivo::svg {

/// Many drawings in one file, each found by the CRC-32 of its name and unpacked only when asked for.
class Bundle {
 public:
  /// Throws DamagedData.
  explicit Bundle(std::string bytes);

  bool Contains(uint32_t name_crc) const { return offsets_.contains(name_crc); }
  /// Throws DamagedData.
  std::optional<Drawing> Find(uint32_t name_crc) const;

 private:
  std::string bytes_;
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
