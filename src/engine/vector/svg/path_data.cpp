/*
 * Turns path text into contours of lines and cubic curves. PathReader takes one command after
 * another from its Scanner and remembers the pen, the last control point and the previous command,
 * on which the meaning of the next one depends. Quadratic curves and arcs become cubic ones. ArcTo
 * uses none of that state: it continues any contour that has a point, which lets other shapes use
 * it for their round corners.
 */
#include "engine/vector/svg/path_data.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/vector/svg/document.h"
#include "engine/vector/svg/values.h"

namespace kivo::svg {

namespace {

/// A little over a right angle, so that rounding does not split a quarter circle in two.
constexpr float kMaxArcPerCurve = kPi * 0.51f;

class PathReader {
 public:
  explicit PathReader(std::string_view text) : scanner_(text) {}

  std::vector<Contour> Read() && {
    while (!scanner_.AtEnd()) {
      const char letter = scanner_.Letter();
      const bool relative = std::islower(static_cast<unsigned char>(letter)) != 0;
      char command = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
      // This also protects Run, which takes the last contour and relies on an M having come
      // before.
      if (previous_ == 0 && command != 'M') throw SvgError("a path must start with M");
      do {
        // Set anew for each repetition, because the pen has moved: "M1 1l2 0 3 0" reaches x = 3
        // and then 6.
        origin_ = relative ? pen_ : Vector2{0, 0};
        Run(command);
        previous_ = command;
        // Further pairs after a move are lines, so "M0 0 10 0" draws from (0, 0) to (10, 0).
        if (command == 'M') command = 'L';
      } while (command != 'Z' && scanner_.AtNumber());
    }
    return std::move(contours_);
  }

 private:
  Vector2 Point() { return origin_ + scanner_.Point(); }

  bool Flag() {
    // Takes a single character because flags may be written without a gap: "0110" holds the flags
    // 0 and 1 and then the number 10.
    const char digit = scanner_.Letter();
    if (digit != '0' && digit != '1') throw SvgError("an arc's flags must be 0 or 1");
    return digit == '1';
  }

  /// The smooth commands mirror the last control point, but only after a curve of their own kind.
  Vector2 Mirrored(char plain, char smooth) const {
    // With the pen at (10, 0) and the control point at (8, 3), the mirrored one is (12, -3). After
    // any other command the pen itself serves.
    return previous_ == plain || previous_ == smooth ? pen_ * 2.0f - control_ : pen_;
  }

  void Run(char command) {
    if (command == 'M') {
      pen_ = Point();
      return;
    }
    // A move alone creates no contour; the first drawing command after it does. After Z the pen is
    // back at the start, so a new contour can begin there without an M.
    if (previous_ == 'M' || previous_ == 'Z') contours_.push_back({.points = {pen_}});
    Contour& contour = contours_.back();
    switch (command) {
      case 'Z': contour.closed = true; break;
      case 'L': contour.LineTo(Point()); break;
      case 'H': contour.LineTo({origin_.x + scanner_.Number(), pen_.y}); break;
      case 'V': contour.LineTo({pen_.x, origin_.y + scanner_.Number()}); break;
      case 'C':
      case 'S': {
        // Each point gets its own statement, as C++ leaves the order of evaluating arguments open
        // and the text must be read from left to right.
        const Vector2 first = command == 'C' ? Point() : Mirrored('C', 'S');
        control_ = Point();
        contour.CurveTo(first, control_, Point());
        break;
      }
      case 'Q':
      case 'T': {
        control_ = command == 'Q' ? Point() : Mirrored('Q', 'T');
        const Vector2 end = Point();
        // The cubic control points lie two thirds of the way from each end to the quadratic one:
        // 0, 3, 6 gives 2 and 4. The member keeps the quadratic point, which a following T
        // mirrors.
        contour.CurveTo((pen_ + control_ * 2.0f) / 3.0f, (end + control_ * 2.0f) / 3.0f, end);
        break;
      }
      case 'A': {
        const Vector2 radii = scanner_.Point();
        const float degrees = scanner_.Number();
        const bool large = Flag();
        const bool sweep = Flag();
        ArcTo(contour, radii, degrees, large, sweep, Point());
        break;
      }
      default: throw SvgError(fmt::format("'{}' is no path command", command));
    }
    pen_ = contour.closed ? contour.points.front() : contour.points.back();
  }

  Scanner scanner_;
  std::vector<Contour> contours_;
  Vector2 pen_{0, 0};
  Vector2 origin_{0, 0};
  Vector2 control_{0, 0};
  char previous_ = 0;
};

}  // namespace

std::vector<Contour> ParsePathData(std::string_view text) { return PathReader(text).Read(); }

// The contour must already hold a point, from which the arc starts.
void ArcTo(Contour& contour, Vector2 radii, float degrees, bool large, bool sweep, Vector2 end) {
  // Seen from the middle of the chord, and squeezed so that the ellipse is a circle.
  const Vector2 start = contour.points.back();
  const Affine from_circle =
      Affine::Rotation(degrees * kDegToRad) * Affine::Scale(std::abs(radii.x), std::abs(radii.y));
  // Half the chord, measured where the ellipse is a circle of radius 1 around a centre still to be
  // found.
  const Vector2 half = from_circle.Inverse()((start - end) * 0.5f);
  const float half_chord = std::hypot(half.x, half.y);
  // An arc that ends where it starts has a half chord of 0, which would be a divisor below, so it
  // becomes a line.
  if (!std::isnormal(half_chord)) return contour.LineTo(end);

  // Radii too small to span the chord grow until they do.
  const float radius = std::max(half_chord, 1.0f);
  // By Pythagoras, a half chord of 0.6 leaves the centre 0.8 from the chord; dividing by 0.6 turns
  // that into a factor for the vector below. The inner max keeps rounding from putting a negative
  // number under the root.
  const float to_center = std::sqrt(std::max(radius * radius - half_chord * half_chord, 0.0f)) / half_chord;
  // Two circles pass through both ends, with centres on opposite sides of the chord. Whether the
  // flags agree picks the side.
  const Vector2 center = Vector2{half.y, -half.x} * (large == sweep ? -to_center : to_center);
  const float small_angle = 2 * std::asin(half_chord / radius);
  const float angle = large ? 2 * kPi - small_angle : small_angle;
  // A half chord of 0.6 spans about 74 degrees and takes one curve; its large counterpart of 286
  // degrees takes four of at most 92.
  const int curves = static_cast<int>(std::ceil(angle / kMaxArcPerCurve));
  const float step = (sweep ? angle : -angle) / static_cast<float>(curves);
  // The usual length of a cubic's handles for an arc of a unit circle, about 0.552 for a quarter.
  // It is negative for a negative step, so the handles point the way the arc runs.
  const float handle = 4 * std::tan(step / 4) / 3;

  const auto place = [&](Vector2 spoke, float along) {
    return (start + end) * 0.5f + from_circle(center + spoke + Vector2{-spoke.y, spoke.x} * along);
  };
  Vector2 spoke = half - center;
  for (int i = 1; i <= curves; ++i) {
    const Vector2 next = Affine::Rotation(step)(spoke);
    // The last curve ends on the given point itself, not on a computed one, so rounding leaves no
    // gap to what follows.
    contour.CurveTo(place(spoke, handle), place(next, -handle), i == curves ? end : place(next, 0));
    spoke = next;
  }
}

}  // namespace kivo::svg
