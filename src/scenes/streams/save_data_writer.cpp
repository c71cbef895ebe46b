/*
 * Encodes save data by running the same content through two writers. The prepass counts bytes and
 * gives each distinct palette string an index; the second writer puts the finished palette in the
 * header and then the content, looking the indices up.
 */
#include "scenes/streams/save_data_writer.h"

#include <bit>

#include "scenes/streams/memory_stream_save_data_writer.h"
#include "scenes/streams/utf16.h"

namespace kivo {

static_assert(std::endian::native == std::endian::little, "Values are copied to and from save files as they are");

void SaveDataWriter::WriteString(std::string_view text) {
  // The length is in UTF-16 units though the bytes are UTF-8: a two-byte letter counts as 1.
  WriteInt(static_cast<int32_t>(ToUtf16(text).size()));
  WriteChars(text);
}

void SaveDataWriter::WriteId(const std::optional<IDcomponent>& id) {
  WriteUInt(id ? id->SceneID : kNullMarker);
  // A reader takes the marker for the whole id, so nothing may follow it.
  if (!id || id->SceneID == kNullMarker) return;
  WritePaletteString(id->OriginalScene.empty() ? std::nullopt : std::optional<std::string_view>(id->OriginalScene));
}

void SaveDataWriter::WriteIds(const List<IDcomponent>& ids) {
  WriteInt(ids.Count());
  for (const IDcomponent& id : ids) WriteId(id);
}

void SaveDataWriter::WriteColor32(Color32 color) {
  for (const uint8_t channel : {color.r, color.g, color.b, color.a}) WriteByte(channel);
}

std::string EncodeSaveData(int version, const std::function<void(SaveDataWriter&)>& content) {
  PrepassSaveDataWriter prepass(version);
  prepass.WriteHeader();
  content(prepass);

  std::string bytes;
  // The prepass counts each new palette string too, so this is the full size. One two-letter
  // string used twice makes 8 bytes of version and count, 6 of palette and 8 of indices: 22.
  bytes.reserve(prepass.DataLength);
  const StringPalette palette = prepass.GetStringPaletteAndInvalidateSelf();
  // The writer keeps references to both, so they must outlive it.
  MemoryStreamSaveDataWriter writer(bytes, palette, version);
  writer.WriteHeader();
  content(writer);
  return bytes;
}

}  // namespace kivo
