/*
 * Keeps a mesh for one interface rectangle and refills it lazily. Changes of colour, tint or size
 * only mark the vertices dirty; LateUpdate or OnWillRender then calls Rebuild, which has
 * OnPopulateMesh fill the mesh that Submit draws. OnEnable must run first, since it makes the mesh
 * and the material.
 */
#include "uikit/canvas/canvas_graphic.h"

#include <cmath>

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {

REGISTER_COMPONENT(CanvasGraphic, Renderer, color);

namespace {
constexpr const char* kCanvasShader = "UI/Default";
}  // namespace

void CanvasGraphic::SetColor(Color value) {
  if (color == value) return;
  color = value;
  SetVerticesDirty();
}

void CanvasGraphic::SetTint(Color value) {
  if (tint_ == value) return;
  tint_ = value;
  SetVerticesDirty();
}

Ref<Texture> CanvasGraphic::mainTexture() { return Texture::White(); }

// Does nothing until OnEnable has made the material, which is why OnEnable calls it after that
// step.
void CanvasGraphic::SetMaterialDirty() {
  if (material_) material_->SetMainTexture(mainTexture());
}

Rect CanvasGraphic::GetPixelAdjustedRect() {
  // Looked up here too, so that the rectangle can be asked for before OnEnable has run.
  if (!rect_) rect_ = GetComponent<RectTransform>();
  if (!rect_) return {};
  const Rect own = rect_->GetRect();
  // The pivot becomes the origin: a size of 100 by 40 with a pivot of (0.5, 0.5) starts at (-50,
  // -20).
  const Rect local(-Vector2(own.Size().x * rect_->pivot.x, own.Size().y * rect_->pivot.y), own.Size());
  const Ref<Camera> camera = RectTransform::CameraFor(*this);
  if (!camera) return local;
  const Ref<GameObject> object = GetObject();
  const auto snapped = [&](Vector2 corner) {
    const Vector3 screen = camera->WorldToScreenPoint(object->TransformPoint(Vector3(corner, 0)));
    // Rounding happens in screen space, and the corner's own depth is kept so that the way back
    // lands at the same distance from the camera.
    const Vector3 world = camera->ScreenToWorldPoint({std::round(screen.x), std::round(screen.y), screen.z});
    return object->InverseTransformPoint(world).XY();
  };
  const Vector2 low = snapped(local.Min()), high = snapped(local.Max());
  return Rect(low, high - low);
}

void CanvasGraphic::OnPopulateMesh(Mesh& geometry) {
  geometry.Clear();
  geometry.AddQuad(GetPixelAdjustedRect(), {0, 0, 1, 1},
                   Color(color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a));
}

void CanvasGraphic::Rebuild() {
  // Cleared before the mesh is filled, so that an OnPopulateMesh that marks the vertices dirty
  // again gets another rebuild.
  vertices_dirty_ = false;
  if (!geometry_) return;
  OnPopulateMesh(*geometry_);
  geometry_->RecalculateBounds();
}

void CanvasGraphic::OnEnable() {
  Renderer::OnEnable();
  rect_ = GetComponent<RectTransform>();
  if (rect_) Subscribed.To(rect_->OnResized, this, &CanvasGraphic::HandleResized);
  // The mesh and material are made once and kept when the graphic is disabled and enabled again.
  if (!geometry_) geometry_ = MakeAsset<Mesh>();
  if (!material_) material_ = Material::Create(kCanvasShader);
  SetMaterialDirty();
  // The rectangle may have taken its size before this listened.
  if (rect_) HandleResized(rect_->GetSize());
  SetVerticesDirty();
}

Bounds CanvasGraphic::LocalBounds() const { return geometry_ ? geometry_->GetBounds() : Bounds(); }

void CanvasGraphic::Submit(DrawList& list) {
  if (!geometry_) return;
  for (int submesh = 0; submesh < geometry_->SubmeshCount(); ++submesh) list.Add(MakeCall(*geometry_, submesh));
}

void CanvasGraphic::HandleResized(Vector2 /*size*/) {
  // Fitting the rectangle to the graphic resizes it once more; that answer needs no second fit.
  if (std::exchange(resizing_, true)) return;
  OnRectTransformDimensionsChange();
  resizing_ = false;
}

void CanvasGraphic::LateUpdate() {
  if (vertices_dirty_) Rebuild();
}

// Catches changes made after LateUpdate; when there were none, the flag is already clear and
// nothing is rebuilt.
void CanvasGraphic::OnWillRender(Camera& /*camera*/) {
  if (vertices_dirty_) Rebuild();
}

}  // namespace kivo
