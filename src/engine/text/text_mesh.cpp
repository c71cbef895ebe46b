/*
 * Draws a text as one mesh of glyph quads, keeping layout and mesh until something they were made
 * from changes. Submit goes through LocalBounds to Layout, so layout_ is up to date before its
 * glyphs are read; a new layout resets the mesh generation, which makes Submit build the quads
 * again.
 */
#include "engine/text/text_mesh.h"

#include "engine/data/register.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/text/glyph_atlas.h"

namespace kivo {

REGISTER_STRUCT(TextStyle, font, fontStyle, alignment, lineSpacing, tabSize, richText, color);
REGISTER_COMPONENT(TextMesh, Renderer, Text, Anchor, Style, FontSize, CharacterSize, WrapWidth);

void FromNode(const Node& node, Font& font) try { font = Font(node.Text()); } catch (const Exception& unknown) {
  node.Fail(unknown.what());
}

Node ToNode(const Font& font) { return Node::FromText(std::string(font.Name())); }

const TextLayout& TextMesh::Layout() const {
  // In ems, so a change of size alone sets the text again only when it wraps; unwrapped, the width
  // stays infinite and compares equal.
  const float width = WrapWidth > 0 ? WrapWidth / Em() : std::numeric_limits<float>::infinity();
  if (Text != laid_out_text_ || Style != laid_out_style_ || width != laid_out_width_) {
    layout_ = LayOutText(Text, Style, width);
    laid_out_text_ = Text;
    laid_out_style_ = Style;
    laid_out_width_ = width;
    mesh_generation_ = -1;
  }
  return layout_;
}

Bounds TextMesh::LocalBounds() const {
  const Vector2 size = Layout().size * Em();
  return {Multiply(Vector2(0.5f, 0.5f) - AnchorFraction(Anchor), size), size};
}

void TextMesh::Submit(DrawList& list) {
  const Bounds bounds = LocalBounds();
  if (layout_.glyphs.empty()) return;
  if (!mesh_) mesh_ = MakeAsset<Mesh>();
  if (mesh_generation_ != GlyphAtlas::Generation() || mesh_height_ != GlyphAtlas::Height() || bounds != mesh_bounds_) {
    // Noted before the quads are added: should adding them start a new generation, the next Submit
    // builds the mesh again.
    mesh_generation_ = GlyphAtlas::Generation();
    mesh_bounds_ = bounds;
    mesh_->Clear();
    GlyphAtlas::AddQuads(*mesh_, layout_, {bounds.Min().x, bounds.Max().y}, Em());
    mesh_height_ = GlyphAtlas::Height();
  }
  GlyphAtlas::Shown(mesh_);
  DrawCall call = MakeCall(*mesh_);
  call.Picture = GlyphAtlas::GetTexture().Get();
  list.Add(call);
}

}  // namespace kivo
