#include "uikit/localisation/locale_file_io.h"

#include <cstdint>
#include <filesystem>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/data/resources.h"
#include "engine/storage/paths.h"

namespace kivo {
namespace {

/// Reads the table's little-endian numbers and length-prefixed texts, and never past the end of the bytes.
class TableReader {
 public:
  explicit TableReader(std::string_view bytes) : bytes_(bytes) {}

  int32_t Int32() {
    Need(4, "a count");
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_++])) << (8 * i);
    return static_cast<int32_t>(value);
  }

  /// A count that cannot be larger than what is left, as each entry takes at least `entry_size` bytes.
  int32_t Count(size_t entry_size) {
    const int32_t count = Int32();
    if (count < 0 || static_cast<size_t>(count) > (bytes_.size() - at_) / entry_size)
      Raise("the count {} at byte {} is more than the table holds", count, at_ - 4);
    return count;
  }

  std::string String() {
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Raise("the length at byte {} is malformed", at_);
      Need(1, "a length");
      const auto byte = static_cast<uint8_t>(bytes_[at_++]);
      length |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) break;
    }
    Need(length, "a text");
    std::string text(bytes_.substr(at_, length));
    at_ += length;
    return text;
  }

 private:
  void Need(uint64_t count, const char* what) const {
    if (count > bytes_.size() - at_) Raise("the table ends at byte {} inside {}", bytes_.size(), what);
  }

  std::string_view bytes_;
  size_t at_ = 0;
};

void WriteInt32(std::string& out, int32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xff);
}

void WriteString(std::string& out, std::string_view text) {
  uint64_t length = text.size();
  do {
    auto byte = static_cast<uint8_t>(length & 0x7f);
    length >>= 7;
    if (length) byte |= 0x80;
    out += static_cast<char>(byte);
  } while (length);
  out += text;
}

LocaleTable ParseOrEmpty(std::string_view bytes, std::string_view where) {
  try {
    return LocaleFileIO::Parse(bytes);
  } catch (const std::exception& error) {
    // A damaged table must not stop the game: every text then shows its default.
    Log::Error("The table of texts {} is damaged, so no texts are shown: {}", where, error.what());
    return {};
  }
}

}  // namespace

const Path LocaleFileIO::EXTERNAL_ASSETS_PATH = Path("Assets") / "External";
const Path LocaleFileIO::LOCALIZATION_STRINGS_RELATIVE_PATH = Path("Localization") / "Strings";

LocaleTable LocaleFileIO::Parse(std::string_view bytes) {
  TableReader reader(bytes);
  LocaleTable table;
  // A language takes at least 5 bytes (an empty code and a count); an entry at least 2 (two empty texts).
  const int32_t languages = reader.Count(5);
  for (int32_t i = 0; i < languages; ++i) {
    const std::string code = reader.String();
    auto& texts = table[code];
    texts = {};
    const int32_t entries = reader.Count(2);
    for (int32_t k = 0; k < entries; ++k) {
      std::string key = reader.String();
      texts[key] = reader.String();
    }
  }
  return table;
}

std::string LocaleFileIO::Serialize(const LocaleTable& localization) {
  std::string out;
  WriteInt32(out, localization.Count());
  for (const auto& [code, texts] : localization) {
    WriteString(out, code);
    WriteInt32(out, texts.Count());
    for (const auto& [key, value] : texts) {
      WriteString(out, key);
      WriteString(out, value);
    }
  }
  return out;
}

LocaleTable LocaleFileIO::ReadBinaryLocalizationFromResources(std::string_view resourcePath) {
  const std::optional<std::string> bytes = Resources::ReadBytes(resourcePath);
  if (!bytes) return {};
  return ParseOrEmpty(*bytes, resourcePath);
}

LocaleTable LocaleFileIO::ReadBinaryLocalization(const Path& path) {
  if (!Files::Exists(path)) Files::Write(path, "");
  return ParseOrEmpty(Files::Read(path).value_or(""), path.string());
}

FileResult LocaleFileIO::WriteBinaryLocalization(const LocaleTable& localization, const Path& path) {
  std::string bytes = Serialize(localization);
  // The file is written over, not cut short: a longer old file keeps its tail, which reading never reaches.
  if (const std::optional<std::string> old = Files::Read(path); old && old->size() > bytes.size())
    bytes += old->substr(bytes.size());
  return Files::Write(path, bytes);
}

Path LocaleFileIO::GetResourcesPath() { return Paths::Data() / "Localization" / "Resources"; }
Path LocaleFileIO::GetLocalizationBinaryResourcePath() {
  return GetResourcesPath() / (LOCALIZATION_BINARY_NAME + ".bytes");
}
Path LocaleFileIO::GetStringsPath() { return Paths::Data() / LOCALIZATION_STRINGS_RELATIVE_PATH; }
Path LocaleFileIO::GetStringsAssetPath() { return Path("Assets") / LOCALIZATION_STRINGS_RELATIVE_PATH; }
Path LocaleFileIO::GetImportPath() { return Paths::Data() / "Localization" / "Import"; }
Path LocaleFileIO::GetMissingTextFilePath() { return Paths::Data() / "Localization" / "missing_text.json"; }

List<Path> LocaleFileIO::GetLocalizationStringsPaths() {
  List<Path> paths;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(EXTERNAL_ASSETS_PATH, error)) {
    const Path strings = entry.path() / LOCALIZATION_STRINGS_RELATIVE_PATH;
    if (entry.is_directory() && std::filesystem::is_directory(strings, error)) paths.Add(strings);
  }
  return paths;
}

}  // namespace kivo
