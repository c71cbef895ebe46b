#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/identity/id_component.h"
#include "engine/base/list.h"
#include "engine/math/color.h"

namespace kivo {

class SaveDataWriter;

/// Whatever writes itself into a save file. It is asked twice, and must write the same both times.
class ISaveDataWriteable {
 public:
  virtual ~ISaveDataWriteable() = default;
  virtual void Write(SaveDataWriter& writer) const = 0;
};

/// Encodes the values of a save file, little-endian.
class SaveDataWriter {
 public:
  /// Stands for a missing string or id.
  static constexpr uint32_t kNullMarker = 0xFFFFFFFF;

  explicit SaveDataWriter(int version) : Version(version) {}
  virtual ~SaveDataWriter() = default;

  virtual void WriteHeader() { WriteInt(Version); }

  void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
  void WriteByte(uint8_t value) { WriteBytes(&value, sizeof value); }
  void WriteInt(int32_t value) { WriteBytes(&value, sizeof value); }
  void WriteUInt(uint32_t value) { WriteBytes(&value, sizeof value); }
  void WriteFloat(float value) { WriteBytes(&value, sizeof value); }
  void WriteDouble(double value) { WriteBytes(&value, sizeof value); }
  void WriteChars(std::string_view text) { WriteBytes(text.data(), text.size()); }
  virtual void WriteBytes(const void* bytes, std::size_t count) = 0;

  /// The text is stored once, in the header; each use costs four bytes.
  void WritePaletteString(std::optional<std::string_view> text) { WriteUInt(text ? PaletteIndex(*text) : kNullMarker); }
  void WriteString(std::string_view text);
  void WriteId(const std::optional<IDcomponent>& id);
  /// The count, then each id.
  void WriteIds(const List<IDcomponent>& ids);
  void WriteColor32(Color32 color);

  const int Version;

 protected:
  virtual uint32_t PaletteIndex(std::string_view text) = 0;
};

/// The bytes of one file: `content` runs once to measure and gather the strings, and once to write.
std::string EncodeSaveData(int version, const std::function<void(SaveDataWriter&)>& content);

}  // namespace kivo
