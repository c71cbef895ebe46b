#include "engine/base/strings.h"
#include "engine/data/resources.h"
#include "engine/vector/drawing.h"
#include "render/vector/art_bundles.h"
#include "render/vector/svg_mesh_resource.h"
#include "render/vector/svg_runtime.h"

namespace kivo {
namespace {

using Reference = SVGMeshResource::Reference;

std::optional<long long> TrailingNumber(std::string_view name) {
  const size_t mark = name.rfind('#');
  return mark == name.npos ? std::nullopt : ParseInteger(name.substr(mark + 1));
}

}  // namespace

Reference Reference::Named(std::string_view name) {
  if (name.empty()) return {};
  return {BundleOfArt(name), svg::Crc32(name), std::string(name)};
}

int Reference::FrameNumber() const { return static_cast<int>(TrailingNumber(Name).value_or(0)); }

List<Reference> Reference::AllFrames() const {
  const std::string stem = TrailingNumber(Name) ? Name.substr(0, Name.rfind('#')) : Name;
  List<Reference> frames;
  while (!stem.empty()) {
    Reference frame = Named(fmt::format("{}#{}", stem, frames.Count()));
    if (!SVGRuntime::HasGraphic(frame.BundleName, frame.Filename32).value_or(false)) break;
    frames.Add(std::move(frame));
  }
  // The plain name is the first frame too; by using it, a still and its animation share one mesh.
  if (!frames.empty()) frames[0] = Named(stem);
  if (frames.empty() && IsValid()) frames.Add(*this);
  return frames;
}

void FromNode(const Node& node, Reference& reference) {
  reference = Reference::Named(node.IsNull() ? "" : node.Text());
  if (!reference.IsValid() || SVGRuntime::HasGraphic(reference.BundleName, reference.Filename32).value_or(true)) return;
  const List<std::string> names = Split(Resources::ReadBytes(kArtNamesResource).value_or(""), '\n');
  node.Fail(fmt::format("there is no art '{}'{}", reference.Name, SuggestNearest(reference.Name, names)));
}

Node ToNode(const Reference& reference) {
  return Node::FromText(reference.Name.empty() && reference.IsValid() ? reference.ToResourceID().ToString()
                                                                      : reference.Name);
}

}  // namespace kivo
