/*
 * Stacks gradients as texture rows and lists their hashes in the same order, so a hash's place in
 * the table gives its row. Row 0 is the white one.
 */
#include "engine/vector/gradient_atlas.h"

#include "engine/vector/packing.h"

namespace kivo::svg {

GradientAtlas::GradientAtlas(const RampsByHash& ramps)
    : height(static_cast<int>(ramps.size()) + 1), pixels(kWidth, Color32{255, 255, 255, 255}) {
  Packer pack;
  pack.Count(ramps);
  for (const auto& [hash, ramp] : ramps) {
    pack(hash);
    pixels.insert(pixels.end(), ramp.begin(), ramp.end());
  }
  table = std::move(pack.bytes);
}

GradientTable::GradientTable(std::string_view bytes) {
  Unpacker unpack{bytes};
  std::vector<uint32_t> hashes;
  unpack.Count(hashes);
  float row = 1;
  for (uint32_t& hash : hashes) {
    unpack(hash);
    // The half aims at the row's middle: of three gradients, the first gets 1.5 / 4 = 0.375.
    rows_[hash] = (row + 0.5f) / static_cast<float>(hashes.size() + 1);
    row += 1;
  }
}

float GradientTable::RowOf(uint32_t gradient_hash) const {
  const auto found = rows_.find(gradient_hash);
  return found != rows_.end() ? found->second : 0.5f / static_cast<float>(rows_.size() + 1);
}

}  // namespace kivo::svg
