// content/art becomes the two bundles, the gradient atlas with its table, and the ArtIndex.

#include "bake/art/art_index.h"
#include "bake/art/art_source.h"
#include "bake/art/png.h"
#include "bake/art/svg_file.h"
#include "bake/bake.h"
#include "engine/base/error.h"
#include "engine/base/strings.h"
#include "engine/vector/bundle.h"
#include "engine/vector/gradient_atlas.h"
#include "engine/vector/outline.h"
#include "engine/vector/vector_library.h"

namespace kivo::bake {

namespace {

/// The tallest texture that every OpenGL ES 3.0 driver takes.
constexpr int kMaxAtlasHeight = 2048;

struct Graphic {
  /// A first frame has two: with and without its number.
  std::vector<std::string> names;
  svg::Drawing drawing;
  ArtInfo info;
};

// What one source yields, kept apart from the other sources' results so that many can be read
// before any is packed.
struct Thing {
  std::vector<Graphic> graphics;
  svg::RampsByHash ramps;
};

// Throws when a graphic has too many shapes. A part with no frames yields no graphic, yet it is
// still listed among the parts.
Thing ReadThing(const ArtSource& source) {
  const svg::Document document = ReadSvg(source.file, source.options);
  ArtInfo info{.bundle = BundleOfArt(source.name),
               .view_box = ToRect(document.view_box),
               .marks = ArtMarks(document.marks.begin(), document.marks.end())};
  for (const auto& [part, frame_count] : document.frame_counts) {
    // The empty part stands for the source itself, so it is left out of the list.
    if (!part.empty()) info.parts.push_back(part);
  }

  Thing thing{.ramps = document.ramps};
  for (const auto& [part, frame_count] : document.frame_counts) {
    const std::string name = part.empty() ? source.name : source.name + "#" + part;
    for (int frame = 0; frame < frame_count; ++frame) {
      // Frame 0 of part "tail" in source "cat" is named "cat#tail#0" and, further down, "cat#tail"
      // as well; frame 1 is only "cat#tail#1".
      Graphic graphic{{fmt::format("{}#{}", name, frame)}, document.Graphic(part, frame), info};
      if (graphic.drawing.size() > kMaxGraphicShapes) {
        throw BakeError(source.file, fmt::format("\"{}\" has more than {} shapes", name, kMaxGraphicShapes));
      }
      if (frame == 0) graphic.names.insert(graphic.names.begin(), name);
      graphic.info.frame_count = frame_count;
      // Bounds are measured for each frame, while the view box, marks and parts are the same for
      // the whole source.
      graphic.info.bounds = ToRect(svg::BoundsOf(graphic.drawing));
      thing.graphics.push_back(std::move(graphic));
    }
  }
  return thing;
}

class ArtPacker {
 public:
  explicit ArtPacker(ArtIndex& index) : index_(index) {}

  void Add(Thing& thing) {
    for (Graphic& graphic : thing.graphics) {
      // Each name is an entry of its own with its own CRC-32, so a first frame goes into its
      // bundle twice.
      for (const std::string& name : graphic.names) {
        graphic.info.filename32 = svg::Crc32(name);
        index_.Add(name, graphic.info);
        bundles_[graphic.info.bundle].Add(graphic.info.filename32, graphic.drawing);
      }
    }
    for (const auto& [hash, ramp] : thing.ramps) {
      // emplace keeps the ramp already stored under a hash: an equal one is shared, a different
      // one would be lost and is refused.
      if (ramps_.emplace(hash, ramp).first->second != ramp) Raise("a gradient has another's CRC-32; nudge a colour");
    }
  }

  void Write(Bake& bake) {
    for (const char* bundle : {kSharedBundle, kAppBundle}) {
      // The lookup creates an empty writer for a bundle that got no graphics, so both files are
      // written regardless.
      bake.Write(fmt::format("{}.svgbundle", bundle), bundles_[bundle].Bytes());
    }
    const svg::GradientAtlas atlas(ramps_);
    if (atlas.height > kMaxAtlasHeight)
      Raise("the art has {} different gradients, too many for the atlas", ramps_.size());
    bake.Write("resources/Gradients/gradients.png", EncodePng(svg::GradientAtlas::kWidth, atlas.height, atlas.pixels));
    bake.Write("resources/Gradients/gradient_info.bytes", atlas.table);
    bake.Write(fmt::format("resources/{}.txt", kArtNamesResource), Join(index_.Names(), "\n"));
  }

 private:
  ArtIndex& index_;
  std::map<std::string, svg::BundleWriter> bundles_;
  svg::RampsByHash ramps_;
};

void BakeArt(Bake& bake) {
  const std::vector<ArtSource> sources = FindArtSources(bake);
  std::vector<Thing> things(sources.size());
  // The slots exist beforehand and each call fills only its own, so the calls need no lock for
  // their results.
  bake.ForEach(sources.size(), [&](size_t i) { things[i] = ReadThing(sources[i]); });

  ArtPacker packer(bake.Shared<ArtIndex>());
  // Packing goes one source at a time, in source order, since they all add to the same index,
  // bundles and ramps.
  for (size_t i = 0; i < things.size(); ++i) {
    try {
      packer.Add(things[i]);
    } catch (const Exception& error) {
      // A clash is reported against its source and the loop goes on, so one run shows the faults
      // of the later sources too.
      bake.Report(BakeError(sources[i].origin, error.what()));
    }
  }
  if (!bake.Failed()) packer.Write(bake);
}

}  // namespace

// Has to run before the "templates" step at 600, which describes the graphics from the shared
// ArtIndex filled here.
REGISTER_BAKE_STEP("art", 100, BakeArt);

}  // namespace kivo::bake
