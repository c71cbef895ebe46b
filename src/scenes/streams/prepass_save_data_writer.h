#pragma once

#include "engine/base/ordered_map.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

/// Each distinct text of a file with its index, in the order of first use.
using StringPalette = OrderedMap<std::string, uint32_t>;

/// The first pass over a file's content: it measures, and gathers the strings.
class PrepassSaveDataWriter : public SaveDataWriter {
 public:
  using SaveDataWriter::SaveDataWriter;

  void WriteHeader() override {
    SaveDataWriter::WriteHeader();
    WriteInt(0);
  }
  void WriteBytes(const void*, std::size_t count) override { DataLength += static_cast<int>(count); }
  StringPalette GetStringPaletteAndInvalidateSelf() { return std::exchange(palette_, std::nullopt).value(); }

  /// The index that the next new text takes.
  uint32_t StringCount = 0;
  int DataLength = 0;

 protected:
  uint32_t PaletteIndex(std::string_view text) override {
    key_.assign(text);
    if (const uint32_t* index = palette_.value().Find(key_)) return *index;
    WriteString(text);
    return palette_->Add(key_, StringCount++);
  }

 private:
  std::optional<StringPalette> palette_ = StringPalette();
  /// The text looked up, kept so that a lookup allocates nothing.
  std::string key_;
};

}  // namespace kivo
