/*
 * Builds a tree of Element values from SVG text and turns single shapes into contours.
 * ReadElements lets pugixml parse the text, then XmlReader copies the nodes recursively, noting
 * each one's line for error messages. Unknown elements and effects that cannot be drawn throw
 * SvgError here, so the code that walks the tree later meets known names. Contours runs
 * afterwards, once a viewport is known, and sends paths and polygons through ParsePathData and
 * rounded forms through ArcTo.
 */
#include "engine/vector/svg/element.h"

#include <fmt/format.h>

#include <algorithm>
#include <numbers>
#include <pugixml.hpp>
#include <ranges>

#include "engine/base/strings.h"
#include "engine/vector/svg/document.h"
#include "engine/vector/svg/path_data.h"
#include "engine/vector/svg/values.h"

namespace kivo::svg {

namespace {

constexpr int kMaxDepth = 64;
constexpr std::string_view kShapes[] = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
constexpr std::string_view kStructure[] = {"g", "use", "defs", "linearGradient", "radialGradient", "stop"};
constexpr std::string_view kRemarks[] = {"title", "desc", "metadata"};

/// Attributes that the engine does not draw, each with the one value that has no effect.
constexpr std::pair<std::string_view, std::string_view> kUnsupportedAttributes[] = {
    {"clip-path", "none"},        {"mask", "none"},
    {"filter", "none"},           {"stroke-dasharray", "none"},
    {"marker", "none"},           {"marker-start", "none"},
    {"marker-mid", "none"},       {"marker-end", "none"},
    {"vector-effect", "none"},    {"paint-order", "normal"},
    {"mix-blend-mode", "normal"}, {"spreadMethod", "pad"},
    {"transform-origin", "0 0"},  {"fr", "0"}};

bool IsOneOf(const auto& names, std::string_view name) { return std::ranges::find(names, name) != std::end(names); }

class XmlReader {
 public:
  // The offsets are collected in rising order, which the binary search in LineAt depends on.
  explicit XmlReader(std::string_view text) {
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
      line_ends_.push_back(static_cast<ptrdiff_t>(at));
    }
  }

  int LineAt(ptrdiff_t offset) const {
    return 1 + static_cast<int>(std::ranges::lower_bound(line_ends_, offset) - line_ends_.begin());
  }

  Element Read(pugi::xml_node node, int depth) const {
    Element element;
    element.name = node.name();
    element.line = LineAt(node.offset_debug());
    // "svg" is in neither list, so it passes as the root and is refused anywhere below it.
    const bool known = depth == 0 ? element.name == "svg" : element.IsShape() || IsOneOf(kStructure, element.name);
    if (!known) throw SvgError(fmt::format("<{}> is not supported here", element.name), element.line);
    if (depth > kMaxDepth) throw SvgError("the elements are nested too deeply", element.line);
    ReadAttributes(node, element);

    for (const pugi::xml_node child : node.children()) {
      // Names with a prefix are an editor's private notes.
      const std::string_view name = child.name();
      // Skipped nodes take their whole subtree with them. This has to come before the recursive
      // call, which would throw for their names.
      if (child.type() != pugi::node_element || IsOneOf(kRemarks, name) || name.find(':') != name.npos) continue;
      element.children.push_back(Read(child, depth + 1));
    }
    return element;
  }

 private:
  static void ReadAttributes(pugi::xml_node node, Element& element) {
    for (const pugi::xml_attribute attribute : node.attributes()) {
      const std::string_view name = attribute.name();
      // Both spellings of the link share one key, so the rest of the code looks up "href" alone.
      element.attributes[std::string(name == "xlink:href" ? "href" : name)] = Trim(attribute.value());
    }
    // Runs after the plain attributes so that its assignments overwrite them. "fill:red; stroke :
    // blue" sets fill to "red" and stroke to "blue"; a piece without a colon is skipped.
    for (const auto piece : std::string_view(node.attribute("style").value()) | std::views::split(';')) {
      const std::string_view declaration(piece.begin(), piece.end());
      const size_t colon = declaration.find(':');
      if (colon == std::string_view::npos) continue;
      element.attributes[std::string(Trim(declaration.substr(0, colon)))] = Trim(declaration.substr(colon + 1));
    }
    // With the entry gone, Style::Of keeps the parent's value. This waits until the style is
    // merged, so that fill="red" with style="fill:inherit" ends up with the parent's fill.
    std::erase_if(element.attributes, [](const auto& attribute) { return attribute.second == "inherit"; });
    for (const auto& [name, harmless] : kUnsupportedAttributes) {
      if (element.Text(name, harmless) == harmless) continue;
      throw SvgError(fmt::format("{}=\"{}\" is not supported", name, element.Text(name)), element.line);
    }
  }

  std::vector<ptrdiff_t> line_ends_;
};

/// With radii of half its size, it is an ellipse.
std::vector<Contour> RoundedRectangle(Vector2 corner, Vector2 size, Vector2 radii) {
  if (size.x <= 0 || size.y <= 0) return {};
  // One radius of zero makes all corners sharp. Otherwise each is capped at half its side: a 10 by
  // 4 rectangle with radii 3 and 3 gets 3 and 2.
  const Vector2 r = radii.x > 0 && radii.y > 0 ? Vector2{std::min(radii.x, size.x / 2), std::min(radii.y, size.y / 2)}
                                               : Vector2{0, 0};
  Contour contour{.points = {corner + Vector2{r.x, 0}}, .closed = true};
  const auto side = [&](Vector2 straight_to, Vector2 round_to) {
    // Leaves out a straight part of no length. For a 10 by 4 ellipse the radii are 5 and 2, so the
    // first straight part would end at (5, 0), where the contour already stands. The exact
    // comparison works because ArcTo ends on precisely the point it was given.
    if (!(corner + straight_to == contour.points.back())) contour.LineTo(corner + straight_to);
    if (r.x > 0) ArcTo(contour, r, 0, false, true, corner + round_to);
  };
  // Top, right, bottom, left: each call starts where the one before ended, and the last returns to
  // the first point.
  side({size.x - r.x, 0}, {size.x, r.y});
  side({size.x, size.y - r.y}, {size.x - r.x, size.y});
  side({r.x, size.y}, {0, size.y - r.y});
  side({0, r.y}, {r.x, 0});
  return {contour};
}

}  // namespace

std::optional<std::string_view> Element::Find(std::string_view attribute) const {
  const auto found = attributes.find(attribute);
  if (found == attributes.end()) return std::nullopt;
  return found->second;
}

bool Element::IsShape() const { return IsOneOf(kShapes, name); }

// Call it for shapes alone: a name that matches no branch is treated as an ellipse.
std::vector<Contour> Element::Contours(Vector2 viewport) const {
  const auto pair = [&](std::string_view x, std::string_view y) {
    return Vector2{ParseLength(Text(x, "0"), viewport.x), ParseLength(Text(y, "0"), viewport.y)};
  };
  if (name == "path") return ParsePathData(Text("d"));
  if (name == "polygon" || name == "polyline") {
    if (Text("points").empty()) return {};
    // "0,0 10,0 10,10" becomes "M0,0 10,0 10,10Z", and the path reader takes the pairs after the
    // first as lines. Empty text has returned by now, since it would leave an M without a point.
    return ParsePathData(fmt::format("M{}{}", Text("points"), name == "polygon" ? "Z" : ""));
  }
  if (name == "line") {
    Contour line{.points = {pair("x1", "y1")}};
    line.LineTo(pair("x2", "y2"));
    return {line};
  }
  // A missing radius borrows the other one's text, so rx="3" alone rounds by 3 both ways. With
  // neither, both are 0: a rectangle gets sharp corners and an ellipse has no contour.
  Vector2 radii = pair(Find("rx") ? "rx" : "ry", Find("ry") ? "ry" : "rx");
  if (name == "rect") return RoundedRectangle(pair("x", "y"), pair("width", "height"), radii);
  if (name == "circle") radii.x = radii.y = ParseLength(Text("r", "0"), DiagonalOf(viewport));
  return RoundedRectangle(pair("cx", "cy") - radii, radii * 2.0f, radii);
}

Element ReadElements(std::string_view text) {
  // Built before parsing, because a syntax error also needs its offset turned into a line.
  const XmlReader reader(text);
  pugi::xml_document xml;
  const pugi::xml_parse_result result = xml.load_buffer(text.data(), text.size());
  if (!result) throw SvgError(fmt::format("malformed XML: {}", result.description()), reader.LineAt(result.offset));
  return reader.Read(xml.document_element(), 0);
}

// A 100 by 100 viewport gives 100, and 300 by 400 gives 500 / 1.414, about 353.6.
float DiagonalOf(Vector2 viewport) { return std::hypot(viewport.x, viewport.y) / std::numbers::sqrt2_v<float>; }

}  // namespace kivo::svg
