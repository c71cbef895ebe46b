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

/// What a call drawn in order covers, as `DrawList::Describe` found it: for drawing the still part once.
struct CallShape {
  /// Its print without the view and without its depth along the view, or zero when it draws nothing.
  uint64_t InPlane = 0;
  /// Its place in the order of drawing.
  int Order = 0;
  /// Pixels of the target that its mesh may cover, not cut to the target; the whole line when the shader moves it.
  float Left = 0, Bottom = 0, Right = 0, Top = 0;
  /// Its depth in clip space, nearest and farthest.
  float Near = 0, Far = 0;
  bool Opaque = false;
  bool TestsDepth = false;
  /// Its pixels do not follow from its mesh alone: it uses the stencil, draws no colour, or its shader moves it.
  bool Special = false;
};

/// Collects what one camera sees and draws it in order: masks, opaque things, then transparent ones back to front.
/// Sorting layers and orders go before distance.
class DrawList {
 public:
  /// Empties it for a view with this transformation from the world to clip space.
  void Begin(const Matrix4& world_to_clip);

  /// A call without a mesh, a material or such a submesh is left out.
  void Add(const DrawCall& call);
  /// Whether the calls added from now on come from what moves with the camera, and so never stands still in its view.
  void SetFollowingCamera(bool following) { following_ = following; }

  /// Puts the calls in the order of drawing; `Describe` and `Draw` do so if it was not done.
  void Sort();
  /// Adds a piece for each call that draws anything, in the order of drawing, onto a target of this size.
  void Describe(int width, int height, std::vector<DrawnPiece>& into);
  /// Draws into the bound target; with a box, only the calls that `Describe` found to paint in it. Calls marked in
  /// `left_out` (by their index in `Shapes`) are not drawn.
  void Draw(const PixelBox* within = nullptr, const std::vector<bool>* left_out = nullptr);

  /// Whether a call may paint within the box, as far as `Describe` found; true where it was not described.
  bool DrawsWithin(const PixelBox& box) const;
  /// Each call that `Describe` found to draw anything, in the order of drawing.
  const std::vector<CallShape>& Shapes() const { return shapes_; }
  /// Draws these calls of `Shapes` through another transformation from the world to clip space, into a target of this
  /// size in which only the box is drawn into.
  void DrawSome(const Matrix4& world_to_clip, const std::vector<int>& shapes, const PixelBox& within, int width,
                int height);
  const Matrix4& WorldToClip() const { return world_to_clip_; }
  /// Where the triangles of a call of `Shapes` lie that reach as near as `depth` in clip space or nearer, in the pixels
  /// of `Shapes` and not cut to the target; left of its right edge where none does.
  CallShape NearerPart(int shape, float depth) const;
  /// Whether triangles of a call of `Shapes` that reach as near as `depth` in clip space or nearer may paint within the
  /// box, in the pixels of `Shapes`: as far as the stretches of a large submesh tell, or each triangle of a small one.
  bool NearerWithin(int shape, float depth, float left, float bottom, float right, float top) const;
  /// The pixels that a call of `Shapes` may paint, as `Describe` found them.
  const PixelBox& BoxOfShape(int shape) const { return boxes_[shape_calls_[shape]]; }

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
  /// The size of the target that `Describe` was given.
  int width_ = 0;
  int height_ = 0;
  std::vector<CallShape> shapes_;
  bool following_ = false;
  /// For each call, whether it moves with the camera.
  std::vector<bool> following_calls_;
  /// For each shape, its call.
  std::vector<int> shape_calls_;
};

}  // namespace kivo
