/*
 * Paints a drawing on the CPU. Rasterize fits the view into the canvas, has the shapes
 * tessellated, and lets a Painter blend them in order. For each shape, Painter marks the samples
 * that its triangles cover, then turns the count in each touched pixel into alpha. Colours stay
 * premultiplied until Finish divides the alpha out. Draw leaves the coverage cleared for the next
 * shape.
 */
#include "engine/vector/rasterizer.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/vector/tessellator.h"

namespace kivo::svg {

namespace {

/// Each pixel has 8 by 8 samples, one bit for each.
using Coverage = uint64_t;
constexpr int kSamples = 8;
constexpr float kPixelTolerance = 0.05f;

/// The first sample at or after a coordinate, held to a row or column of `pixels`.
int FirstSample(float coordinate, int pixels) {
  // Samples lie at the middle of their eighths, so coordinate 1 gives sample 8, centred at 1.0625.
  // Used for both start and end, this makes spans half-open.
  return ToInt(std::clamp(std::ceil(coordinate * kSamples - 0.5f), 0.0f, static_cast<float>(pixels * kSamples)));
}

// The two heights must differ. Cover sees to that, as it asks only for sample rows that lie
// between them.
float EdgeAt(Vector2 low, Vector2 high, float y) { return low.x + (high.x - low.x) * (y - low.y) / (high.y - low.y); }

Color PaintAt(const Paint& paint, const Ramp* ramp, Vector2 point) {
  if (!ramp) return paint.color;
  const auto& p = paint.parameters;
  const Vector2 offset = point - Vector2(p[0], p[1]);
  const Vector2 along(p[2] - p[0], p[3] - p[1]);
  // Linear takes the share of the way along the axis: from (0, 0) to (4, 0), the point (1, 3)
  // gives 4 / 16 = 0.25. Radial takes the distance after the matrix has made the rim a unit
  // circle.
  const float t = paint.kind == PaintKind::Linear ? Dot(offset, along) / along.LengthSquared()
                                                  : Affine{p[2], p[3], p[4], p[5], 0, 0}(offset).Length();
  return Color((*ramp)[ToInt(Clamp01(t) * static_cast<float>(ramp->size() - 1) + 0.5f)]) * Color(paint.color);
}

Color Premultiplied(Color color) { return color.WithAlpha(1) * color.a; }

class Painter {
 public:
  Painter(const Canvas& canvas, const Affine& to_pixels)
      : width_(canvas.Width()),
        height_(canvas.Height()),
        to_pixels_(to_pixels),
        pixels_(static_cast<size_t>(width_) * height_, Premultiplied(canvas.background)),
        coverage_(pixels_.size()) {}

  // A shape's triangles are gathered first and blended once, or their shared edges would show.
  void Draw(const ShapeMesh& mesh, const Paint& paint, const Ramp* ramp) {
    const auto corner = [&](size_t i) { return to_pixels_(mesh.vertices[mesh.indices[i]]); };
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) Cover({corner(i), corner(i + 1), corner(i + 2)});

    const Affine to_world = to_pixels_.Inverse();
    for (const int index : touched_) {
      const auto [row, column] = std::div(index, width_);
      Color color = PaintAt(paint, ramp, to_world({static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f}));
      // With 16 of 64 samples covered, a quarter of the alpha remains. The exchange also clears
      // the pixel's bits.
      color.a *= static_cast<float>(std::popcount(std::exchange(coverage_[index], 0))) / (kSamples * kSamples);
      pixels_[index] = Premultiplied(color) + pixels_[index] * (1 - color.a);
    }
    touched_.clear();
  }

  std::vector<Color32> Finish() const {
    std::vector<Color32> result(pixels_.size());
    for (int i = 0; i < std::ssize(pixels_); ++i) {
      const Color color = pixels_[i].a > 0 ? pixels_[i] : SumAround(i);
      // A clear pixel among clear neighbours has no colour to divide out and becomes white, still
      // with alpha 0.
      result[i] = (color.a > 0 ? color / color.a : Color::White()).WithAlpha(pixels_[i].a);
    }
    return result;
  }

 private:
  void Cover(std::array<Vector2, 3> corners) {
    std::ranges::sort(corners, {}, &Vector2::y);
    const auto [low, middle, high] = corners;
    for (int row = FirstSample(low.y, height_); row < FirstSample(high.y, height_); ++row) {
      const float y = (static_cast<float>(row) + 0.5f) / kSamples;
      const float a = EdgeAt(low, high, y);
      // The edge from lowest to highest corner bounds every row on one side; the other side
      // changes edges at the middle corner.
      const float b = y < middle.y ? EdgeAt(low, middle, y) : EdgeAt(middle, high, y);
      const int end = FirstSample(std::max(a, b), width_);
      for (int column = FirstSample(std::min(a, b), width_); column < end;) {
        // Fills one pixel's share of the row at a time: samples 5 up to 18 split into 3, 8 and 2.
        const int count = std::min(kSamples - column % kSamples, end - column);
        const int index = row / kSamples * width_ + column / kSamples;
        // Tested before the bits are set, so that a pixel is listed once however many triangles
        // touch it.
        if (coverage_[index] == 0) touched_.push_back(index);
        coverage_[index] |= ((Coverage{1} << count) - 1) << (row % kSamples * kSamples + column % kSamples);
        column += count;
      }
    }
  }

  /// Clear pixels borrow their neighbours' colour, so that a filtered texture gets no fringe.
  Color SumAround(int index) const {
    const auto [row, column] = std::div(index, width_);
    Color sum;
    for (int y = std::max(row - 1, 0); y < std::min(row + 2, height_); ++y) {
      for (int x = std::max(column - 1, 0); x < std::min(column + 2, width_); ++x) {
        sum += pixels_[y * width_ + x];
      }
    }
    return sum;
  }

  int width_;
  int height_;
  Affine to_pixels_;
  std::vector<Color> pixels_;
  std::vector<Coverage> coverage_;
  std::vector<int> touched_;
};

}  // namespace

std::vector<Color32> Rasterize(const Drawing& drawing, const RampsByHash& ramps, const Canvas& canvas) {
  const Vector2 size = canvas.size;
  // The tighter direction decides: a 4 by 4 view on 200 by 100 pixels gets 25 pixels per unit, not
  // 50.
  const float scale = std::min(size.x / canvas.view.Size().x, size.y / canvas.view.Size().y);
  const Vector2 origin = size / 2 - canvas.view.Center() * scale;
  // Row 0 is the bottom one, so a height of 99.5 lifts the picture by 0.5 to leave the sliver
  // below it.
  Painter painter(canvas, {scale, 0, 0, scale, origin.x, origin.y + std::ceil(size.y) - size.y});

  const std::vector<ShapeMesh> meshes = Tessellate(drawing, kPixelTolerance / scale);
  for (size_t i = 0; i < drawing.size(); ++i) {
    const Paint& paint = drawing[i].paint;
    // A gradient that is missing from the ramps makes at() throw std::out_of_range.
    painter.Draw(meshes[i], paint, paint.kind == PaintKind::Solid ? nullptr : &ramps.at(paint.gradient_hash));
  }
  return painter.Finish();
}

}  // namespace kivo::svg
