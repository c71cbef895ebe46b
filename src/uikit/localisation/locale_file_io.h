#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"
#include "engine/storage/files.h"

namespace kivo {

/// Every language's texts by key, as the table of texts holds them.
using LocaleTable = OrderedMap<std::string, OrderedMap<std::string, std::string>>;

/// Reads and writes the table of texts that the player's language is chosen from, and names the authors' folders.
class LocaleFileIO {
 public:
  static inline const std::string LOCALIZATION_BINARY_NAME = "rire-zizuriziduru";
  static constexpr const char* IMPORT_TEMPLATE_FILE_NAME = "import_template.json";
  static constexpr const char* IMPORT_LOCALE_MAPPING_FILE_NAME = "import_locale_mapping.json";
  static const Path EXTERNAL_ASSETS_PATH;
  static const Path LOCALIZATION_STRINGS_RELATIVE_PATH;

  /// An empty table when the resource is missing or damaged; damage is logged.
  static LocaleTable ReadBinaryLocalizationFromResources(std::string_view resourcePath);
  /// The same from a file, which is made empty when it is missing.
  static LocaleTable ReadBinaryLocalization(const Path& path);
  /// Writes over the file from its start and leaves whatever followed.
  static FileResult WriteBinaryLocalization(const LocaleTable& localization, const Path& path);

  /// Raises with what is wrong when the bytes are not a whole table.
  static LocaleTable Parse(std::string_view bytes);
  static std::string Serialize(const LocaleTable& localization);

  static std::string GetLocalizationBinaryResourceName() { return LOCALIZATION_BINARY_NAME; }
  static Path GetLocalizationBinaryResourcePath();
  static Path GetResourcesPath();
  static Path GetStringsPath();
  static Path GetStringsAssetPath();
  static Path GetLocalizationStringsRelativePath() { return LOCALIZATION_STRINGS_RELATIVE_PATH; }
  static Path GetImportPath();
  static Path GetMissingTextFilePath();
  static Path GetLocaleImportTemplateFilePath() { return GetImportPath() / IMPORT_TEMPLATE_FILE_NAME; }
  static Path GetLocaleImportMappingFilePath() { return GetImportPath() / IMPORT_LOCALE_MAPPING_FILE_NAME; }
  static List<Path> GetLocalizationStringsPaths();
};

}  // namespace kivo
