/*
 * Turns a fill or stroke value into a Paint: one colour, or a gradient sampled into a ramp and
 * placed in the world. References indexes the tree by id with views and pointers into it, so the
 * tree must outlive it and stay unchanged. For a gradient, Read merges the chain of links, samples
 * the stops, works out the position from the shape, and stores the ramp in the caller's map under
 * its checksum, so that equal ramps share an entry.
 */
#include "engine/vector/svg/paint_reader.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/vector/outline.h"
#include "engine/vector/svg/document.h"
#include "engine/vector/svg/element.h"
#include "engine/vector/svg/values.h"

namespace kivo::svg {

namespace {

constexpr int kMaxGradientChain = 16;
constexpr float kBoxTolerance = 0.001f;

bool IsTranslucent(Color32 color) { return color.a < 255; }

/// Takes the unit square to the box around the shape's bare geometry.
Affine BoundingBoxUnits(const Shape& shape) {
  // Flattens in the shape's own units, since the box is taken before the transform. Dividing by
  // the stretch keeps the tolerance constant in the world: at a stretch of 0.01 it is 0.1 units
  // here.
  std::vector<Polygon> lines;
  for (const Contour& contour : shape.contours) {
    lines.push_back(Flatten(contour, kBoxTolerance / shape.transform.MaxStretch()));
  }
  const Box box = BoundsOf(lines);
  return {box.Size().x, 0, 0, box.Size().y, box.min.x, box.min.y};
}

}  // namespace

void References::Add(const Element& element) {
  // emplace keeps the entry that is there, so of several elements with one id the first in
  // document order wins.
  if (const auto id = element.Find("id")) by_id_.emplace(*id, &element);
  for (const Element& child : element.children) Add(child);
}

const Element& References::Follow(std::string_view reference) const {
  const auto found = reference.starts_with('#') ? by_id_.find(reference.substr(1)) : by_id_.end();
  if (found == by_id_.end()) throw SvgError(fmt::format("\"{}\" is not in this file", reference));
  return *found->second;
}

std::optional<Paint> PaintReader::Read(std::string_view value, const Shape& shape) const {
  const auto solid = [](Color32 color) { return Paint{.color = color, .translucent = IsTranslucent(color)}; };
  if (value == "none") return std::nullopt;
  if (!value.starts_with("url(")) return solid(ReadColor(value));

  // Steps over quotes and spaces: url("#glow") gives "#glow". If nothing follows the bracket, the
  // reference is empty and Follow throws.
  const size_t start = value.find_first_not_of("\"' ", value.find('(') + 1);
  const std::string_view reference = value.substr(std::min(start, value.size()));
  const Element gradient = Resolve(reference.substr(0, reference.find_first_of("\"' )")));
  // A gradient without stops paints nothing. ReadRamp relies on this check, because it reads the
  // first and last stop.
  if (gradient.children.empty()) return std::nullopt;

  const Ramp ramp = ReadRamp(gradient);
  // Translucency is taken from the ramp, as the paint's own alpha is full here. DrawShape later
  // lowers that alpha for opacity.
  Paint paint{.color = {255, 255, 255, 255}, .translucent = std::ranges::any_of(ramp, IsTranslucent)};
  // Without an extent there is nothing to spread the colours over, so the last one fills the
  // shape.
  if (!Place(gradient, shape, paint)) return solid(ramp.back());
  paint.gradient_hash = Crc32({reinterpret_cast<const char*>(ramp.data()), sizeof ramp});
  ramps_[paint.gradient_hash] = ramp;
  return paint;
}

Color32 PaintReader::ReadColor(std::string_view value) const {
  const Color32 color = ParseColor(value);
  // The key packs red, green and blue: (255, 128, 0) looks up 0xFF8000. Alpha takes no part in the
  // lookup and is kept in the result.
  const auto found = options_.recolor.find(color.r << 16 | color.g << 8 | color.b);
  if (found == options_.recolor.end()) return color;
  const uint32_t rgb = found->second;
  return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), color.a};
}

Element PaintReader::Resolve(std::string_view reference) const {
  Element gradient;
  // The kind comes from the first gradient, so a linear one that links to a radial one stays
  // linear.
  gradient.name = references_.Follow(reference).name;
  for (int links = 0; !reference.empty(); ++links) {
    const Element& source = references_.Follow(reference);
    if (!source.name.ends_with("Gradient")) throw SvgError(fmt::format("\"{}\" is no gradient", reference));
    if (links == kMaxGradientChain) throw SvgError(fmt::format("the gradient \"{}\" refers to itself", reference));
    // insert leaves existing keys alone, so the gradient nearest to the shape wins. The same holds
    // for the stops, which come as a set from the first one that has any.
    gradient.attributes.insert(source.attributes.begin(), source.attributes.end());
    if (gradient.children.empty()) gradient.children = source.children;
    // Read from the source, because the merged gradient keeps the first "href" and would lead back
    // to the same link each time.
    reference = source.Text("href");
  }
  return gradient;
}

Ramp PaintReader::ReadRamp(const Element& gradient) const {
  struct Stop {
    float offset;
    Color32 color;
  };
  std::vector<Stop> stops;
  for (const Element& stop : gradient.children) {
    Color32 color = ReadColor(stop.Text("stop-color", "black"));
    color.a =
        static_cast<uint8_t>(std::lround(ParseShare(stop.Text("stop-opacity", "1")) * static_cast<float>(color.a)));
    // An offset cannot fall behind the one before: 0.5 followed by 0.2 counts as 0.5 twice. The
    // search below needs this order.
    stops.push_back({std::max(ParseShare(stop.Text("offset", "0")), stops.empty() ? 0 : stops.back().offset), color});
  }
  Ramp ramp;
  for (size_t i = 0; i < ramp.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(ramp.size() - 1);
    // Finds the first stop strictly beyond t, so where two stops share an offset the later one
    // counts from there on. It also keeps the divisor below above zero, since the previous offset
    // is at most t. Before the first stop and from the last one on, the colour is constant.
    const auto next = std::ranges::upper_bound(stops, t, {}, &Stop::offset);
    if (next == stops.begin() || next == stops.end()) {
      ramp[i] = (next == stops.begin() ? stops.front() : stops.back()).color;
    } else {
      const Stop& last = *std::prev(next);
      ramp[i] = Lerp(last.color, next->color, (t - last.offset) / (next->offset - last.offset));
    }
  }
  return ramp;
}

bool PaintReader::Place(const Element& gradient, const Shape& shape, Paint& paint) const {
  const bool user_space = gradient.Text("gradientUnits") == "userSpaceOnUse";
  // In box units the whole is 1, so "50%" is 0.5 of a unit square that BoundingBoxUnits then
  // stretches over the shape.
  const Vector2 whole = user_space ? viewport_ : Vector2{1, 1};
  const auto point = [&](std::string_view x, std::string_view y) {
    return Vector2{ParseLength(x, whole.x), ParseLength(y, whole.y)};
  };
  // The rightmost applies first: the gradient's own transform, then the units, then the shape's
  // transform.
  const Affine to_world = shape.transform * (user_space ? Affine() : BoundingBoxUnits(shape)) *
                          ParseTransform(gradient.Text("gradientTransform"));

  if (gradient.name == "linearGradient") {
    const Vector2 start = point(gradient.Text("x1", "0"), gradient.Text("y1", "0"));
    const Vector2 along = point(gradient.Text("x2", "100%"), gradient.Text("y2", "0")) - start;
    // Takes (0, 0) to the start, (1, 0) to the end and (0, 1) to a point at a right angle, so x in
    // this frame is the position along the gradient.
    const Affine frame = to_world * Affine{along.x, along.y, -along.y, along.x, start.x, start.y};
    // Stretching tilts the bands of colour, so the way across them is not simply the transformed line.
    const Affine inverse = frame.Inverse();
    // The inverse's a and c tell how fast that position rises per world unit in x and y. Dividing
    // by their squared length gives the step over which it rises by 1: a = 0.25 and c = 0 give (4,
    // 0).
    const Vector2 across = Vector2{inverse.a, inverse.c} / (inverse.a * inverse.a + inverse.c * inverse.c);
    paint.kind = PaintKind::Linear;
    paint.parameters = {frame.e, frame.f, frame.e + across.x, frame.f + across.y, 0, 0};
  } else {
    const std::string_view cx = gradient.Text("cx", "50%");
    const std::string_view cy = gradient.Text("cy", "50%");
    const Vector2 center = point(cx, cy);
    // Compares positions rather than text, so a focal point written differently from the centre
    // but equal to it passes.
    if (point(gradient.Text("fx", cx), gradient.Text("fy", cy)) != center) {
      throw SvgError("a radial gradient's focal point (fx, fy) is not supported");
    }
    const float radius = ParseLength(gradient.Text("r", "50%"), DiagonalOf(whole));
    const Affine frame = to_world * Affine{radius, 0, 0, radius, center.x, center.y};
    const Affine inverse = frame.Inverse();
    paint.kind = PaintKind::Radial;
    // The centre in the world, then the matrix that takes an offset from it back to the unit
    // circle, where the length is the position in the ramp.
    paint.parameters = {frame.e, frame.f, inverse.a, inverse.b, inverse.c, inverse.d};
  }
  // Checks the results, so a line of no length or a box without height need no tests of their own
  // above.
  return std::ranges::all_of(paint.parameters, [](float value) { return std::isfinite(value); });
}

}  // namespace kivo::svg
