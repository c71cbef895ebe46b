#include "bake/art/png.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace kivo::bake {

// TODO(Image): encode through Image::EncodePng.
std::string EncodePng(int width, int height, std::vector<Color32> pixels) {
  std::string file;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<char*>(data), size);
  };
  stbi_write_png_to_func(append, &file, width, height, 4, &pixels[(height - 1) * width], -4 * width);
  return file;
}

}  // namespace kivo::bake
