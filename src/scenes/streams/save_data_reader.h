#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/identity/id_component.h"
#include "engine/base/list.h"
#include "engine/math/color.h"

namespace kivo {

/// Decodes a save file. Whatever is wrong with the bytes raises; nothing is allocated on a count's word alone.
class SaveDataReader {
 public:
  /// Reads the version and the string palette.
  SaveDataReader(std::string bytes, std::string debug_location);
  /// The version that a save file begins with, read alone; none when the file is too short to hold one.
  static std::optional<int32_t> VersionOf(std::string_view bytes);

  bool ReadBool() { return ReadByte() != 0; }
  uint8_t ReadByte() { return ReadValue<uint8_t>(); }
  int32_t ReadInt() { return ReadValue<int32_t>(); }
  uint32_t ReadUInt() { return ReadValue<uint32_t>(); }
  float ReadFloat() { return ReadValue<float>(); }
  double ReadDouble() { return ReadValue<double>(); }
  List<uint8_t> ReadBytes(int count);
  /// The length of a list whose entries take at least this many bytes. Raises when the file cannot hold them.
  int ReadCount(int bytes_each = 1);

  std::string ReadString();
  /// Empty for a null string.
  std::string ReadPaletteString() { return ReadNullablePaletteString().value_or(""); }
  std::optional<std::string> ReadNullablePaletteString();
  std::optional<IDcomponent> ReadID();
  /// A count, then that many ids. A null one comes back empty.
  List<IDcomponent> ReadIDs();
  std::optional<IDcomponent> ReadIDComponentOrLegacyHash();
  /// Red, green, blue and alpha, a byte each.
  Color32 ReadColor32();

  /// Whether the file's version is one of these, both included.
  bool VersionIn(int first, int last) const { return Version >= first && Version <= last; }
  std::size_t BytesLeft() const { return bytes_.size() - position_; }

  int Version = 0;
  /// The title of the scene being read, for error messages.
  std::string DebugLocation;
  List<std::string> StringBuffer;

 private:
  template <class T>
  T ReadValue() {
    T value;
    Take(&value, sizeof value);
    return value;
  }
  void Take(void* target, std::size_t count);
  void RequireRoomFor(int count, int bytes_each) const;
  void ReadPalette();

  std::string bytes_;
  std::size_t position_ = 0;
};

}  // namespace kivo
