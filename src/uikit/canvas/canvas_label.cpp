/*
 * Keeps a TextMesh in step with a label's text, colour and wrap width, and builds the four strips
 * of a frame around an element. The label's setters store a value and call Refresh, which also
 * runs from LateUpdate, so a field written directly still reaches the mesh. The frame's colour
 * setter only marks the vertices dirty; OnPopulateMesh does the drawing.
 */
#include "uikit/canvas/canvas_label.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/shader.h"
#include "engine/text/text_mesh.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {

REGISTER_COMPONENT(CanvasLabel, Component, text, color, wrap, maxLines);
REGISTER_COMPONENT(CanvasOutline, CanvasGraphic, effectColor, effectDistance);

void CanvasLabel::OnEnable() {
  // Drawn with the interface's pictures, so that depth alone orders a label and the panel under it.
  const Ref<TextMesh> mesh = GetObject()->GetOrAddComponent<TextMesh>();
  const Ref<Material> material = mesh->OwnMaterial();
  if (material && material->Queue() < RenderQueue::kOverlay) material->SetQueue(RenderQueue::kOverlay);
  Refresh();
}

void CanvasLabel::SetText(std::string value) {
  text = std::move(value);
  Refresh();
}

void CanvasLabel::SetColor(Color value) {
  color = value;
  Refresh();
}

std::string CanvasLabel::Shown() const {
  if (maxLines <= 0) return text;
  size_t at = 0;
  for (int line = 0; line < maxLines; ++line) {
    at = text.find('\n', at);
    if (at == std::string::npos) return text;
    ++at;
  }
  // With maxLines 2, "a\nb\nc" leaves at = 4, just past the second break, so the cut keeps "a\nb"
  // before the ellipsis.
  return text.substr(0, at - 1) + "\u2026";
}

void CanvasLabel::Refresh() {
  const Ref<TextMesh> mesh = GetObject()->GetOrAddComponent<TextMesh>();
  const std::string shown = Shown();
  // Each field is compared before it is written, so a frame without changes leaves the mesh
  // untouched.
  if (mesh->Text != shown) mesh->Text = shown;
  if (mesh->Style.color != color) mesh->Style.color = color;
  float width = 0;
  if (wrap) {
    if (const Ref<RectTransform> rect = GetComponent<RectTransform>()) width = rect->GetSize().x;
  }
  if (mesh->WrapWidth != width) mesh->WrapWidth = width;
}

void CanvasOutline::SetEffectColor(Color value) {
  effectColor = value;
  SetVerticesDirty();
}

void CanvasOutline::OnPopulateMesh(Mesh& geometry) {
  geometry.Clear();
  if (effectColor.a <= 0) return;
  const Rect inner = GetPixelAdjustedRect();
  const float d = effectDistance;
  const Vector2 lo = inner.Min() - Vector2(d, d), hi = inner.Max() + Vector2(d, d);
  const Color32 tint = effectColor;
  // The side strips stop d short at both ends because these two fill the corners; an overlap would
  // show darker in a translucent colour.
  geometry.AddQuad(Rect(lo, Vector2(hi.x - lo.x, d)), {0, 0, 1, 1}, tint);                                   // below
  geometry.AddQuad(Rect(Vector2(lo.x, hi.y - d), Vector2(hi.x - lo.x, d)), {0, 0, 1, 1}, tint);              // above
  geometry.AddQuad(Rect(Vector2(lo.x, lo.y + d), Vector2(d, hi.y - lo.y - 2 * d)), {0, 0, 1, 1}, tint);      // left
  geometry.AddQuad(Rect(Vector2(hi.x - d, lo.y + d), Vector2(d, hi.y - lo.y - 2 * d)), {0, 0, 1, 1}, tint);  // right
}

}  // namespace kivo
