#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/ref.h"
#include "engine/graphics/pixel_box.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/matrix.h"

namespace kivo {

namespace gl {
class Painter;
}

class Material;
class Mesh;
class PropertyBlock;
class Texture;

/// A run of a call's triangles that is described apart from the rest of them, as a sparkle of a particle system is.
struct DrawnPart {
  /// All that its triangles hold, as one number: parts with equal prints draw the same pixels.
  uint64_t Print = 0;
  /// Around its vertices, in the space of the call's mesh.
  Bounds Around;
};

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
  /// When set, all of its triangles in parts, in their order: a change is then described by the parts that changed
  /// rather than by the whole mesh, where the call writes no depth.
  const std::vector<DrawnPart>* Parts = nullptr;
  /// When set, the parts of its mesh beyond which it leaves every pixel as it was (where its texture holds no opacity),
  /// in the mesh's space, at most `kMostPaintedParts`: it is drawn within the pixels of those parts alone.
  const std::vector<Bounds>* Paints = nullptr;
  static constexpr size_t kMostPaintedParts = 8;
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
  /// Whether `Describe` draws a call that has drifted by less than `kHeldDrift` pixels in the plane since it was last
  /// described where it was then, so that a slow drift (a cloud, the sun's turning rays) changes the picture only every
  /// few steps, and never by more than that. Off, every call is drawn where it is, as a screenshot wants it.
  void HoldSlowDrifts(bool hold) { hold_drifts_ = hold; }
  /// Pixels that a held call may lag behind where it is.
  static constexpr float kHeldDrift = 0.25f;

  /// Puts the calls in the order of drawing; `Describe` and `Draw` do so if it was not done.
  void Sort();
  /// Adds a piece for each call that draws anything, in the order of drawing, onto a target of this size. Calls that,
  /// with all that their pieces follow from, are those of the last description in the same view keep its pieces: all
  /// of them at once, or, where some changed, each that stands in its place in the order of drawing as it stood.
  void Describe(int width, int height, std::vector<DrawnPiece>& into);
  /// How many calls all lists have described anew so far, without those that kept their pieces.
  static int64_t CallsDescribed() { return calls_described_; }
  /// How many sorts of all lists so far ordered their keys anew.
  static int64_t SortedAnew() { return sorted_anew_; }
  /// Draws into the bound target; with a box, only the calls that `Describe` found to paint in it. Calls marked in
  /// `left_out` (by their index in `Shapes`) are not drawn; those marked in `depth_first` are drawn before all others,
  /// into the depth alone.
  void Draw(const PixelBox* within = nullptr, const std::vector<bool>* left_out = nullptr,
            const std::vector<bool>* depth_first = nullptr);

  /// Draws the calls that may paint within any of the boxes into the bound target, each once, within the box around
  /// where it meets them: in the boxes, each pixel is what drawing each box by itself would make it; beside them, what
  /// the calls leave is not to be shown. Calls marked as for `Draw`. Only after `Describe`.
  void DrawOver(std::span<const PixelBox> boxes, const std::vector<bool>& left_out,
                const std::vector<bool>& depth_first);
  /// Whether `Describe` found what each call added since `Begin` paints.
  bool Described() const { return boxes_.size() == calls_.size(); }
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
  /// The box around all that its calls may paint, once `Describe` found it for the calls added since `Begin`.
  std::optional<PixelBox> PaintedBox() const;
  /// A few boxes that hold all that its calls may paint, as `Describe` found it: clearing only these costs a software
  /// driver less than clearing the box around them all, where they lie apart. Empty where it was not described.
  const std::vector<PixelBox>& PaintedBoxes() const { return painted_boxes_; }
  /// Where the colour that the target is cleared to may still show once its calls are drawn, as `Describe` found it:
  /// all of the target but the pixels that its first call paints at every sample, where that is an opaque backdrop
  /// drawn without depth whose mesh is a rectangle in the target. None where it was not described.
  const std::vector<PixelBox>* Uncovered() const { return described_now_ ? &uncovered_ : nullptr; }

 private:
  /// Keys are compared bit for bit, which the lack of padding makes the same as field by field.
  struct Key {
    int stage;
    int layer;
    int order;
    int queue;
    float distance;
    int index;
  };
  static_assert(sizeof(Key) == 6 * sizeof(int));

  /// Where a call was last described: who drew it, and with which pose.
  struct Held {
    uint64_t who;
    int order;
    Matrix4 to_world;
  };
  /// Draws the call where it was last described if it drifted less than `kHeldDrift` since, in the plane only. Notes a
  /// call whose pose changed since.
  void HoldDrift(DrawCall& call, uint64_t who);
  /// Whether a call that was drawn with the pose `was` is drawn so again, as it has drifted less than `kHeldDrift`
  /// since, in the plane only.
  bool HeldAt(const Matrix4& was, const DrawCall& call) const;

  /// Who drew the calls that moved or turned since they were first described, in order: each is described by the shapes
  /// apart that its mesh is made of, where it has a few, so that a change of its pose is drawn again only around them
  /// (a sun's rays, rather than the whole box around them and the sun). Forgotten all at once beyond `kMostMoving`.
  struct Moving {
    uint64_t who;
    /// Whether it was last described by its shapes apart: it stays so until their boxes hold more than its own, and
    /// becomes so once they hold less than half of it, so that it is not described by turns one way and the other,
    /// which draws both again.
    bool apart = false;
  };
  std::vector<Moving> moving_;
  static constexpr size_t kMostMoving = 64;
  /// The shapes apart of a mesh's submesh, for the stamp that it had: runs of its triangles whose vertices come after
  /// all that the run before used, each with the box around them. Kept for the last `kKeptApart`.
  struct Apart {
    uint64_t stamp = 0;
    int submesh = 0;
    std::vector<DrawnPart> parts;
  };
  std::vector<Apart> apart_;
  size_t oldest_apart_ = 0;
  static constexpr size_t kKeptApart = 32;
  /// Shapes apart in a submesh, from 2 to this many; one with more is described whole.
  static constexpr size_t kMostApart = 16;
  /// The shapes apart of a call's submesh, or none where it has fewer than two or more than `kMostApart`.
  const std::vector<DrawnPart>* ShapesApart(const DrawCall& call);

  /// Where two frames differ is kept in the cells of a grid of this many by this many over it, each cut to the cell.
  static constexpr int kFrameGrid = 4;
  static constexpr int kFrameCells = kFrameGrid * kFrameGrid;

  /// What a call was last described as, for when only its mesh turns to another frame: the print of the piece that
  /// stands for all that its frames share, and the pieces over where its last turn changed it.
  struct Framed {
    uint64_t who;
    int order;
    /// Its print in the view without its mesh, which stays while it turns.
    uint64_t apart_from_mesh;
    Ref<Mesh> mesh;
    uint64_t stamp;
    uint64_t kept;
    uint64_t changed;
    /// Its boxes of change, in `change_boxes_`.
    int first_change = 0;
    int changes = 0;
  };
  /// Adds the pieces of a call, described whole as `print` with `box`: where only its mesh turned to another frame
  /// since the last description, as the piece that stays, with a piece over what differs between the frames.
  void DescribeFrame(const DrawCall& call, uint64_t apart_from_mesh, uint64_t print, const PixelBox& box,
                     const gl::Painter& painter, std::vector<DrawnPiece>& into);
  /// Where the triangles that two frames send differ, in the space of their meshes: the boxes of the differing
  /// triangles within each cell of a grid over all of them, for the cells that any reaches. Frames that share no
  /// triangle at the start or at the end differ in all of theirs, yet not where neither has any.
  struct FrameChange {
    uint64_t from;
    uint64_t to;
    int submesh;
    bool from_front;
    /// Whether what the frames send was found; if not, they may differ anywhere.
    bool known = false;
    bool differs = false;
    std::array<Bounds, kFrameCells> where;
    int cells = 0;
  };
  const FrameChange& ChangeOfFrame(Mesh& from, Mesh& to, int submesh, bool from_front);
  /// Adds the boxes of a change's cells for a call onto the target, cut so that they do not overlap, to
  /// `change_boxes_now_` from `first_box` on. False, leaving some added, where the numbers are not finite or there
  /// would be too many.
  bool CutChange(const FrameChange& change, const DrawCall& call, size_t first_box);

  /// What a call that shows a picture which changes in part (a film) was last described as: the print of the piece
  /// that stands for all of it, and the piece over where its last change shows.
  struct Pictured {
    uint64_t who;
    int order;
    /// Its print in the view without its picture's pixels.
    uint64_t apart_from_pixels;
    uint64_t stamp;
    uint64_t kept;
    uint64_t changed;
    PixelBox change;
  };
  /// Adds the pieces of a call that shows such a picture, described whole as `print` with `box`: where only its
  /// picture's pixels changed since the last description, and the picture knows where, as the piece that stays, with a
  /// piece over where those pixels show.
  void DescribePicture(const DrawCall& call, const Texture& picture, const Vector4& scale_offset, uint64_t print,
                       const PixelBox& box, const gl::Painter& painter, std::vector<DrawnPiece>& into);

  Matrix4 world_to_clip_;
  std::vector<DrawCall> calls_;
  std::vector<Key> keys_;
  bool sorted_ = false;
  /// The keys of the last sort as they came, and as it ordered them: the same keys again take the same order, as
  /// each key's index makes the order whole.
  std::vector<Key> unsorted_keys_;
  std::vector<Key> sorted_keys_;
  /// For each call, what `Describe` found it to paint.
  std::vector<PixelBox> boxes_;
  /// The boxes of the parts that calls paint alone (`DrawCall::Paints`), and for each call, the first of its own and
  /// how many.
  std::vector<PixelBox> painted_;
  std::vector<std::pair<int, int>> painted_of_;
  std::span<const PixelBox> PaintedParts(int call) const;
  /// The size of the target that `Describe` was given.
  int width_ = 0;
  int height_ = 0;
  std::vector<CallShape> shapes_;
  bool following_ = false;
  bool hold_drifts_ = false;
  /// The poses of the last description, by who drew them and then in order; those taken by this one are marked.
  std::vector<Held> held_;
  std::vector<bool> held_taken_;
  std::vector<Held> described_;
  /// The same for the calls whose mesh may turn, by who drew them without their mesh.
  std::vector<Framed> framed_;
  std::vector<bool> framed_taken_;
  std::vector<Framed> framed_now_;
  /// The boxes of change of `framed_` and of `framed_now_`, which do not overlap.
  std::vector<PixelBox> change_boxes_;
  std::vector<PixelBox> change_boxes_now_;
  /// The changes between the frames last seen, the latest last.
  std::vector<FrameChange> frame_changes_;
  /// The same for the calls that show a picture which changes in part.
  std::vector<Pictured> pictured_;
  std::vector<bool> pictured_taken_;
  std::vector<Pictured> pictured_now_;
  /// For each call, whether it moves with the camera.
  std::vector<bool> following_calls_;
  /// For each shape, its call.
  std::vector<int> shape_calls_;
  std::vector<PixelBox> painted_boxes_;
  std::vector<PixelBox> uncovered_;
  /// Whether `Describe` ran since `Begin`.
  bool described_now_ = false;

  /// What a call's description found: its pieces among the list's, its shape where it has one, and its entries among
  /// `framed_` and `pictured_` by their order, or -1.
  struct Found {
    int first_piece = 0;
    int pieces = 0;
    bool shaped = false;
    bool finite = false;
    CallShape shape;
    int framed = -1;
    int pictured = -1;
    /// Whether it was among `moving_` when described, and described by its shapes apart.
    bool moving = false;
    bool apart = false;
  };
  /// A call as it was added, with what its pieces follow from beyond it, the pose that it was drawn with, and what its
  /// description found.
  struct Standing : Found {
    DrawCall call;
    uint64_t mesh = 0;
    uint64_t look = 0;
    uint64_t block = 0;
    uint64_t picture = 0;
    uint64_t paints = 0;
    Matrix4 drawn;
  };
  /// Notes what the calls added since `Begin` follow from, and whether that is what the last description followed
  /// from, in the same view and with the same values for all.
  bool StandsAsDescribed(int width, int height);
  /// Whether a call, with what its pieces follow from, is one of the last description, as far as it can tell before
  /// the call is held where it was drawn.
  bool SameAsDescribed(const Standing& now, const Standing& was) const;
  /// The call of the last description that the call at this place in the order of drawing stands for, where its pieces
  /// would come out as they did: after it was held where it was drawn, the same in all that they follow from, including
  /// the entries of `framed_`, `pictured_` and `moving_` that describing it anew would take. None where it must be
  /// described anew.
  const Standing* KeptAt(size_t place, const DrawCall& call, uint64_t who, const Standing& now) const;
  /// Whether the view, the target and the global values are those of the last description, so that a call that stands
  /// as it was may keep its pieces.
  bool same_view_ = false;
  /// The parts that the last description found its calls to paint alone, by those calls.
  std::vector<PixelBox> kept_painted_;
  std::vector<std::pair<int, int>> kept_painted_of_;
  /// What the last description followed from, and what it found.
  std::vector<Standing> standing_;
  std::vector<Standing> now_standing_;
  std::vector<Key> standing_keys_;
  std::vector<bool> standing_following_;
  std::vector<PixelBox> standing_boxes_;
  std::vector<PixelBox> standing_painted_;
  std::vector<DrawnPiece> standing_pieces_;
  Matrix4 standing_world_to_clip_;
  uint64_t standing_globals_ = 0;
  int standing_width_ = 0;
  int standing_height_ = 0;
  bool stands_ = false;
  static inline int64_t calls_described_ = 0;
  static inline int64_t sorted_anew_ = 0;
};

}  // namespace kivo
