#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/vector/drawing.h"

namespace kivo::svg {

/// Every gradient of the game as one row of a shared texture, and the table that tells which row is whose.
struct GradientAtlas {
  static constexpr int kWidth = std::tuple_size_v<Ramp>;

  explicit GradientAtlas(const RampsByHash& ramps);

  int height = 0;
  /// Bottom row first. That row is white, and serves gradients that the table does not know.
  std::vector<Color32> pixels;
  std::string table;
};

/// The atlas's table, read back.
class GradientTable {
 public:
  GradientTable() = default;
  /// Throws DamagedData.
  explicit GradientTable(std::string_view bytes);

  /// The texture's v coordinate at the middle of the gradient's row.
  float RowOf(uint32_t gradient_hash) const;

 private:
  std::unordered_map<uint32_t, float> rows_;
};

}  // namespace kivo::svg
