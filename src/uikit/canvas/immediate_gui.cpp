/*
 * Collects labels and spaces into rows between BeginArea and EndArea, then places and paints them
 * in one go. Nothing can be placed earlier, because a flexible space depends on the whole row's
 * widths. Label, Space and FlexibleSpace write into the last row, and LayOutArea turns the rows
 * into rectangles from the area's top down.
 */
#include "uikit/canvas/immediate_gui.h"

#include <cmath>

#include "engine/graphics/mesh.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/texture.h"
#include "engine/scene/asset.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace kivo {

void ImmediateGui::BeginArea(Rect area) {
  ++depth_;
  area_ = area;
  rows_.clear();
}

void ImmediateGui::EndArea() {
  --depth_;
  // The layout reads area_, so it must run before the reset.
  if (area_) LayOutArea();
  area_.reset();
}

void ImmediateGui::BeginVertical() { ++depth_; }
void ImmediateGui::EndVertical() { --depth_; }

void ImmediateGui::BeginHorizontal(float width) {
  ++depth_;
  rows_.Add({.width = width});
  in_row_ = true;
}

void ImmediateGui::EndHorizontal() {
  --depth_;
  in_row_ = false;
}

void ImmediateGui::Label(std::string_view text, const GuiStyle& style) {
  // A label outside a horizontal group gets a row to itself.
  if (!in_row_) rows_.Add({.width = area_ ? area_->width : 0});
  GuiStyle set = style;
  if (set.fontSize == 0) set.fontSize = kSkinFontSize;
  TextStyle text_style;
  text_style.font = set.font;
  const TextLayout layout = LayOutText(text, text_style);
  const float em = static_cast<float>(set.fontSize);
  rows_.back().elements.Add({.kind = Element::Kind::Label,
                             .text = std::string(text),
                             .style = set,
                             .width = layout.size.x * em,
                             .height = kLineHeightInEms * em + static_cast<float>(set.paddingBottom)});
}

void ImmediateGui::Space(float pixels) {
  // Outside a row a space has nothing to push apart and is dropped.
  if (in_row_) rows_.back().elements.Add({.kind = Element::Kind::Space, .width = pixels});
}

void ImmediateGui::FlexibleSpace() {
  if (in_row_) rows_.back().elements.Add({.kind = Element::Kind::Flexible});
}

void ImmediateGui::LayOutArea() {
  float top = area_->YMax();
  for (const Row& row : rows_) {
    float fixed = 0, height = 0;
    int flexible = 0;
    for (const Element& element : row.elements) {
      fixed += element.width;
      height = Max(height, element.height);
      if (element.kind == Element::Kind::Flexible) ++flexible;
    }
    // A row 300 wide with labels of 80 and 100 and two flexible spaces gives each 60; an overfull
    // row gives them 0.
    const float share = flexible ? Max(row.width - fixed, 0.0f) / static_cast<float>(flexible) : 0;
    float x = area_->x;
    for (const Element& element : row.elements) {
      const float width = element.kind == Element::Kind::Flexible ? share : element.width;
      if (element.kind == Element::Kind::Label) {
        // Rectangles start at their lower edge, and each label takes the height of the tallest
        // element in its row.
        const Rect rect(x, top - height, width, height);
        // Recorded with or without a painter, so the placement can be known when nothing is drawn.
        placed_.Add({element.text, element.style, rect});
        if (painter_) {
          TextStyle style;
          style.font = element.style.font;
          style.color = element.style.textColor;
          const TextLayout layout = LayOutText(element.text, style);
          const Ref<Mesh> mesh = MakeAsset<Mesh>();
          const float em = static_cast<float>(element.style.fontSize);
          // Text is laid from the row's top edge, so labels of different sizes line up there.
          GlyphAtlas::AddQuads(*mesh, layout, {x, top}, em);
          painter_->DrawMesh(*mesh, GlyphAtlas::GetTexture().Get());
        }
      }
      x += width;
    }
    top -= height;
  }
  rows_.clear();
}

}  // namespace kivo
