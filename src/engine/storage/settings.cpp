/*
 * Keeps typed values in one map for the whole process and stores them as lines of text. The first
 * access through Values reads the file and checks it against its checksum; later ones use the map.
 * Setters change only the map and mark it as changed, and Save writes the file and then its
 * checksum. The public methods take the recursive mutex themselves or through Get and Set, and
 * Values must run under it.
 */
#include "engine/storage/settings.h"

#include <charconv>
#include <map>
#include <mutex>
#include <variant>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/storage/checksum.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"

// One setting to a line, as "type <tab> key <tab> value", so that damage costs only the lines that it hits.

namespace kivo {
namespace {

using Value = std::variant<int, float, std::string>;
// In the order of the alternatives of Value, since Save picks the name by the variant's index.
// ReadLine compares with the same words.
constexpr std::string_view kTypeNames[] = {"int", "float", "text"};

struct Store {
  std::map<std::string, Value, std::less<>> values;
  bool loaded = false;
  bool changed = false;
};

// Recursive, since a listener of the log may read a setting.
std::recursive_mutex mutex;
Store store;

Path SettingsFile() { return Paths::Config() / "settings.txt"; }

// The percent sign goes first, or those of the new escapes would be escaped again: a tab would end
// as %2509 instead of %09.
std::string Escape(std::string_view text) {
  return ReplaceAll(ReplaceAll(ReplaceAll(text, "%", "%25"), "\t", "%09"), "\n", "%0A");
}

// Undone in reverse, the percent sign last. A text of %09 is stored as %2509 and comes back as
// %09; with %25 undone first it would turn into a tab.
std::string Unescape(std::string_view text) {
  return ReplaceAll(ReplaceAll(ReplaceAll(text, "%0A", "\n"), "%09", "\t"), "%25", "%");
}

template <class Number>
std::optional<Value> ParseAs(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  // The number must fill the whole field: 12x stops at the x and is refused, as is an empty field
  // or a number out of range.
  if (error != std::errc() || end != text.end()) return {};
  return number;
}

bool ReadLine(std::string_view line) {
  const List<std::string> fields = Split(line, '\t');
  if (fields.Count() != 3) return false;
  std::optional<Value> value;
  if (fields[0] == "int") value = ParseAs<int>(fields[2]);
  if (fields[0] == "float") value = ParseAs<float>(fields[2]);
  if (fields[0] == "text") value = Unescape(fields[2]);
  // When a key comes twice, the later line wins.
  if (value) store.values[Unescape(fields[1])] = *value;
  return value.has_value();
}

auto& Values() {
  // Marked as loaded before the reading starts, so that a log listener that asks for a setting
  // meanwhile gets the map as it stands and does not start a second load.
  if (std::exchange(store.loaded, true)) return store.values;
  const Path file = SettingsFile();
  const auto text = Files::Read(file);
  if (!text && Files::Exists(file)) {
    // The next save must not destroy what may be readable again later.
    Files::Rename(file, Path(file) += ".unreadable");
    Log::Warning("Could not read {}; it was set aside", file.string());
  }
  int damaged = 0;
  for (const std::string& line : Split(text.value_or(""), '\n')) damaged += !line.empty() && !ReadLine(line);
  // Lines that still read may have changed all the same; they are kept, since most of them are the player's.
  const Checksum::Verdict verdict = text ? Checksum::CheckBeside(file, *text) : Checksum::Verdict::Missing;
  if (verdict == Checksum::Verdict::Differs) {
    Log::Warning("{} is damaged: it does not match the checksum beside it; {} lines that do not read are skipped",
                 file.string(), damaged);
  } else if (damaged > 0) {
    Log::Warning("Skipped {} damaged lines of {}", damaged, file.string());
  } else if (verdict == Checksum::Verdict::Damaged) {
    Log::Warning("The checksum beside {} is damaged; the file is read without it", file.string());
  }
  return store.values;
}

template <class T>
T Get(std::string_view key, T fallback) {
  const std::scoped_lock lock(mutex);
  const auto found = Values().find(key);
  // get_if gives null for another type, so a key set as the int 1 and asked for as a float yields
  // the fallback. Nothing is converted.
  const T* value = found == Values().end() ? nullptr : std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

void Set(std::string_view key, const Value& value) {
  const std::scoped_lock lock(mutex);
  const auto [entry, added] = Values().try_emplace(std::string(key), value);
  // Storing an equal value leaves the mark alone and spares a write. Variants of different types
  // are unequal, so going from int 1 to float 1 counts as a change.
  store.changed |= added || entry->second != value;
  entry->second = value;
}

}  // namespace

int Settings::GetInt(std::string_view key, int fallback) { return Get(key, fallback); }
float Settings::GetFloat(std::string_view key, float fallback) { return Get(key, fallback); }
std::string Settings::GetString(std::string_view key, std::string_view fallback) {
  return Get(key, std::string(fallback));
}

void Settings::SetInt(std::string_view key, int value) { Set(key, value); }
void Settings::SetFloat(std::string_view key, float value) { Set(key, value); }
void Settings::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Settings::HasKey(std::string_view key) {
  const std::scoped_lock lock(mutex);
  return Values().contains(key);
}

List<std::string> Settings::Keys() {
  const std::scoped_lock lock(mutex);
  List<std::string> keys;
  for (const auto& [key, value] : Values()) keys.Add(key);
  return keys;
}

void Settings::DeleteKey(std::string_view key) {
  const std::scoped_lock lock(mutex);
  store.changed |= Values().erase(std::string(key)) > 0;
}

void Settings::DeleteAll() {
  const std::scoped_lock lock(mutex);
  // Counts as loaded, so the old file is not read back in, and as changed, so that the next Save
  // writes an empty one.
  store = {.loaded = true, .changed = true};
}

bool Settings::Save() {
  const std::scoped_lock lock(mutex);
  if (!store.changed) return true;
  std::string text;
  for (const auto& [key, value] : store.values) {
    const std::string shown = std::visit([](const auto& held) { return fmt::to_string(held); }, value);
    text += fmt::format("{}\t{}\t{}\n", kTypeNames[value.index()], Escape(key), Escape(shown));
  }
  FileResult result = Files::WriteAtomically(SettingsFile(), text);
  if (result) result = Checksum::WriteBeside(SettingsFile(), text);
  // The mark goes only when both writes worked; if just the checksum fails, the next Save writes
  // both again.
  store.changed = !result;
  if (!result) Log::Warning("Could not save {}: {}", SettingsFile().string(), result.Message());
  return static_cast<bool>(result);
}

void Settings::Reload() {
  const std::scoped_lock lock(mutex);
  // Nothing is read here: with `loaded` false again, the next access does it.
  store = {};
}

}  // namespace kivo
