// content/resources/<path>.json is shipped as it stands, as the resource <path>: tables that the game reads itself.

#include <nlohmann/json.hpp>

#include "bake/bake.h"
#include "bake/bake_error.h"
#include "bake/files.h"

namespace kivo::bake {

namespace {

void BakeJson(Bake& bake) {
  for (const std::filesystem::path& file : bake.Files("resources", ".json")) {
    // A table that the game could not read stops the bake here rather than at play.
    if (!nlohmann::json::accept(ReadBytes(file))) {
      bake.Report(BakeError(file, "is no valid JSON"));
      continue;
    }
    bake.Add({.output = "resources/" + bake.NameOf(file, "resources") + ".json",
              .inputs = {file},
              .recipe = "json 1",
              .make = [file](const std::filesystem::path& target) { WriteBytes(target, ReadBytes(file)); }});
  }
}

}  // namespace

REGISTER_BAKE_STEP("json", 120, BakeJson);

}  // namespace kivo::bake
