/*
 * Keeps RGBA pixels in memory and converts them from and to PNG and JPEG bytes through stb. Rows
 * are stored bottom first, while the files have the top row first, so decoding and both encoders
 * pass through the same flip. Pixel access by coordinates is checked against the size, and reading
 * a file reports failure as an empty optional instead of raising.
 */
#include "engine/graphics/image.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace kivo {
namespace {

constexpr int kChannels = 4;
// The copy from stb and both writers treat Pixels as tightly packed bytes, so padding in Color32
// would shift the channels.
static_assert(sizeof(Color32) == kChannels);

/// Files store the top row first.
Image Flipped(Image image) {
  // With three rows, 0 and 2 change places and the middle one stays; with none, high starts at -1
  // and nothing runs.
  for (int low = 0, high = image.Height - 1; low < high; ++low, --high) {
    std::swap_ranges(&image.At(0, low), &image.At(0, low) + image.Width, &image.At(0, high));
  }
  return image;
}

// stb may hand over a file in several pieces, so each is added at the end of the vector passed as
// its context.
void Append(void* file, void* data, int size) {
  auto& bytes = *static_cast<std::vector<uint8_t>*>(file);
  bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

size_t IndexOf(const Image& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.Width || y >= image.Height) {
    throw std::out_of_range(
        fmt::format("Pixel ({}, {}) is outside a picture of {}x{}", x, y, image.Width, image.Height));
  }
  // Widened before multiplying, so that the product cannot overflow an int.
  return static_cast<size_t>(y) * image.Width + x;
}

}  // namespace

Image::Image(int width, int height, Color32 fill) : Width(width), Height(height) {
  if (width < 0 || height < 0) throw std::invalid_argument(fmt::format("A picture cannot be {}x{}", width, height));
  Pixels.assign(static_cast<size_t>(width) * height, fill);
}

std::optional<Image> Image::Decode(std::span<const uint8_t> file) {
  // stb takes the length as an int.
  if (file.empty() || file.size() > INT_MAX) return std::nullopt;
  int width = 0;
  int height = 0;
  // Asking for four channels makes stb expand grey or RGB files, so the size of the copy below
  // holds for them too.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, nullptr, kChannels),
      stbi_image_free);
  if (!pixels || width == 0 || height == 0) return std::nullopt;
  Image image(width, height);
  std::memcpy(image.Pixels.data(), pixels.get(), image.Pixels.size() * kChannels);
  return Flipped(std::move(image));
}

std::vector<uint8_t> Image::EncodePng() const {
  std::vector<uint8_t> file;
  // The flipped temporary lives until the end of this whole statement, which keeps the pointer
  // valid during the write. The stride of 0 means rows without gaps.
  if (!Pixels.empty()) stbi_write_png_to_func(Append, &file, Width, Height, kChannels, Flipped(*this).Pixels.data(), 0);
  return file;
}

std::vector<uint8_t> Image::EncodeJpeg(int quality) const {
  std::vector<uint8_t> file;
  if (!Pixels.empty())
    stbi_write_jpg_to_func(Append, &file, Width, Height, kChannels, Flipped(*this).Pixels.data(), quality);
  return file;
}

Color32& Image::At(int x, int y) { return Pixels[IndexOf(*this, x, y)]; }
Color32 Image::At(int x, int y) const { return Pixels[IndexOf(*this, x, y)]; }

Image Image::Halved() const {
  if (Pixels.empty()) return *this;
  Image half(std::max(Width / 2, 1), std::max(Height / 2, 1));
  for (int y = 0; y < half.Height; ++y) {
    for (int x = 0; x < half.Width; ++x) {
      // A side of 1 has no second pixel, so the first counts twice. A width of 5 gives 2 pixels
      // made from columns 0 to 3, and column 4 is dropped.
      const int right = std::min(2 * x + 1, Width - 1);
      const int top = std::min(2 * y + 1, Height - 1);
      const auto mean = [&](uint8_t Color32::* channel) {
        const int sum =
            At(2 * x, 2 * y).*channel + At(right, 2 * y).*channel + At(2 * x, top).*channel + At(right, top).*channel;
        // Adding 2 rounds to the nearest: 1, 1, 2 and 2 sum to 6 and give 2, not 1.
        return static_cast<uint8_t>((sum + 2) / 4);
      };
      half.At(x, y) = Color32(mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a));
    }
  }
  return half;
}

}  // namespace kivo
