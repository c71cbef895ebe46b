/*
 * Walks the element tree and fills a Document with its view box, layers of shapes, frame counts
 * and marks. ParseSvg keeps the tree alive while Parser holds references into it. The view box is
 * read first, because percentages need the viewport. ReadPart then sorts children by id and passes
 * them to ReadMarks, to itself or to Draw, which follows groups and links down to DrawShape.
 * Styles are handed down as arguments, and errors gain a line on their way out through Blame.
 */
#include <fmt/format.h>

#include <charconv>
#include <set>

#include "engine/vector/outline.h"
#include "engine/vector/svg/document.h"
#include "engine/vector/svg/element.h"
#include "engine/vector/svg/paint_reader.h"
#include "engine/vector/svg/style.h"
#include "engine/vector/svg/values.h"

namespace kivo::svg {

namespace {

constexpr std::string_view kPartPrefix = "part-";
constexpr float kMarkTolerance = 0.005f;
/// `use` can recurse, or multiply a small file without end.
constexpr int kMaxDepth = 128;
constexpr int kMaxVisits = 200000;

// SVG's y axis points down, so y changes its sign here: a point one world unit right and down in
// the file lands on (1, -1).
const Affine kToWorld = Affine::Scale(1 / kSvgUnitsPerWorldUnit, -1 / kSvgUnitsPerWorldUnit);

/// Gives errors that do not know their line yet the element's.
void Blame(const Element& element, const auto& work) {
  try {
    work();
  } catch (SvgError& error) {
    // Calls nest, and the innermost handles the error first. Outer ones then find a line already
    // set and leave it.
    if (error.line == 0) error.line = element.line;
    throw;
  }
}

// The rest of the id must be a number to its end: with prefix "frame", "frame12" gives 12, while
// "frame", "frame1b" and a number too large for int give none.
std::optional<int> NumberAfter(std::string_view prefix, std::string_view id) {
  if (!id.starts_with(prefix)) return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(id.data() + prefix.size(), id.data() + id.size(), number);
  return error == std::errc() && end == id.data() + id.size() ? std::optional(number) : std::nullopt;
}

/// Sorts a file's elements into parts, frames and marks, and turns them into shapes.
class Parser {
 public:
  Parser(const Element& root, const ParseOptions& options) : root_(root), options_(options), references_(root) {}

  Document Parse() && {
    Blame(root_, [&] {
      ReadViewBox();
      ReadPart(root_, "", Style{.transform = kToWorld});
    });
    return std::move(document_);
  }

 private:
  /// The innermost translucent element around what is being drawn.
  struct Fade {
    // Index in the current layer of the first shape that belongs to the fade; empty where nothing
    // translucent surrounds the drawing.
    std::optional<size_t> first_shape;
  };

  void ReadViewBox() {
    std::vector<float> box = ParseNumbers(root_.Text("viewBox"));
    // Without a viewBox, width="200" and height="100" stand for "0 0 200 100". A percentage has
    // nothing to refer to yet, so it counts as a share of 0 and fails the check below.
    if (box.empty()) box = {0, 0, ParseLength(root_.Text("width", "0"), 0), ParseLength(root_.Text("height", "0"), 0)};
    if (box.size() != 4 || box[2] <= 0 || box[3] <= 0) throw SvgError("<svg> needs a viewBox with some area");
    viewport_ = {box[2], box[3]};
    document_.view_box.Add(kToWorld({box[0], box[1]}));
    document_.view_box.Add(kToWorld({box[0] + box[2], box[1] + box[3]}));
    // Unlike above, percentages now refer to the view box, and a missing size means all of it.
    document_.size = {ParseLength(root_.Text("width", "100%"), box[2]),
                      ParseLength(root_.Text("height", "100%"), box[3])};
  }

  // Frames and parts count even when hidden, which is how an artist looks at one of them at a time.
  void ReadPart(const Element& group, const std::string& part, const Style& inherited) {
    const Style style = inherited.Of(group, viewport_, options_);
    const bool is_root = &group == &root_;
    // The root's frames are called "frame0", "frame1" and so on; those in the group "part-eye" are
    // called "eye-frame0", "eye-frame1".
    const std::string frame_prefix = is_root ? "frame" : part + "-frame";
    std::set<int> frames;
    for (const Element& child : group.children) {
      Blame(child, [&] {
        const std::string_view id = child.Text("id");
        // Marks and parts are recognised directly below the root. Deeper down, such an id has no
        // special meaning.
        if (is_root && id == "marks") return ReadMarks(child, style);
        if (is_root && id.starts_with(kPartPrefix)) {
          return ReadPart(child, std::string(id.substr(kPartPrefix.size())), style);
        }
        const std::optional<int> frame = NumberAfter(frame_prefix, id);
        if (frame) frames.insert(*frame);
        if (!frame && child.Text("display") == "none") return;
        // Plain neighbours share a layer, within which they can hide each other.
        auto& layers = document_.layers;
        if (layers.empty() || layers.back().part != part || layers.back().frame != frame)
          layers.push_back({part, frame, {}});
        // If the group is itself translucent, the fade starts at the layer's first shape, so it
        // spans neighbours that share the layer.
        Draw(child, style, style.opacity < 1 ? Fade{0} : Fade{}, 0);
      });
    }
    // Numbers must run from 0 without gaps: 0, 1 and 3 are three frames, so 2 is looked for and
    // reported missing.
    for (int frame = 0; frame < std::ssize(frames); ++frame) {
      if (!frames.contains(frame)) throw SvgError(fmt::format("\"{}{}\" is missing", frame_prefix, frame));
    }
    int& frame_count = document_.frame_counts[part];
    // A part without frames counts as one, and if several groups name the same part, the largest
    // count stands.
    frame_count = std::max({frame_count, static_cast<int>(frames.size()), 1});
  }

  void ReadMarks(const Element& element, const Style& inherited) {
    const Style style = inherited.Of(element, viewport_, options_);
    // Groups add their style and transform on the way down but are no marks themselves, as they
    // fail the shape test below.
    for (const Element& child : element.children) Blame(child, [&] { ReadMarks(child, style); });
    if (!element.IsShape()) return;

    Mark mark;
    const bool is_round = element.name == "circle" || element.name == "ellipse";
    mark.kind = is_round ? Mark::Kind::Point : element.name == "rect" ? Mark::Kind::Area : Mark::Kind::Outline;
    for (const Vector2 corner : MarkCorners(element, style.transform.MaxStretch())) {
      // The corners are transformed before they enter the box, so a rotated rectangle yields the
      // upright box around it.
      const Vector2 point = style.transform(corner);
      mark.box.Add(point);
      if (mark.kind == Mark::Kind::Outline) mark.points.push_back(point);
    }
    const std::string_view id = element.Text("id");
    if (id.empty() || mark.box.IsEmpty()) throw SvgError("a mark needs an id and a place");
    if (!document_.marks.emplace(id, std::move(mark)).second) throw SvgError(fmt::format("\"{}\" is there twice", id));
  }

  /// Unlike a drawn shape, a mark may have no area.
  Polygon MarkCorners(const Element& element, float stretch) const {
    const auto length = [&](std::string_view name) { return ParseLength(element.Text(name, "0"), 0); };
    if (element.name == "rect") {
      const Vector2 at{length("x"), length("y")};
      const Vector2 size{length("width"), length("height")};
      return {at, at + Vector2{size.x, 0}, at + size, at + Vector2{0, size.y}};
    }
    if (element.name == "circle" || element.name == "ellipse") {
      const Vector2 center{length("cx"), length("cy")};
      // A circle has r and an ellipse has rx and ry. The absent ones read as 0, so the sum serves
      // both.
      const Vector2 x{length("r") + length("rx"), 0};
      const Vector2 y{0, length("r") + length("ry")};
      return {center - x, center + x, center - y, center + y};
    }
    const std::vector<Contour> contours = element.Contours(viewport_);
    // Just the first contour of a path counts as its outline.
    return contours.empty() ? Polygon() : Flatten(contours.front(), kMarkTolerance / stretch);
  }

  void Draw(const Element& element, const Style& inherited, Fade fade, int depth) {
    // Depth stops endless recursion, and the visit count stops wide growth at little depth: 20
    // groups that each use the one before twice would ask for over a million draws. The count runs
    // over the whole document.
    if (depth > kMaxDepth || ++visits_ > kMaxVisits) throw SvgError("<use> refers to itself or draws too much");
    // At depth 0 ReadPart has already decided, and it lets hidden frames through.
    if (depth > 0 && element.Text("display") == "none") return;
    Blame(element, [&] {
      Style style = inherited.Of(element, viewport_, options_);
      // A lone fill or stroke hides nothing by this, since no shape of the fade comes before it.
      if (style.opacity < inherited.opacity) fade.first_shape = Shapes().size();
      if (element.name == "g") {
        for (const Element& child : element.children) Draw(child, style, fade, depth + 1);
      } else if (element.name == "use") {
        // The offset stands to the right of the transform, so it moves the content before the
        // element's own transform applies.
        style.transform = style.transform * Affine::Translation(ParseLength(element.Text("x", "0"), viewport_.x),
                                                                ParseLength(element.Text("y", "0"), viewport_.y));
        Draw(references_.Follow(element.Text("href")), style, fade, depth + 1);
      } else if (element.IsShape() && style.visible && std::isnormal(style.transform.Determinant())) {
        DrawShape(element, style, fade);
      }
    });
  }

  void DrawShape(const Element& element, const Style& style, Fade fade) {
    Shape shape{.contours = element.Contours(viewport_),
                .transform = style.transform,
                .fill_rule = style.fill_rule,
                .user_type = style.user_type};
    if (shape.contours.empty()) return;

    const auto paint_with = [&](std::string_view value, float own_opacity) {
      const PaintReader reader(references_, options_, viewport_, document_.ramps);
      std::optional<Paint> paint = reader.Read(value == "currentColor" ? style.color : value, shape);
      if (!paint) return;
      // Must come before the opacity is applied, as it asks whether the paint would be opaque
      // without the fade. If the fade began at index 3 and the layer holds 5 shapes, this one
      // hides 2.
      const bool covers = fade.first_shape && !paint->translucent && own_opacity == 1;
      shape.hides = covers ? static_cast<uint32_t>(Shapes().size() - *fade.first_shape) : 0;
      uint8_t& alpha = paint->color.a;
      // Full alpha with an own opacity of 0.5 inside an element of 0.5 gives 63.75, stored as 64.
      alpha = static_cast<uint8_t>(std::lround(static_cast<float>(alpha) * own_opacity * style.opacity));
      paint->translucent |= alpha < 255;
      shape.paint = *paint;
      // Stores a copy, since the same shape is changed and used again for the stroke.
      if (alpha > 0) Shapes().push_back(shape);
    };
    // The fill goes first so that the stroke lies on top. A line encloses no area and gets no
    // fill.
    if (element.name != "line") paint_with(style.fill, style.fill_opacity);
    // The element's fill rule concerns its fill alone, so it is replaced once that is stored.
    shape.fill_rule = FillRule::NonZero;
    shape.stroke = style.pen;
    if (style.pen.width > 0) paint_with(style.stroke, style.stroke_opacity);
  }

  // Needs a layer to exist, which ReadPart ensures before it calls Draw.
  Drawing& Shapes() { return document_.layers.back().shapes; }

  const Element& root_;
  const ParseOptions& options_;
  References references_;
  Vector2 viewport_;
  Document document_;
  int visits_ = 0;
};

}  // namespace

Document ParseSvg(std::string_view text, const ParseOptions& options) {
  const Element root = ReadElements(text);
  return Parser(root, options).Parse();
}

}  // namespace kivo::svg
