#pragma once

#include "engine/graphics/renderer.h"
#include "engine/text/text_layout.h"

namespace kivo {

/// A text in the world, and its own renderer. Its bounds follow a change of any field at once.
class TextMesh : public Renderer {
 public:
  /// In visual order.
  std::string Text;
  TextAnchor Anchor = TextAnchor::MiddleCenter;
  TextStyle Style;
  /// An em is FontSize x CharacterSize / 10 units; a font size of 0 is the font's base size.
  int FontSize = 0;
  float CharacterSize = 1;
  /// In units; lines wider than this wrap. 0 keeps each line whole.
  float WrapWidth = 0;

  float Em() const { return static_cast<float>(FontSize > 0 ? FontSize : Font::kBaseSize) * CharacterSize / 10; }
  Bounds LocalBounds() const override;

 protected:
  void Submit(DrawList& list) override;

 private:
  const TextLayout& Layout() const;

  mutable TextLayout layout_;
  mutable std::string laid_out_text_;
  mutable TextStyle laid_out_style_;
  mutable float laid_out_width_ = 0;
  Ref<Mesh> mesh_;
  /// What the mesh was made for; the generation is -1 once the layout has changed.
  mutable int mesh_generation_ = -1;
  int mesh_height_ = 0;
  Bounds mesh_bounds_;
};

/// In data, a font is its name.
void FromNode(const class Node& node, Font& font);
Node ToNode(const Font& font);

}  // namespace kivo
