#pragma once

#include "scenes/streams/prepass_save_data_writer.h"

namespace kivo {

/// The second pass over a file's content: it appends the bytes to `output`.
class MemoryStreamSaveDataWriter : public SaveDataWriter {
 public:
  MemoryStreamSaveDataWriter(std::string& output, const StringPalette& stringPalette, int version)
      : SaveDataWriter(version), output_(output), palette_(stringPalette) {}

  void WriteHeader() override {
    SaveDataWriter::WriteHeader();
    WriteInt(palette_.Count());
    for (const auto& [text, index] : palette_) WriteString(text);
  }
  void WriteBytes(const void* bytes, std::size_t count) override {
    output_.append(static_cast<const char*>(bytes), count);
  }

 protected:
  uint32_t PaletteIndex(std::string_view text) override {
    key_.assign(text);
    return palette_.At(key_);
  }

 private:
  std::string& output_;
  const StringPalette& palette_;
  /// The text looked up, kept so that a lookup allocates nothing.
  std::string key_;
};

}  // namespace kivo
