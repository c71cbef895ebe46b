#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/asset.h"

namespace kivo {

class Mesh;
class Texture;

/// A region of a texture, with a size and an origin in the world.
/// In data: a picture's path, or `{texture: path, pivot: [0.5, 0], pixels_per_unit: 50}`.
class Sprite : public Asset {
 public:
  static constexpr float kPixelsPerUnit = 100;

  Sprite() = default;
  /// The region is in pixels from the bottom left; the pivot runs from (0, 0) to (1, 1) over the region.
  Sprite(Ref<Texture> texture, Rect region, Vector2 pivot = {0.5f, 0.5f}, float pixels_per_unit = kPixelsPerUnit);
  /// The whole texture, around its middle.
  static Ref<Sprite> Create(Ref<Texture> texture, float pixels_per_unit = kPixelsPerUnit);

  const Ref<Texture>& GetTexture() const { return texture_; }
  const Rect& Region() const { return region_; }
  float PixelsPerUnit() const { return pixels_per_unit_; }
  /// The region in texture coordinates.
  Rect UvRect() const;
  const Bounds& GetBounds() const;
  const Ref<Mesh>& GetMesh() const { return mesh_; }

 private:
  void OnValidate() override;

  Ref<Texture> texture_;
  /// Without a size, the whole texture.
  Rect region_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixels_per_unit_ = kPixelsPerUnit;
  Ref<Mesh> mesh_;
};

}  // namespace kivo
