#include "scenes/records/record_fields.h"

#include "engine/text/utf8.h"

namespace kivo::records {
namespace {

int32_t Utf16Units(const std::string& text) {
  int32_t units = 0;
  for (const char32_t c : DecodeUtf8(text)) units += c > 0xFFFF ? 2 : 1;
  return units;
}

}  // namespace

void Utf16CountedTextCodec::Write(BinaryWriter& writer, const std::string& text) {
  writer.WriteInt(Utf16Units(text));
  writer.WriteChars(text);
}

void Utf16CountedTextCodec::Read(BinaryReader& reader, std::string& text) {
  const std::size_t at = reader.Position();
  const int32_t units = reader.ReadInt();
  if (units < 0) Raise("A text of negative length {} at byte {}", units, at);
  text.clear();
  for (int32_t read = 0; read < units;) {
    // Each character by its lead byte: four bytes are two units, a shorter sequence one.
    const uint8_t lead = reader.ReadByte();
    const int trailing = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (trailing < 0) Raise("The text at byte {} is no UTF-8", at);
    text += static_cast<char>(lead);
    text += reader.ReadChars(trailing);
    read += trailing == 3 ? 2 : 1;
  }
  // Damaged bytes that only look like UTF-8 would be written back with another length, and shift the rest of the file.
  if (Utf16Units(text) != units) Raise("The text at byte {} is no UTF-8", at);
}

void SevenBitLengthTextCodec::Write(BinaryWriter& writer, const std::string& text) {
  uint64_t length = text.size();
  do {
    const auto low = static_cast<uint8_t>(length & 0x7f);
    length >>= 7;
    writer.WriteByte(length ? low | 0x80 : low);
  } while (length);
  writer.WriteChars(text);
}

void SevenBitLengthTextCodec::Read(BinaryReader& reader, std::string& text) {
  const std::size_t at = reader.Position();
  uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    if (shift > 28) Raise("The length of a text at byte {} is malformed", at);
    const uint8_t byte = reader.ReadByte();
    length |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if (!(byte & 0x80)) break;
  }
  text = reader.ReadChars(length);
}

}  // namespace kivo::records
