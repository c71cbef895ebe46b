#include "engine/graphics/overlay.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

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

constexpr float kDepthRange = 1000;

/// Never destroyed, because overlays in other static objects leave it at exit.
std::vector<Overlay*>& Overlays() {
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
  if (!call.Geometry || call.Submesh < 0 || call.Submesh >= call.Geometry->SubmeshCount()) return;
  if (!call.Look) call.Look = &plain;
  gl::Painter(to_clip_, gl::Painter::Depth::Ignored).Draw(call);
}

void OverlayPainter::DrawMesh(Mesh& mesh, Texture* texture, const Matrix4& placement, Color tint) {
  for (int submesh = 0; submesh < mesh.SubmeshCount(); ++submesh) {
    Draw({.Geometry = &mesh, .Submesh = submesh, .ToWorld = placement, .Picture = texture, .Tint = tint});
  }
}

void OverlayPainter::DrawTexture(const Rect& area, Texture& texture, Color tint) {
  DrawMesh(*Mesh::Quad(), &texture, Matrix4::TRS(area.Center(), {}, Vector3(area.Size(), 1)), tint);
}

void OverlayPainter::Fill(const Rect& area, Color color) { DrawTexture(area, *Texture::White(), color); }

void OverlayPainter::Clip(std::optional<Rect> area) {
  if (!gl::HasContext()) return;
  if (!area) return glDisable(GL_SCISSOR_TEST);
  const auto pixel = [this](float points) { return ToInt(std::round(points * pixels_per_point_)); };
  glEnable(GL_SCISSOR_TEST);
  glScissor(pixel(area->x), pixel(area->y), std::max(pixel(area->XMax()) - pixel(area->x), 0),
            std::max(pixel(area->YMax()) - pixel(area->y), 0));
}

Overlay::Overlay(int order, std::function<void(OverlayPainter&)> draw) : order_(order), draw_(std::move(draw)) {
  Overlays().insert(std::ranges::upper_bound(Overlays(), order, {}, &Overlay::order_), this);
}

Overlay::~Overlay() { std::erase(Overlays(), this); }

void Overlay::DrawAll(float pixels_per_point) {
  // By index, since drawing one may add another.
  for (size_t i = 0; i < Overlays().size(); ++i) {
    OverlayPainter painter(pixels_per_point);
    Guarded([&] { Overlays()[i]->draw_(painter); });
  }
}

}  // namespace kivo
