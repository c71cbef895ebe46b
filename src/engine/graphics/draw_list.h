#pragma once

#include <vector>

#include "engine/graphics/pixel_box.h"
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

/// One call as it is drawn: all that it sends, as one number, and the pixels that it may paint.
struct DrawnPiece {
  uint64_t Print = 0;
  PixelBox Box;
};

/// Collects what one camera sees and draws it in order: masks, opaque things, then transparent ones back to front.
/// Sorting layers and orders go before distance.
class DrawList {
 public:
  /// Empties it for a view with this transformation from the world to clip space.
  void Begin(const Matrix4& world_to_clip);

  /// A call without a mesh, a material or such a submesh is left out.
  void Add(const DrawCall& call);

  /// Puts the calls in the order of drawing; `Describe` and `Draw` do so if it was not done.
  void Sort();
  /// Adds a piece for each call that draws anything, in the order of drawing, onto a target of this size.
  void Describe(int width, int height, std::vector<DrawnPiece>& into);
  /// Draws into the bound target; with a box, only the calls that `Describe` found to paint in it.
  void Draw(const PixelBox* within = nullptr);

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
  bool sorted_ = false;
  /// For each call, what `Describe` found it to paint.
  std::vector<PixelBox> boxes_;
};

}  // namespace kivo
