#include <cstdlib>

#include "bake/bake.h"
#include "bake/files.h"
#include "engine/text/font.h"

namespace kivo::bake {
namespace {

/// The package carries its own copies, so that texts measure the same on every machine.
void BakeFonts(Bake& bake) {
  const char* chosen = std::getenv("KIVO_SYSTEM_FONTS");
  const std::filesystem::path system = chosen ? chosen : "/usr/share/fonts";
  for (const std::filesystem::path& name : Font::Files()) {
    const std::filesystem::path file = system / name;
    if (!exists(file)) throw BakeError(file, "this font is not installed; see cmake/packages.txt");
    bake.Add({.output = "resources/Fonts/" + name.string(),
              .inputs = {file},
              .recipe = "copy",
              .make = [file](const std::filesystem::path& target) { WriteBytes(target, ReadBytes(file)); }});
  }
  Font::SetFolder(system);
}

}  // namespace

REGISTER_BAKE_STEP("fonts", 200, BakeFonts);

}  // namespace kivo::bake
