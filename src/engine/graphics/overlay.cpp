/*
 * Draws flat shapes, textures and meshes over the finished picture. The shape methods reduce to
 * meshes that pass through `OverlayPainter::Draw`, which paints in call order without regard to
 * depth. Overlays enter themselves in a list sorted by order when constructed and leave it when
 * destroyed. `Overlay::DrawAll` walks that list and gives each overlay a fresh painter, so neither
 * clipping nor the count of calls carries over from one to the next.
 */
#include "engine/graphics/overlay.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/graphics/gl/context.h"
#include "engine/graphics/gl/painter.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/input/screen.h"
#include "engine/scene/lifecycle.h"

namespace kivo {
namespace {

// Geometry with a z beyond this, in front or behind, falls outside the projection.
constexpr float kDepthRange = 1000;

/// Never destroyed, because overlays in other static objects leave it at exit.
std::vector<Overlay*>& Overlays() {
  // Local to the function, so that it exists as soon as the first overlay is constructed, even
  // during static initialisation.
  [[clang::no_destroy]] static std::vector<Overlay*> overlays;
  return overlays;
}

OverlayPainter* immediate_painter = nullptr;

const Overlay kImmediatePass(Overlay::kImmediate, [](OverlayPainter& painter) {
  immediate_painter = &painter;
  Lifecycle::RunImmediatePass();
  immediate_painter = nullptr;
});

}  // namespace

OverlayPainter& OverlayPainter::Immediate() {
  if (!immediate_painter) Raise("Immediate drawing only works inside the immediate pass");
  return *immediate_painter;
}

OverlayPainter::OverlayPainter(float pixels_per_point)
    : to_clip_(Matrix4::Ortho(0, Screen::Size().x, 0, Screen::Size().y, -kDepthRange, kDepthRange)),
      pixels_per_point_(pixels_per_point) {}

void OverlayPainter::Draw(DrawCall call) {
  static const Material plain("UI/Default");
  // A call without a mesh or with a missing submesh is dropped and not counted.
  if (!call.Geometry || call.Submesh < 0 || call.Submesh >= call.Geometry->SubmeshCount()) return;
  if (!call.Look) call.Look = &plain;
  ++drawn_;
  gl::Painter(to_clip_, gl::Painter::Depth::Ignored).Draw(call);
}

void OverlayPainter::DrawMesh(Mesh& mesh, Texture* texture, const Matrix4& placement, Color tint) {
  for (int submesh = 0; submesh < mesh.SubmeshCount(); ++submesh) {
    Draw({.Geometry = &mesh, .Submesh = submesh, .ToWorld = placement, .Picture = texture, .Tint = tint});
  }
}

void OverlayPainter::DrawTexture(const Rect& area, Texture& texture, Color tint) {
  // The quad has side 1 around the origin, so size is the scale and centre the shift. For an area
  // at (10, 20) of 100 by 50 the centre is (60, 45), and the corner at -0.5 lands on (10, 20).
  DrawMesh(*Mesh::Quad(), &texture, Matrix4::TRS(area.Center(), {}, Vector3(area.Size(), 1)), tint);
}

void OverlayPainter::Fill(const Rect& area, Color color) { DrawTexture(area, *Texture::White(), color); }

void OverlayPainter::FillConvex(std::span<const Vector2> outline, Color color) {
  if (outline.size() < 3) return;
  const Ref<Mesh> mesh = MakeAsset<Mesh>();
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  for (const Vector2 point : outline) vertices.emplace_back(point.x, point.y, 0);
  // A fan around the first point, which covers the shape only if it is convex. Five points give
  // (0, 1, 2), (0, 2, 3) and (0, 3, 4).
  for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) triangles.insert(triangles.end(), {0, i, i + 1});
  // Vertices first, since `SetTriangles` raises for indices without one.
  mesh->SetVertices(vertices);
  mesh->SetTriangles(triangles);
  DrawMesh(*mesh, Texture::White().Get(), {}, color);
}

namespace {

/// A quarter of a circle, from `start` radians on, in order.
void AddArc(std::vector<Vector2>& outline, Vector2 center, float radius, float start) {
  constexpr int kSteps = 8;
  // Both ends are included, which makes nine points.
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = start + static_cast<float>(i) / kSteps * std::numbers::pi_v<float> / 2;
    outline.emplace_back(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
  }
}

}  // namespace

void OverlayPainter::FillRounded(const Rect& area, float radius, Color color) {
  // A radius of 20 on an area of 100 by 30 becomes 15, which makes a pill.
  const float r = std::clamp(radius, 0.0f, std::min(area.width, area.height) / 2);
  if (r <= 0) return Fill(area, color);
  std::vector<Vector2> outline;
  const float half_pi = std::numbers::pi_v<float> / 2;
  // Counterclockwise from the bottom right corner. The straight sides arise where the end of one
  // arc joins the start of the next.
  AddArc(outline, {area.XMax() - r, area.y + r}, r, -half_pi);
  AddArc(outline, {area.XMax() - r, area.YMax() - r}, r, 0);
  AddArc(outline, {area.x + r, area.YMax() - r}, r, half_pi);
  AddArc(outline, {area.x + r, area.y + r}, r, 2 * half_pi);
  FillConvex(outline, color);
}

void OverlayPainter::Stroke(Vector2 from, Vector2 to, float thickness, Color color) {
  const Vector2 along = to - from;
  // Without a length there is no direction to turn the ends to, so a dot is drawn as a disc.
  if (along.Length() <= 0) return FillRounded(Rect::FromCenter(from, {thickness, thickness}), thickness / 2, color);
  const float r = thickness / 2;
  const float turn = std::atan2(along.y, along.x);
  const float half_pi = std::numbers::pi_v<float> / 2;
  std::vector<Vector2> outline;
  // Two quarters make the round end at `to`, two more the one at `from`. For a stroke to the right
  // they run from -90 to 90 degrees and from 90 to 270.
  AddArc(outline, to, r, turn - half_pi);
  AddArc(outline, to, r, turn);
  AddArc(outline, from, r, turn + half_pi);
  AddArc(outline, from, r, turn + 2 * half_pi);
  FillConvex(outline, color);
}

void OverlayPainter::Clip(std::optional<Rect> area) {
  // The destructor calls this as well, so it has to work without a context.
  if (!gl::HasContext()) return;
  if (!area) return glDisable(GL_SCISSOR_TEST);
  const auto pixel = [this](float points) { return ToInt(std::round(points * pixels_per_point_)); };
  glEnable(GL_SCISSOR_TEST);
  // Edges are rounded and then subtracted, so that neighbouring areas meet without gap or overlap.
  // At 1.5 pixels per point, 1 to 2 covers pixels 2 to 3, and 2 to 3 covers 3 to 5. GL rejects
  // negative sizes, hence the 0.
  glScissor(pixel(area->x), pixel(area->y), std::max(pixel(area->XMax()) - pixel(area->x), 0),
            std::max(pixel(area->YMax()) - pixel(area->y), 0));
}

Overlay::Overlay(int order, std::function<void(OverlayPainter&)> draw, std::function<bool()> shows)
    : order_(order), draw_(std::move(draw)), shows_(std::move(shows)) {
  // Goes behind those of equal order, so that among them the one constructed later is drawn on
  // top.
  Overlays().insert(std::ranges::upper_bound(Overlays(), order, {}, &Overlay::order_), this);
}

Overlay::~Overlay() { std::erase(Overlays(), this); }

int Overlay::DrawAll(float pixels_per_point) {
  int drawn = 0;
  // By index, since drawing one may add another.
  for (size_t i = 0; i < Overlays().size(); ++i) {
    OverlayPainter painter(pixels_per_point);
    Guarded([&] { Overlays()[i]->draw_(painter); });
    drawn += painter.drawn_;
  }
  return drawn;
}

bool Overlay::OthersThanImmediate() {
  return std::ranges::any_of(Overlays(), [](const Overlay* overlay) {
    // An overlay without `shows` counts as showing something.
    return overlay != &kImmediatePass && (!overlay->shows_ || overlay->shows_());
  });
}

}  // namespace kivo
