#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/graphics/pixel_box.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"

namespace kivo {
struct DrawCall;
class Material;
class Texture;
}  // namespace kivo

namespace kivo::gl {

struct Program;

/// A software driver pays for every triangle and, dearly, for every change of program or of blending and depth, and for
/// every pixel that it clears.
struct DrawCounts {
  int64_t draws = 0;
  int64_t triangles = 0;
  int64_t programs = 0;
  int64_t states = 0;
  /// Pixels whose colour, and pixels whose depth and stencil, were cleared.
  int64_t colours_cleared = 0;
  int64_t depths_cleared = 0;
};

/// Turns a run of draw calls into GL calls, sending only the state that differs from the call before.
class Painter {
 public:
  enum class Depth { Tested, Ignored };

  /// What was drawn since the start.
  static inline DrawCounts counts;

  Painter(const Matrix4& world_to_clip, Depth depth) : world_to_clip_(world_to_clip), depth_(depth) {}

  void Draw(const DrawCall& call);
  /// From now on draws only the triangles that may paint within this box of a target of this size, as far as the
  /// stretches of a large submesh tell: those beside it would paint nothing there, yet the driver would still work
  /// each one out. The box must hold every pixel drawn into, as a scissor does.
  void Within(const PixelBox& box, int width, int height);
  /// From now on draws into the depth alone, or again as each call's material says.
  void DepthOnly(bool only) { depth_only_ = only; }
  /// All that drawing the call would send, as one number: calls with equal prints draw the same pixels. Zero for one
  /// that draws nothing. Its mesh must be uploaded.
  uint64_t Print(const DrawCall& call) const;
  /// The same without the view: equal for a call that stands still while the camera moves. Zero as above.
  uint64_t PrintInWorld(const DrawCall& call) const { return WithDepth(PrintInPlane(call), call); }
  /// The same without its depth along the view either: equal for a call that only moves nearer or farther. Without
  /// its mesh, it holds all else, for a call that describes its mesh's parts by itself.
  enum class WithMesh : bool { No, Yes };
  /// Without its picture's pixels, it holds which texture it shows but not what that holds.
  enum class WithPicture : bool { No, Yes };
  uint64_t PrintInPlane(const DrawCall& call, WithMesh mesh = WithMesh::Yes,
                        WithPicture picture = WithPicture::Yes) const;
  /// The texture that a call shows as its picture where each of its texels lands only where its mesh's first texture
  /// coordinates, scaled and then shifted by `scale_offset`, put it (and with them, nowhere else): a change of some of
  /// its pixels shows only there. None where the picture is drawn otherwise.
  static const Texture* PictureOf(const DrawCall& call, Vector4& scale_offset);
  /// The print in the plane of a call whose print in the plane without its mesh is this.
  static uint64_t AddMesh(uint64_t apart_from_mesh, const DrawCall& call);
  /// Whether it sends the triangles of its mesh with the nearest first (`Mesh::Range::FirstFromFront`).
  bool DrawsFromFront(const DrawCall& call) const;
  /// Whether a triangle whose vertices have no opacity leaves the picture as it was, when drawn with this material.
  static bool LeavesClearUnpainted(const Material& look);
  /// Whether each pixel of the call is no more opaque than its main texture where it is sampled, and left as it was
  /// where that holds no opacity; then also its texture's scale and offset.
  static bool OpaqueOnlyWithTexture(const DrawCall& call, Vector4& scale_and_offset);
  /// The print in the world of a call whose print in the plane is this.
  static uint64_t WithDepth(uint64_t in_plane, const DrawCall& call);
  /// The print of a call whose print in the world is this, as this painter draws it.
  uint64_t PrintInView(uint64_t in_world) const;
  /// How the call is drawn: into the depth, tested against it, and whether it touches the stencil or only the depth.
  struct Use {
    bool writes_depth = false;
    bool tests_depth = false;
    bool stencil_or_no_colour = false;
  };
  Use UseOf(const DrawCall& call) const;

  /// Clears depth and stencil of the bound target, and its colour when one is given: only within these boxes when they
  /// are given, and nowhere when they are none.
  static void Clear(std::optional<Color> color, const std::vector<PixelBox>* colour_within = nullptr);
  /// Clears depth and stencil of the bound target within the boxes alone, which drawing over the whole target leaves
  /// unclipped.
  static void ClearDepth(const std::vector<PixelBox>& within);

 private:
  struct State {
    bool blends = false;
    bool adds = false;
    bool colors = false;
    bool tests_depth = false;
    bool writes_depth = false;
    bool reads_stencil = false;
    bool writes_stencil = false;
    int stencil_value = 0;
    int stencil_mask = 0;

    bool operator==(const State&) const = default;
  };

  State StateFor(const DrawCall& call, bool translucent) const;
  void Apply(const State& state);
  void SendValues(const DrawCall& call);

  /// Sends the triangles of the range from `first` on that reach into the box, in their order.
  void DrawStretches(const DrawCall& call, int first, int stretches);

  Matrix4 world_to_clip_;
  Depth depth_;
  std::optional<PixelBox> within_;
  bool depth_only_ = false;
  int target_width_ = 0;
  int target_height_ = 0;
  Program* program_ = nullptr;
  std::optional<State> state_;
};

}  // namespace kivo::gl
