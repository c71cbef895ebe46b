#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/list.h"
#include "engine/math/color.h"

namespace kivo {

/// How a photo becomes its picture: one of seven filters, a smear of blur first for some, then opaque bytes.
struct PhotoFilters {
  enum class Filter { Normal = 0, Greyscale = 1, Sepia = 2, Inverted = 3, Gradient = 4, RobotCafe = 5, Cartoon = 6 };
  static constexpr int filterCount = 7;

  static constexpr float SEPIA_BRIGHTNESS = 1.25f;
  static constexpr float GRADIENT_STRENGTH = 0.75f;
  static constexpr Color COLOR_BLACK{0.04f, 0.06f, 0.1f, 1};
  static constexpr Color COLOR_DARKGREY{0.14f, 0.2f, 0.4f, 1};
  static constexpr Color COLOR_GREY{0.39f, 0.48f, 0.74f, 1};
  static constexpr Color COLOR_CYAN{0.57f, 0.94f, 0.96f, 1};
  static constexpr Color COLOR_PINK{0.95f, 0.55f, 0.94f, 1};
  static constexpr Color COLOR_YELLOW{0.93f, 0.93f, 0.4f, 1};

  static bool IsKnown(Filter filter) { return static_cast<int>(filter) >= 0 && static_cast<int>(filter) < filterCount; }
  static bool FilterUsesBlur(Filter filter);
  /// The pixel at (x, y) of a picture `width` by `height` through the filter.
  static Color ApplyFilter(Filter filter, Color c, int x, int y, int width, int height);
  /// In place, pixel after pixel: each is mixed into its four neighbours, so the light smears right and upwards.
  static void Blur(List<Color>& pixels, int width, int height);
  /// Mixes a colour half into the pixel at (x, y) of a picture `width` wide.
  static void BlurPixel(List<Color>& pixels, int x, int y, Color pixelApplyingBlur, int width);
  static int GetPixelIndex(int x, int y, int width) { return x + y * width; }
  /// Four bytes a pixel, rows from the bottom up, always opaque. An unknown filter is logged once, and its picture is
  /// neither blurred nor filtered.
  static std::shared_ptr<List<uint8_t>> Process(List<Color> pixels, int width, int height, Filter filter,
                                                bool allowBlur);
  static Filter Next(Filter filter) { return static_cast<Filter>((static_cast<int>(filter) + 1) % filterCount); }
};

}  // namespace kivo
