#pragma once

#include "engine/base/ref.h"
#include "engine/text/text_layout.h"

namespace kivo {

class Mesh;
class Texture;

/// The pictures of the glyphs in use, white on nothing, in one texture. When it is full it starts afresh.
class GlyphAtlas {
 public:
  static const Ref<Texture>& GetTexture();
  /// Meshes that were made in an earlier generation, or for another height of the texture, must be made again.
  static int Generation();
  static int Height();
  /// Tells that a mesh made here is drawn in this frame: should the texture grow before the frame is drawn, the mesh is
  /// changed to match it.
  static void Shown(const Ref<Mesh>& mesh);
  /// Adds a quad for each glyph, with the block's top left corner at `origin` and `em` units to the em.
  static void AddQuads(Mesh& mesh, const TextLayout& layout, Vector2 origin, float em);
};

}  // namespace kivo
