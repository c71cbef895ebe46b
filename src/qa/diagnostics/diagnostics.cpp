/*
 * Keeps short lists of texts by key in memory, read on first use from a single JSON setting.
 * Adding a text changes memory only; `Save` has to follow for it to last.
 */
#include "qa/diagnostics/diagnostics.h"

#include <nlohmann/json.hpp>

#include "engine/base/json_text.h"
#include "engine/storage/settings.h"

namespace kivo {

void Diagnostics::FillDictionaryIfEmpty() {
  // A present map means loaded, even when it is empty, so the setting is read only once.
  if (savedDiagnosticStrings) return;
  savedDiagnosticStrings.emplace();
  const std::string text = Settings::GetString(kSettingsKey);
  if (text.empty()) return;
  // A broken value is dropped; the next save replaces it.
  try {
    const auto json = nlohmann::ordered_json::parse(text);
    for (const auto& [key, values] : json.items()) {
      List<std::string> strings;
      for (const auto& value : values) strings.Add(value.get<std::string>());
      savedDiagnosticStrings->Add(key, std::move(strings));
    }
  } catch (const std::exception&) {
    // Entries read before the error are dropped as well.
    savedDiagnosticStrings.emplace();
  }
}

void Diagnostics::SaveDiagnosticsString(const std::string& key, const std::string& text) {
  FillDictionaryIfEmpty();
  List<std::string>& list = (*savedDiagnosticStrings)[key];
  // A repeated text keeps its old place and does not count as newer.
  if (list.Contains(text)) return;
  list.Add(text);
  // One text is added at a time, so removing the oldest one is enough to keep the limit.
  if (list.Count() > kMaxStringsPerKey) list.RemoveAt(0);
}

bool Diagnostics::TryGetDiagnosticsString(const std::string& key, List<std::string>& list) {
  FillDictionaryIfEmpty();
  const List<std::string>* found = savedDiagnosticStrings->Find(key);
  if (!found) return false;
  list = *found;
  return true;
}

void Diagnostics::Save() {
  // Nothing was loaded, so nothing has changed and the stored value stays.
  if (!savedDiagnosticStrings) return;
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, values] : *savedDiagnosticStrings) json[key] = values;
  Settings::SetString(kSettingsKey, JsonText(json));
}

void Diagnostics::RemoveLegacyDiagnosticPaths(const List<std::string>& prefixes) {
  const bool wasLoaded = savedDiagnosticStrings.has_value();
  FillDictionaryIfEmpty();
  // Keys are gathered first, because removing them would disturb the loop over the map. `AddOnce`
  // covers a key that matches two prefixes.
  List<std::string> doomed;
  for (const std::string& prefix : prefixes) {
    for (const auto& [key, values] : *savedDiagnosticStrings) {
      if (key.starts_with(prefix)) doomed.AddOnce(key);
    }
  }
  for (const std::string& key : doomed) savedDiagnosticStrings->Remove(key);
  Save();
  // A map loaded just for this cleanup is let go again.
  if (!wasLoaded) savedDiagnosticStrings.reset();
}

}  // namespace kivo
