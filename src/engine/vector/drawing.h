#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/vector/affine.h"

namespace kivo::svg {

/// A chain of cubic curves: the start, then two control points and an end for each.
/// A straight piece has its control points on its ends.
struct Contour {
  std::vector<Vector2> points;
  bool closed = false;

  void LineTo(Vector2 end) { CurveTo(points.back(), end, end); }
  void CurveTo(Vector2 first, Vector2 second, Vector2 end) { points.insert(points.end(), {first, second, end}); }
};

enum class FillRule : uint8_t { NonZero, EvenOdd };
enum class LineCap : uint8_t { Butt, Round, Square };
enum class LineJoin : uint8_t { Miter, Round, Bevel };
enum class PaintKind : uint8_t { Solid, Linear, Radial };

/// How the outline of a path is drawn.
struct Stroke {
  float width = 0;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  float miter_limit = 4;
};

inline constexpr int kGradientParameterCount = 6;

/// What fills a path or its outline: a colour or a gradient.
struct Paint {
  PaintKind kind = PaintKind::Solid;
  /// Multiplies the gradient, if there is one.
  Color32 color{0, 0, 0, 255};
  bool translucent = false;
  uint32_t gradient_hash = 0;
  /// Linear: start and end. Radial: the centre, then the matrix (a b c d) that takes the rim to the unit circle.
  std::array<float, kGradientParameterCount> parameters{};
};

/// One fill or one stroke.
struct Shape {
  std::vector<Contour> contours;
  /// Kept apart from the contours, because it also stretches the pen.
  Affine transform;
  FillRule fill_rule = FillRule::NonZero;
  /// A width of 0 makes the shape a fill.
  Stroke stroke;
  Paint paint;
  uint8_t user_type = 0;
  /// How many of the shapes just before it this one hides. A translucent group fades as a whole, so its members must
  /// not show through each other.
  uint32_t hides = 0;
};

/// Shapes from back to front, in world units with y up.
using Drawing = std::vector<Shape>;

/// The smallest upright box around some points.
struct Box {
  static constexpr float kFar = std::numeric_limits<float>::infinity();
  Vector2 min{kFar, kFar};
  Vector2 max{-kFar, -kFar};

  void Add(Vector2 point) {
    min = {std::fmin(min.x, point.x), std::fmin(min.y, point.y)};
    max = {std::fmax(max.x, point.x), std::fmax(max.y, point.y)};
  }
  bool IsEmpty() const { return min.x > max.x; }
  bool Overlaps(const Box& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
  Vector2 Center() const { return (min + max) * 0.5f; }
  Vector2 Size() const { return max - min; }
};

/// A gradient's colours from its start to its end: one row of the gradient atlas.
using Ramp = std::array<Color32, 256>;
using RampsByHash = std::map<uint32_t, Ramp>;

/// The standard CRC-32, by which graphics and gradients are found.
uint32_t Crc32(std::string_view bytes);

}  // namespace kivo::svg
