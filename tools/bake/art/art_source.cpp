/*
 * Gathers the drawings to bake: first each SVG file under its own name, then the recoloured
 * variants that point at such files. A variant goes through ReadVariant, which checks it and fills
 * the recolour table in its parse options. No SVG is parsed here.
 */
#include "bake/art/art_source.h"

#include "bake/bake.h"
#include "engine/base/strings.h"
#include "engine/data/node.h"

namespace kivo::bake {

namespace fs = std::filesystem;

namespace {

// Packs red, green and blue into one number and drops alpha: 255, 128, 0 becomes 0xFF8000.
uint32_t ReadRgb(const std::string& text, const Node& place) {
  const std::optional<Color32> color = Color::FromHex(text);
  if (!color) place.Fail(fmt::format("\"{}\" is no colour", text));
  return color->r << 16 | color->g << 8 | color->b;
}

ArtSource ReadVariant(const Bake& bake, const fs::path& folder, const Node::Entry& entry) {
  const Node& variant = entry.Value;
  variant.AllowOnly({"from", "colors"});
  const std::string& from = variant.At("from").Text();
  // No file of this name need exist, as NameOf works on the path alone. The suffix is added for
  // NameOf to strip: the key "red.mug" in art/kitchen gives "kitchen/red.mug", where otherwise
  // ".mug" would be lost.
  ArtSource source{bake.NameOf(folder / (entry.Key + ".svg"), "art"), folder / (from + ".svg"), variant.Where()};
  if (!fs::exists(source.file)) {
    List<std::string> neighbours;
    for (const fs::path& file : bake.Files(folder, ".svg")) neighbours.push_back(bake.NameOf(file, folder));
    variant.Fail(fmt::format("there is no drawing \"{}\"{}", from, SuggestNearest(from, neighbours)));
  }
  for (const auto& [old_color, new_color] : variant.At("colors").Entries()) {
    source.options.recolor[ReadRgb(old_color, new_color)] = ReadRgb(new_color.Text(), new_color);
  }
  return source;
}

}  // namespace

std::vector<ArtSource> FindArtSources(Bake& bake) {
  std::vector<ArtSource> sources;
  for (const fs::path& file : bake.Files("art", ".svg")) sources.push_back({bake.NameOf(file, "art"), file, file});
  for (const fs::path& file : bake.Files("art", "variants.yaml")) {
    const Node variants = Node::ReadYaml(file);
    for (const Node::Entry& entry : variants.Entries()) {
      try {
        sources.push_back(ReadVariant(bake, file.parent_path(), entry));
      } catch (const std::exception& error) {
        bake.Report(error);
      }
    }
  }
  return sources;
}

}  // namespace kivo::bake
