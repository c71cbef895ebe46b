/*
 * Reads a scene's list of ids and paths into a map, hands out numbers for paths that lack one, and
 * writes the list back. The constructor checks what it reads and finds the highest number, from
 * which IdOf counts on. IdOf marks the ledger as changed, and Save does nothing without that mark.
 */
#include "bake/saves/ledger.h"

#include <limits>

#include "bake/bake_error.h"
#include "bake/files.h"
#include "engine/base/strings.h"

namespace kivo::bake {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader =
    "# The saved ids of this scene's objects, which the bake hands out. Commit this file with the scene, and never "
    "edit\n"
    "# it: a number stays with its object when it is renamed or moved (say `was: old/path` there), and is never "
    "reused.\n";

/// 0 means none, and the largest number marks a broken one.
constexpr uint32_t kLastId = std::numeric_limits<uint32_t>::max() - 1;

}  // namespace

// Counting starts one below first_id: with no file and a first_id of 3, the first new id is 3.
Ledger::Ledger(const fs::path& scene_file, uint32_t first_id) : file_(FileFor(scene_file)), highest_(first_id - 1) {
  if (!fs::exists(file_)) return;
  const List<std::string> lines = Split(ReadBytes(file_), '\n');
  for (int number = 1; number <= lines.Count(); ++number) {
    const std::string line(Trim(lines[number - 1]));
    if (line.empty() || line.starts_with('#')) continue;
    const size_t blank = line.find(' ');
    const std::optional<long long> id = ParseInteger(line.substr(0, blank));
    if (blank == line.npos || !id || *id <= 0 || *id > kLastId)
      throw BakeError(file_, number, "expected an id and a path");
    const std::string path(Trim(std::string_view(line).substr(blank + 1)));
    if (!ids_.emplace(path, static_cast<uint32_t>(*id)).second)
      throw BakeError(file_, number, "this path is listed twice");
    // Lines of objects that are gone count too, which keeps their numbers from being given again.
    highest_ = std::max(highest_, static_cast<uint32_t>(*id));
  }
  // Two paths with one id would make two objects one.
  std::map<uint32_t, std::string> owners;
  for (const auto& [path, id] : ids_) {
    if (const auto [at, added] = owners.emplace(id, path); !added)
      throw BakeError(file_, fmt::format("{} and {} have the same id {}", at->second, path, id));
  }
}

fs::path Ledger::FileFor(const fs::path& scene_file) {
  fs::path file = scene_file;
  return file.replace_extension(".ids");
}

uint32_t Ledger::IdOf(const std::string& path, const std::string& was) {
  // A path that is already listed wins, so a `was` left in the data after the move has no further
  // effect.
  if (const auto known = ids_.find(path); known != ids_.end()) return known->second;
  changed_ = true;
  if (const auto old = ids_.find(was); !was.empty() && old != ids_.end()) {
    // The number is copied first, because erasing the entry makes `old` invalid.
    const uint32_t id = old->second;
    ids_.erase(old);
    return ids_[path] = id;
  }
  if (highest_ >= kLastId) throw BakeError(file_, "there are no ids left");
  return ids_[path] = ++highest_;
}

void Ledger::Save() const {
  if (!changed_) return;
  std::map<uint32_t, std::string> by_id;
  // Sorting by id puts new objects at the end and leaves a renamed one on its old line.
  for (const auto& [path, id] : ids_) by_id[id] = path;
  std::string text(kHeader);
  for (const auto& [id, path] : by_id) text += fmt::format("{} {}\n", id, path);
  WriteBytes(file_, text);
}

}  // namespace kivo::bake
