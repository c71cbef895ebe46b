/*
 * Looks up graphics and their marks by name, and keeps names and CRC-32s unique as graphics are
 * added. Add fills both maps together, so a graphic that can be found also has its checksum
 * reserved.
 */
#include "bake/art/art_index.h"

#include "engine/base/error.h"

namespace kivo::bake {

const svg::Mark* ArtInfo::FindMark(std::string_view id) const {
  const auto found = marks.find(id);
  return found == marks.end() ? nullptr : &found->second;
}

const ArtInfo* ArtIndex::Find(std::string_view name) const {
  const auto found = graphics_.find(name);
  return found == graphics_.end() ? nullptr : &found->second;
}

List<std::string> ArtIndex::Names() const {
  List<std::string> names;
  for (const auto& [name, info] : graphics_) names.push_back(name);
  return names;
}

void ArtIndex::Add(const std::string& name, ArtInfo info) {
  if (graphics_.contains(name)) Raise("there already is a graphic \"{}\"", name);
  if (info.filename32 == 0) Raise("the CRC-32 of \"{}\" is 0, which means no graphic; rename it", name);
  // Nothing is stored when the checksum is taken, so a failed Add leaves both maps as they were.
  const auto [other, is_new] = names_by_crc_.emplace(info.filename32, name);
  if (!is_new) Raise("\"{}\" and \"{}\" have the same CRC-32; rename one", name, other->second);
  graphics_.emplace(name, std::move(info));
}

}  // namespace kivo::bake
