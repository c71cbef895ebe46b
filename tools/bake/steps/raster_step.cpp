// content/raster/<path>.svg becomes the texture or sprite resources/<path>.png.

#include "bake/art/svg_file.h"
#include "bake/bake.h"
#include "bake/files.h"

namespace kivo::bake {

namespace {

void BakeRasters(Bake& bake) {
  for (const std::filesystem::path& file : bake.Files("raster", ".svg")) {
    // The job holds its own copy of the path, because the loop variable is gone once the loop
    // moves on; the SVG is rendered only when the job is made.
    bake.Add({.output = "resources/" + bake.NameOf(file, "raster") + ".png",
              .inputs = {file},
              .recipe = "raster 1",
              .make = [file](const std::filesystem::path& target) { WriteBytes(target, RenderPng(file)); }});
  }
}

}  // namespace

REGISTER_BAKE_STEP("raster", 110, BakeRasters);

}  // namespace kivo::bake
