/*
 * Turns shapes into polygons: Outline flattens each contour, then keeps it as a fill or has a
 * Stroker trace the pen's edge along both sides. The transform comes last, so that it stretches
 * the pen along with the path. Stroker divides by the lengths of the pieces and therefore relies
 * on Flatten to drop points that nearly coincide. BoundsOf measures a drawing through the same
 * steps.
 */
#include "engine/vector/outline.h"

#include <algorithm>

namespace kivo::svg {

namespace {

constexpr float kMaxPiecesPerCurve = 256;
constexpr float kBoundsTolerance = 0.001f;
/// Points nearer than this share of the tolerance count as one; the direction between them is only rounding noise.
constexpr float kSamePoint = 0.01f;

float Length(Vector2 v) { return std::hypot(v.x, v.y); }
Vector2 Left(Vector2 v) { return {-v.y, v.x}; }
bool Identical(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
// Clamped before the cast, because a huge value does not fit an int. The fmax also turns NaN into
// 1.
int PieceCount(float wanted) {
  return static_cast<int>(std::fmin(std::fmax(std::ceil(wanted), 1), kMaxPiecesPerCurve));
}

/// Walks down one side of a line and back along the other, as the edge of the pen would.
class Stroker {
 public:
  // The arc step is the widest angle whose chord stays within the tolerance: radius 1 and
  // tolerance 0.005 give about 0.2 radians. A tolerance above the radius would leave acos's range,
  // hence the floor of 0.
  Stroker(const Stroke& stroke, float tolerance)
      : stroke_(stroke),
        radius_(stroke.width / 2),
        arc_step_(std::min(2 * std::acos(std::max(1 - tolerance / radius_, 0.0f)), kPi / 3)) {}

  // A closed line gives two rings, one for each side; an open one gives a single ring with a cap
  // at either end. A lone point gets two opposite caps, which make a circle if round and cover
  // nothing if butt. The line must not be empty.
  void Trace(Polygon line, bool closed, std::vector<Polygon>& polygons) {
    if (line.size() == 1) {
      Cap(line[0], {1, 0});
      Cap(line[0], {-1, 0});
    } else {
      for (int side = 0; side < 2; ++side) {
        const size_t count = line.size();
        for (size_t i = closed ? 0 : 1; i < (closed ? count : count - 1); ++i) {
          Join(line[(i + count - 1) % count], line[i], line[(i + 1) % count]);
        }
        if (closed) {
          polygons.push_back(std::move(edge_));
          edge_.clear();
        } else {
          const Vector2 last = line[count - 1] - line[count - 2];
          Cap(line.back(), last / Length(last));
        }
        // Reversed, the line has its other side on the left, so the same joins and caps serve both
        // passes.
        std::ranges::reverse(line);
      }
    }
    if (!edge_.empty()) polygons.push_back(std::move(edge_));
    edge_.clear();
  }

 private:
  // Turns clockwise and includes both ends: half a circle in steps of 0.2 takes 16 pieces and 17
  // points.
  void Arc(Vector2 center, Vector2 from, float angle) {
    const int pieces = PieceCount(angle / arc_step_);
    for (int i = 0; i <= pieces; ++i) {
      edge_.push_back(center + Affine::Rotation(-angle * static_cast<float>(i) / static_cast<float>(pieces))(from));
    }
  }

  void Cap(Vector2 end, Vector2 direction) {
    const Vector2 side = Left(direction) * radius_;
    if (stroke_.cap == LineCap::Round) return Arc(end, side, kPi);
    if (stroke_.cap == LineCap::Square) end = end + direction * radius_;
    edge_.insert(edge_.end(), {end + side, end - side});
  }

  void Join(Vector2 previous, Vector2 corner, Vector2 next) {
    const float length_in = Length(corner - previous);
    const float length_out = Length(next - corner);
    const Vector2 in = Left(corner - previous) * (radius_ / length_in);
    const Vector2 out = Left(next - corner) * (radius_ / length_out);
    const float turn = std::atan2(in.x * out.y - in.y * out.x, in.x * out.x + in.y * out.y);
    const float angle = std::abs(turn);
    // The distance from the corner to the miter's tip, in pen radii: about 1.41 for a right-angled
    // turn.
    const float miter = 1 / std::abs(std::cos(angle / 2));
    const bool inner = turn > 0 && angle < kPi;

    // On the inside, the edges cross only if both pieces are long enough; a right-angled turn at
    // radius 1 needs a length of 1. On the outside, a turn smaller than an arc step gets a single
    // point whatever the join.
    const bool edges_meet =
        inner ? radius_ * std::abs(std::tan(angle / 2)) <= std::min(length_in, length_out)
              : angle < arc_step_ || (stroke_.join == LineJoin::Miter && miter <= stroke_.miter_limit);
    if (edges_meet) {
      edge_.push_back(corner + (in + out) * (miter * miter / 2));
    } else if (inner) {
      // Going through the corner keeps the winding positive however short the pieces are.
      edge_.insert(edge_.end(), {corner + in, corner, corner + out});
    } else if (stroke_.join == LineJoin::Round) {
      Arc(corner, in, angle);
    } else {
      // Also reached by a miter beyond its limit, which becomes a bevel.
      edge_.insert(edge_.end(), {corner + in, corner + out});
    }
  }

  Stroke stroke_;
  float radius_;
  float arc_step_;
  Polygon edge_;
};

}  // namespace

Polygon Flatten(const Contour& contour, float tolerance) {
  const std::vector<Vector2>& p = contour.points;
  if (p.empty()) return {};
  Polygon line = {p[0]};
  const auto add = [&](Vector2 point) {
    if (Length(point - line.back()) > tolerance * kSamePoint) line.push_back(point);
  };
  for (size_t i = 0; i + 3 < p.size(); i += 3) {
    // LineTo puts the control points exactly on the ends, so a straight piece skips the
    // subdivision and adds its end alone.
    if (!Identical(p[i], p[i + 1]) || !Identical(p[i + 2], p[i + 3])) {
      // Wang's bound on how far a cubic strays from its chords.
      const float bend =
          std::max(Length(p[i] - p[i + 1] * 2.0f + p[i + 2]), Length(p[i + 1] - p[i + 2] * 2.0f + p[i + 3]));
      // A bend of 1 at tolerance 0.01 wants the root of 75, about 8.7, and so gets 9 pieces.
      const int pieces = PieceCount(std::sqrt(0.75f * bend / tolerance));
      for (int piece = 1; piece < pieces; ++piece) {
        const float t = static_cast<float>(piece) / static_cast<float>(pieces);
        const float s = 1 - t;
        add(p[i] * (s * s * s) + p[i + 1] * (3 * s * s * t) + p[i + 2] * (3 * s * t * t) + p[i + 3] * (t * t * t));
      }
    }
    add(p[i + 3]);
  }
  while (contour.closed && line.size() > 1 && Length(line.back() - line[0]) <= tolerance * kSamePoint) line.pop_back();
  return line;
}

std::vector<Polygon> Outline(const Shape& shape, float tolerance) {
  // The tolerance is meant for the transformed shape: under a scale of 10, 0.05 becomes 0.005
  // here.
  const float local_tolerance = tolerance / shape.transform.MaxStretch();
  std::vector<Polygon> polygons;
  for (const Contour& contour : shape.contours) {
    Polygon line = Flatten(contour, local_tolerance);
    if (shape.stroke.width > 0 && !line.empty()) {
      Stroker(shape.stroke, local_tolerance).Trace(std::move(line), contour.closed, polygons);
    } else if (line.size() > 2) {
      polygons.push_back(std::move(line));
    }
  }
  for (Polygon& polygon : polygons) std::ranges::transform(polygon, polygon.begin(), shape.transform);
  return polygons;
}

Box BoundsOf(const std::vector<Polygon>& polygons) {
  Box box;
  for (const Polygon& polygon : polygons) {
    for (const Vector2 point : polygon) box.Add(point);
  }
  return box;
}

Box BoundsOf(const Drawing& drawing) {
  std::vector<Polygon> corners;
  for (const Shape& shape : drawing) {
    const Box box = BoundsOf(Outline(shape, kBoundsTolerance));
    // An empty box has its corners at infinity, and adding them would make the whole result
    // infinite.
    if (!box.IsEmpty()) corners.push_back({box.min, box.max});
  }
  return BoundsOf(corners);
}

}  // namespace kivo::svg
