#include "uikit/localisation/locale_file_io.h"

#include <cstdint>
#include <filesystem>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/data/resources.h"
#include "engine/storage/paths.h"
#include "scenes/records/record_fields.h"

namespace kivo {
namespace {

// Each language's code, then its texts by key; a language or key that comes again takes the later block or text. A
// language takes at least 5 bytes and a text 2, so that a count that the bytes left cannot hold is refused.
using Text = records::SevenBitLengthTextCodec;
using TextsCodec = records::MapCodec<std::string, std::string, Text, Text, records::Repeated::LaterWins>;
using TableCodec = records::MapCodec<std::string, OrderedMap<std::string, std::string>, Text, TextsCodec,
                                     records::Repeated::LaterWins>;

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
  BinaryReader reader(bytes);
  LocaleTable table;
  TableCodec::Read(reader, table);
  return table;
}

std::string LocaleFileIO::Serialize(const LocaleTable& localization) {
  BinaryWriter writer;
  TableCodec::Write(writer, localization);
  return std::string(writer.Written());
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
