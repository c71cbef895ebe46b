#pragma once

#include <functional>
#include <optional>
#include <span>

#include "engine/graphics/draw_list.h"
#include "engine/math/geometry.h"

namespace kivo {

/// Draws over the cameras' picture at once, in the order of the calls, in logical pixels from the bottom left.
class OverlayPainter {
 public:
  /// `pixels_per_point` is how many pixels of the bound picture make one logical pixel.
  explicit OverlayPainter(float pixels_per_point);
  ~OverlayPainter() { Clip(std::nullopt); }

  /// For Component::OnImmediatePass; raises outside it.
  static OverlayPainter& Immediate();

  /// Without a material it is drawn with "UI/Default".
  void Draw(DrawCall call);
  void DrawMesh(Mesh& mesh, Texture* texture = nullptr, const Matrix4& placement = {}, Color tint = Color::White());
  void DrawTexture(const Rect& area, Texture& texture, Color tint = Color::White());
  void Fill(const Rect& area, Color color);
  /// A convex outline, in order around it, filled flat.
  void FillConvex(std::span<const Vector2> outline, Color color);
  /// A rectangle with round corners of this radius (at most half its shorter side: a pill, or a disc).
  void FillRounded(const Rect& area, float radius, Color color);
  /// A straight stroke with round ends.
  void Stroke(Vector2 from, Vector2 to, float thickness, Color color);

  /// Later calls show only inside this area; none lifts that.
  void Clip(std::optional<Rect> area);

 private:
  Matrix4 to_clip_;
  float pixels_per_point_;
  int drawn_ = 0;

  friend class Overlay;
};

/// Keeps something drawn over every picture for as long as it lives: a canvas, the immediate-mode pass, a host's page.
/// `draw` runs only when a picture is made, which a step without a window skips, so it must not advance anything.
class Overlay {
 public:
  /// Higher orders are drawn later.
  static constexpr int kCanvas = 0;
  static constexpr int kImmediate = 100'000;
  static constexpr int kHost = 200'000;

  /// `shows`, where given, tells whether `draw` would draw anything now; one that shows nothing lets the picture under
  /// it be drawn only where it changed.
  Overlay(int order, std::function<void(OverlayPainter&)> draw, std::function<bool()> shows = nullptr);
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;
  ~Overlay();

  /// Returns how many calls they drew.
  static int DrawAll(float pixels_per_point);
  /// Whether an overlay besides the pass of immediate drawing lives and shows something.
  static bool OthersThanImmediate();

 private:
  int order_;
  std::function<void(OverlayPainter&)> draw_;
  std::function<bool()> shows_;
};

}  // namespace kivo
