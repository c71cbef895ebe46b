/*
 * Gathers the shapes of the matching layers, keeping their order and so their stacking.
 */
#include "engine/vector/svg/document.h"

namespace kivo::svg {

namespace {

Drawing Collect(const Document& document, std::optional<std::string_view> part, int frame) {
  Drawing drawing;
  for (const Document::Layer& layer : document.layers) {
    // Without a requested part, the layer's own stands in and matches; likewise, a layer without a
    // frame matches any.
    if (part.value_or(layer.part) != layer.part || layer.frame.value_or(frame) != frame) continue;
    drawing.insert(drawing.end(), layer.shapes.begin(), layer.shapes.end());
  }
  return drawing;
}

}  // namespace

Drawing Document::Graphic(std::string_view part, int frame) const { return Collect(*this, part, frame); }

Drawing Document::Assembled() const { return Collect(*this, std::nullopt, 0); }

}  // namespace kivo::svg
