#pragma once

#include <optional>
#include <string>

#include "engine/base/list.h"
#include "engine/base/ordered_map.h"

namespace kivo {

/// A few notes about faults, kept with the world in the stored settings so that a tester can read them later.
class Diagnostics {
 public:
  static constexpr const char* kSettingsKey = "diagnostics";
  static constexpr int kMaxStringsPerKey = 20;

  static void SaveDiagnosticsString(const std::string& key, const std::string& text);
  static bool TryGetDiagnosticsString(const std::string& key, List<std::string>& list);
  /// Writes nothing when the store was never loaded in this run.
  static void Save();
  static void RemoveLegacyDiagnosticPaths(const List<std::string>& prefixes);

  /// Forgets what was loaded, as a new run would.
  static void Unload() { savedDiagnosticStrings.reset(); }

 private:
  static void FillDictionaryIfEmpty();

  static inline std::optional<OrderedMap<std::string, List<std::string>>> savedDiagnosticStrings;
};

}  // namespace kivo
