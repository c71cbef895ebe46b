/*
 * Moves the caller's pixels into an Image, encodes that and returns the bytes as a string.
 */
#include "bake/art/png.h"

#include "engine/graphics/image.h"

namespace kivo::bake {

std::string EncodePng(int width, int height, std::vector<Color32> pixels) {
  Image image;
  image.Width = width;
  image.Height = height;
  image.Pixels = std::move(pixels);
  const std::vector<uint8_t> file = image.EncodePng();
  return {file.begin(), file.end()};
}

}  // namespace kivo::bake
