#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix.h"

namespace kivo {

class Material;
class Mesh;
class PropertyBlock;
class Texture;

/// One submesh to be drawn with one material. What it points to must last until it is drawn.
struct DrawCall {
  Mesh* Geometry = nullptr;
  const Material* Look = nullptr;
  int Submesh = 0;
  Matrix4 ToWorld;
  /// Values that go before the material's.
  const PropertyBlock* Block = nullptr;
  /// Takes the place of "_MainTex", so that sprites and glyphs can share a material.
  Texture* Picture = nullptr;
  /// Multiplies "_Color" and "_TintColor".
  Color Tint = Color::White();
  int SortingLayer = 0;
  int SortingOrder = 0;
};

/// Collects what one camera sees and draws it in order: masks, opaque things, then transparent ones back to front.
/// Sorting layers and orders go before distance.
class DrawList {
 public:
  /// Empties it for a view with this transformation from the world to clip space.
  void Begin(const Matrix4& world_to_clip);

  /// A call without a mesh, a material or such a submesh is left out.
  void Add(const DrawCall& call);

  /// Draws into the bound target.
  void Draw();

 private:
  struct Key {
    int stage;
    int layer;
    int order;
    int queue;
    float distance;
    int index;
  };

  Matrix4 world_to_clip_;
  std::vector<DrawCall> calls_;
  std::vector<Key> keys_;
};

}  // namespace kivo
