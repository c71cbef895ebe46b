/*
 * Decodes a save file held whole in memory, moving one position forward through its bytes.
 * Construction consumes the header, the version and then the string palette, so callers start at
 * the first byte of content and must ask for values in the order they were written. The typed
 * reads all end in Take, which checks the bytes left before it copies.
 */
#include "scenes/streams/save_data_reader.h"

#include <cstring>

#include "scenes/migration/id_component_hashes_migration_helper.h"
#include "scenes/streams/binary_stream.h"
#include "scenes/streams/save_data_writer.h"
#include "scenes/streams/utf16.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

/// Palette strings are titles and identifiers. Each use copies one, so a huge one would multiply.
constexpr std::size_t kLongestPaletteString = 1024;

}  // namespace

SaveDataReader::SaveDataReader(std::string bytes, std::string debug_location)
    : DebugLocation(std::move(debug_location)), bytes_(std::move(bytes)) {
  Version = ReadInt();
  ReadPalette();
}

std::optional<int32_t> SaveDataReader::VersionOf(std::string_view bytes) {
  // BinaryReader raises when it runs out of bytes, so a short file is turned away first.
  if (bytes.size() < sizeof(int32_t)) return std::nullopt;
  return BinaryReader(bytes).ReadInt();
}

void SaveDataReader::ReadPalette() {
  for (int left = ReadCount(sizeof(int32_t)); left > 0; --left) {
    StringBuffer.Add(ReadString());
    // The limit counts UTF-8 bytes, not characters.
    if (StringBuffer.back().size() > kLongestPaletteString) Raise("Overlong palette string in {}", DebugLocation);
  }
}

void SaveDataReader::Take(void* target, std::size_t count) {
  if (count > BytesLeft()) Raise("Unable to read beyond the end of the stream of {}", DebugLocation);
  // An empty list may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (count > 0) std::memcpy(target, bytes_.data() + position_, count);
  position_ += count;
}

void SaveDataReader::RequireRoomFor(int count, int bytes_each) const {
  // The product is taken in 64 bits: a count of 2,000,000,000 entries of 4 bytes gives
  // 8,000,000,000, which would overflow an int.
  if (count < 0 || static_cast<uint64_t>(count) * bytes_each > BytesLeft()) {
    Raise("A count of {} does not fit before the end of the stream of {}", count, DebugLocation);
  }
}

int SaveDataReader::ReadCount(int bytes_each) {
  const int count = ReadInt();
  RequireRoomFor(count, bytes_each);
  return count;
}

List<uint8_t> SaveDataReader::ReadBytes(int count) {
  // The check comes before the list is allocated, so a damaged count cannot claim memory that the
  // file could not fill.
  RequireRoomFor(count, 1);
  List<uint8_t> bytes(count);
  Take(bytes.data(), count);
  return bytes;
}

std::string SaveDataReader::ReadString() {
  std::string text;
  // The stored length is in UTF-16 units while the bytes are UTF-8, so the end is found by
  // decoding. A length of 4 may cover sequences of 1, 2 and 4 bytes: they use 1, 1 and 2 units,
  // and 7 bytes are read.
  for (int units = ReadCount(); units > 0;) {
    text += static_cast<char>(ReadByte());
    const int length = Utf8SequenceLength(text.back());
    for (int i = 1; i < length; ++i) text += static_cast<char>(ReadByte());
    units -= length == 4 ? 2 : 1;
  }
  return text;
}

std::optional<std::string> SaveDataReader::ReadNullablePaletteString() {
  const uint32_t index = ReadUInt();
  if (index == SaveDataWriter::kNullMarker) return std::nullopt;
  return StringBuffer[index];
}

std::optional<IDcomponent> SaveDataReader::ReadID() {
  const uint32_t number = ReadUInt();
  // No palette index follows the marker, so reading one here would shift everything after it.
  if (number == SaveDataWriter::kNullMarker) return std::nullopt;
  return IDcomponent(ReadPaletteString(), number);
}

List<IDcomponent> SaveDataReader::ReadIDs() {
  List<IDcomponent> ids;
  // A null id takes only the four bytes of its marker, hence the smallest entry size.
  for (int left = ReadCount(sizeof(uint32_t)); left > 0; --left) ids.Add(ReadID().value_or(IDcomponent()));
  return ids;
}

std::optional<IDcomponent> SaveDataReader::ReadIDComponentOrLegacyHash() {
  if (Version >= ZellSerialization::HASH_MIGRATION_BINARY_VERSION_NUMBER) return ReadID();
  return IDComponentHashesMigrationHelper::ReverseIDHash(ReadInt());
}

// Braces guarantee that the four reads run from left to right.
Color32 SaveDataReader::ReadColor32() { return {ReadByte(), ReadByte(), ReadByte(), ReadByte()}; }

}  // namespace kivo
