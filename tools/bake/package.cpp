/*
 * Keeps the output folder in step with the content by comparing fingerprints. The constructor
 * loads what earlier bakes recorded, outputs are then claimed and, where Claim returns false,
 * stored. RemoveUnclaimed must wait until every output is claimed, or it deletes files still in
 * use. One mutex guards the entries in all these methods.
 */
#include "bake/package.h"

#include <algorithm>
#include <fstream>

#include "bake/bake_error.h"
#include "bake/files.h"
#include "engine/storage/content_list.h"

namespace kivo::bake {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordName = ".bake-record";

bool StaysInside(const fs::path& name) {
  return !name.empty() && name.is_relative() && std::ranges::find(name, fs::path("..")) == name.end();
}

}  // namespace

Package::Package(fs::path folder) : folder_(std::move(folder)) {
  fs::create_directories(folder_);
  std::ifstream record(folder_ / kRecordName);
  // ignore() drops the single blank after the fingerprint and getline takes the rest, so names may
  // contain blanks.
  for (std::string fingerprint, name; record >> fingerprint && std::getline(record.ignore(), name);) {
    // RemoveUnclaimed deletes by these names, so a line that leads out of the folder must not get
    // in.
    if (StaysInside(name)) entries_[name].fingerprint = fingerprint;
  }
}

bool Package::Claim(const std::string& name, const std::string& fingerprint) {
  if (!StaysInside(name)) throw BakeError(name, "lies outside the package");
  const std::scoped_lock lock(mutex_);
  Entry& entry = entries_[name];
  if (entry.claimed) throw BakeError(name, "is made twice");
  entry.claimed = true;
  // A matching fingerprint is not enough: a file deleted since the last bake has to be made again.
  return entry.fingerprint == fingerprint && fs::exists(folder_ / name);
}

void Package::Store(const std::string& name, const std::string& fingerprint, std::string_view bytes) {
  const std::scoped_lock lock(mutex_);
  // The file comes before its record line, so an interruption between them costs only a repeated
  // step.
  WriteBytes(folder_ / name, bytes);
  entries_[name].fingerprint = fingerprint;
  // Noted at once, since a later line overrides an earlier one: an interrupted bake then resumes where it stopped.
  std::ofstream(folder_ / kRecordName, std::ios::app) << fingerprint << ' ' << name << '\n';
}

void Package::RemoveUnclaimed() {
  const std::scoped_lock lock(mutex_);
  for (const auto& [name, entry] : entries_) {
    if (entry.claimed) continue;
    // The file goes, and with it every folder that this leaves empty.
    std::error_code not_empty;
    // For "a/b/c.png" this tries the file, then "a/b", then "a". Removing a folder that still
    // holds something fails and ends the climb, and the package folder itself is never tried.
    fs::path path = name;
    while (!path.empty() && fs::remove(folder_ / path, not_empty)) path = path.parent_path();
  }
  std::erase_if(entries_, [](const auto& entry) { return !entry.second.claimed; });
}

void Package::SaveContents() {
  const std::scoped_lock lock(mutex_);
  std::string contents;
  for (const auto& [name, entry] : entries_) {
    // What only authors and kivo-playtest read is not installed.
    if (name.starts_with("reports/") || name.starts_with("ids/")) continue;
    std::error_code gone;
    const uintmax_t size = fs::file_size(folder_ / name, gone);
    if (!gone) contents += fmt::format("{} {}\n", size, name);
  }
  WriteBytes(folder_ / ContentList::kFile, contents);
}

void Package::SaveRecord() {
  const std::scoped_lock lock(mutex_);
  std::string record;
  for (const auto& [name, entry] : entries_) {
    // An output that was claimed but never stored has no fingerprint, unless an earlier bake left
    // one.
    if (!entry.fingerprint.empty()) record += fmt::format("{} {}\n", entry.fingerprint, name);
  }
  WriteBytes(folder_ / kRecordName, record);
}

}  // namespace kivo::bake
