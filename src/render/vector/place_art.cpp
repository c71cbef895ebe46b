/*
 * Builds a place's graphics ahead of need, in slices of time. Expect fills one queue shared by the
 * whole program from the place's list, and repeated calls of BuildFor empty it from the front.
 * Describe goes the other way, writing such a list from the graphics it is given.
 */
#include "render/vector/place_art.h"

#include <chrono>
#include <deque>
#include <unordered_map>

#include "engine/base/strings.h"
#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/vector/drawing.h"
#include "render/vector/art_bundles.h"

namespace kivo {

REGISTER_ASSET(PlaceArt, Asset, Art, Masked);

namespace {

using Clock = std::chrono::steady_clock;

std::deque<PlaceArt::ResourceID>& Queue() {
  // Made on first use and never destroyed, so it stays valid while the program shuts down.
  [[clang::no_destroy]] static std::deque<PlaceArt::ResourceID> queue;
  return queue;
}

}  // namespace

void PlaceArt::Expect(std::string_view sceneTitle) {
  // Comes before the load, so a place without a list also drops what the last one left waiting.
  Forget();
  const Ref<PlaceArt> list = Resources::Load<PlaceArt>(fmt::format("Art/{}", sceneTitle));
  if (!list) return;
  for (const bool masked : {false, true}) {
    for (const Reference& graphic : masked ? list->Masked : list->Art) {
      ResourceID id = graphic.ToResourceID(SVGToleranceLevel::Default, nullptr, masked);
      // What is built already would only take up a turn in the queue.
      if (id.IsValid() && !SVGMeshResource::Instance().IsBuilt(id)) Queue().push_back(std::move(id));
    }
  }
}

bool PlaceArt::BuildFor(double seconds) {
  const Clock::time_point start = Clock::now();
  while (!Queue().empty()) {
    const ResourceID id = std::move(Queue().front());
    // Taken out before it is built, so a graphic that fails is not tried again and cannot block
    // those behind it.
    Queue().pop_front();
    try {
      SVGMeshResource::Instance().Prepare(id);
    } catch (const std::exception& error) {
      // The place will ask for it and meet the same fault where it can say which of its things it was.
      Log::Info("{} was not built ahead: {}", id.ToString(), error.what());
    }
    // Checked after each build, so even 0 seconds builds one graphic, and a slow one can overrun
    // the limit.
    if (std::chrono::duration<double>(Clock::now() - start).count() >= seconds) break;
  }
  return !Queue().empty();
}

void PlaceArt::Forget() { Queue().clear(); }

int PlaceArt::Waiting() { return static_cast<int>(Queue().size()); }

std::string PlaceArt::Describe(const List<ResourceID>& ids) {
  // An id carries only the checksum of its name, so the known names are hashed to find it again.
  // If two share a checksum, the first stays.
  std::unordered_map<uint32_t, std::string> names;
  for (const std::string& name : Split(Resources::ReadBytes(kArtNamesResource).value_or(""), '\n')) {
    if (!name.empty()) names.emplace(svg::Crc32(name), name);
  }
  List<std::string> art, masked;
  for (const ResourceID& id : ids) {
    const auto name = names.find(id.Filename32);
    // Also left out is a name whose bundle differs from the id's: "ui/" names must come from the
    // shared bundle.
    if (id.OverrideMaterial || id.ToleranceLevel != SVGToleranceLevel::Default || name == names.end() ||
        BundleOfArt(name->second) != id.BundleName)
      continue;
    (id.IsMasked ? masked : art).Add(name->second);
  }
  std::string text = "PlaceArt:\n";
  // The keys match the registered field names, so the text can be read back as this asset.
  for (auto [key, names_of] : {std::pair{"Art", &art}, std::pair{"Masked", &masked}}) {
    std::ranges::sort(*names_of);
    // std::unique drops only neighbouring duplicates, so it relies on the sort above.
    names_of->erase(std::unique(names_of->begin(), names_of->end()), names_of->end());
    if (names_of->empty()) continue;
    text += fmt::format("  {}:\n", key);
    for (const std::string& name : *names_of) text += fmt::format("    - {}\n", name);
  }
  return text;
}

}  // namespace kivo
