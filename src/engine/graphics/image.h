#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/color.h"

namespace kivo {

/// A picture in memory: RGBA8 with straight alpha, the bottom row first.
struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<Color32> Pixels;

  Image() = default;
  Image(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

  /// Reads a PNG or JPEG file's bytes; none when they are neither, are damaged or describe an absurd size.
  static std::optional<Image> Decode(std::span<const uint8_t> file);
  std::vector<uint8_t> EncodePng() const;
  std::vector<uint8_t> EncodeJpeg(int quality = 75) const;

  /// Raises outside the picture.
  Color32& At(int x, int y);
  Color32 At(int x, int y) const;

  /// Half as wide and high, each pixel the mean of four.
  Image Halved() const;
};

}  // namespace kivo
