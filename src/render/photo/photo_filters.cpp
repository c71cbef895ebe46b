/*
 * Turns a list of colours into the bytes of a filtered photo. Process blurs first, if the filter
 * and the caller both want it, then sends each pixel through ApplyFilter with its place in the
 * picture and packs the result. Colours may leave the range from 0 to 1 on the way, and are
 * clamped only as they become bytes.
 */
#include "render/photo/photo_filters.h"

#include "engine/base/enum_name.h"
#include "engine/base/log.h"
#include "engine/math/math.h"

namespace kivo {

namespace {

constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

uint8_t Byte(float channel) { return static_cast<uint8_t>(static_cast<int>(Clamp01(channel) * 255)); }

}  // namespace

bool PhotoFilters::FilterUsesBlur(Filter filter) {
  switch (filter) {
    case Filter::Normal:
    case Filter::Greyscale:
    case Filter::Sepia:
    case Filter::Inverted:
    case Filter::Gradient: return true;
    case Filter::RobotCafe:
    case Filter::Cartoon: return false;
  }
  return false;
}

Color PhotoFilters::ApplyFilter(Filter filter, Color c, int x, int y, int width, int height) {
  const float avg = (c.r + c.g + c.b) / 3;
  switch (filter) {
    case Filter::Normal: return c;
    case Filter::Greyscale: return {avg, avg, avg, c.a};
    case Filter::Sepia: {
      // An average of 0.8 gives (1, 0.75, 0.5); brighter ones pass 1 in red and are clamped later.
      const float red = avg * SEPIA_BRIGHTNESS;
      return {red, red * 0.75f, red * 0.5f, c.a};
    }
    case Filter::Inverted: return {1 - c.r, 1 - c.g, 1 - c.b, c.a};
    case Filter::Gradient: {
      // Twice the width below, as the photos have always had it.
      const float t = static_cast<float>(x - y + height) / (2.0f * static_cast<float>(width));
      // In a picture of 100 by 100, t runs from 0.005 at (0, 99), nearly cyan, to 0.995 at (99,
      // 0), nearly red. The tint adds to alpha as well, which Process does not write out.
      return c + Lerp(kCyan, kRed, t) * GRADIENT_STRENGTH;
    }
    case Filter::RobotCafe:
      // The limits rise and the first match wins, so their order matters: 0.55 passes three and
      // becomes cyan, and exactly 0.5 does too.
      if (avg < 0.15f) return COLOR_BLACK;
      if (avg < 0.35f) return COLOR_DARKGREY;
      if (avg < 0.5f) return COLOR_GREY;
      if (avg < 0.6f) return COLOR_CYAN;
      if (avg < 0.9f) return COLOR_PINK;
      return COLOR_YELLOW;
    case Filter::Cartoon:
      if (avg < 0.1f) return {0, 0, 0, c.a};
      if (avg < 0.3f) return {0.5f, 0.5f, 0.5f, c.a};
      return {1, 1, 1, c.a};
  }
  return c;
}

void PhotoFilters::Blur(List<Color>& pixels, int width, int height) {
  for (int i = 0, x = 0, y = 0; i < pixels.Count(); ++i) {
    // Read at its own turn, with what earlier pixels have mixed in. A single row of 1, 0, 0 ends
    // as 0.75, 0.375, 0.25.
    const Color p = pixels[i];
    if (x >= 1) BlurPixel(pixels, x - 1, y, p, width);
    if (y >= 1) BlurPixel(pixels, x, y - 1, p, width);
    if (x + 1 < width) BlurPixel(pixels, x + 1, y, p, width);
    if (y + 1 < height) BlurPixel(pixels, x, y + 1, p, width);
    if (++x == width) {
      x = 0;
      ++y;
    }
  }
}

void PhotoFilters::BlurPixel(List<Color>& pixels, int x, int y, Color pixelApplyingBlur, int width) {
  Color& neighbour = pixels[GetPixelIndex(x, y, width)];
  neighbour = (neighbour + pixelApplyingBlur) * 0.5f;
}

std::shared_ptr<List<uint8_t>> PhotoFilters::Process(List<Color> pixels, int width, int height, Filter filter,
                                                     bool allowBlur) {
  const bool known = IsKnown(filter);
  if (!known) Log::Error("{} hasn't been properly implemented yet!", EnumName(filter));
  // Works on this function's own copy of the list, so the caller's pixels stay unblurred.
  if (known && allowBlur && FilterUsesBlur(filter)) Blur(pixels, width, height);
  auto bytes = std::make_shared<List<uint8_t>>(4 * pixels.size());
  for (int i = 0, x = 0, y = 0; i < pixels.Count(); ++i) {
    const Color c = known ? ApplyFilter(filter, pixels[i], x, y, width, height) : pixels[i];
    (*bytes)[4 * i] = Byte(c.r);
    (*bytes)[4 * i + 1] = Byte(c.g);
    (*bytes)[4 * i + 2] = Byte(c.b);
    (*bytes)[4 * i + 3] = 255;
    // Follows the index through the rows, so that filters depending on position get the right x
    // and y.
    if (++x == width) {
      x = 0;
      ++y;
    }
  }
  return bytes;
}

}  // namespace kivo
