#include "engine/graphics/draw_list.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/graphics/box_joining.h"
#include "engine/graphics/gl/painter.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"

namespace kivo {
namespace {

enum Stage { kMasks, kOpaque, kTransparent, kOverlays };

Stage StageOf(int queue) {
  if (queue <= RenderQueue::kMask) return kMasks;
  if (queue <= RenderQueue::kLastOpaque) return kOpaque;
  return queue < RenderQueue::kOverlay ? kTransparent : kOverlays;
}

/// Pixels beside a shape's box that its edges' samples may still touch.
constexpr int kEdgePixels = 2;
constexpr uint32_t kMovedByShader = Shader::kMovesVertices;

/// Where points in clip space lie on a target, gathered one by one.
class Reach {
 public:
  void Add(const Vector3& clip) {
    low_ = {std::min(low_.x, clip.x), std::min(low_.y, clip.y), std::min(low_.z, clip.z)};
    high_ = {std::max(high_.x, clip.x), std::max(high_.y, clip.y), std::max(high_.z, clip.z)};
  }
  /// In pixels of a target of this size not cut to it, with the depth in clip space. False when the numbers are not
  /// finite.
  bool Into(int width, int height, CallShape& shape) const {
    for (const float value : {low_.x, low_.y, low_.z, high_.x, high_.y, high_.z}) {
      if (!std::isfinite(value)) return false;
    }
    shape.Left = (low_.x + 1) / 2 * static_cast<float>(width);
    shape.Right = (high_.x + 1) / 2 * static_cast<float>(width);
    shape.Bottom = (low_.y + 1) / 2 * static_cast<float>(height);
    shape.Top = (high_.y + 1) / 2 * static_cast<float>(height);
    shape.Near = low_.z;
    shape.Far = high_.z;
    return true;
  }

 private:
  Vector3 low_{INFINITY, INFINITY, INFINITY};
  Vector3 high_{-INFINITY, -INFINITY, -INFINITY};
};

/// Where a box in the space of a mesh lies on a target of this size, in pixels not cut to the target, with its depth in
/// clip space. False when the numbers are not finite.
bool ShapeOf(const Bounds& bounds, const Matrix4& to_clip, int width, int height, CallShape& shape) {
  Reach reach;
  const Vector3 extents = bounds.Extents();
  for (int corner = 0; corner < 8; ++corner) {
    reach.Add(to_clip.MultiplyPoint(bounds.center + Vector3(corner & 1 ? extents.x : -extents.x,
                                                            corner & 2 ? extents.y : -extents.y,
                                                            corner & 4 ? extents.z : -extents.z)));
  }
  return reach.Into(width, height, shape);
}

/// The same for a call's mesh: where it is turned within the plane, by the corners of its outline at the near and the
/// far end of its depth, which hold every vertex as tightly as it turns (a windmill's blades cover up to half of the
/// box of their turned bounds).
bool ShapeOf(const DrawCall& call, const Matrix4& world_to_clip, int width, int height, CallShape& shape) {
  const Matrix4 to_clip = world_to_clip * call.ToWorld;
  const Bounds& bounds = call.Geometry->UploadedBounds();
  if (to_clip(0, 1) == 0 && to_clip(1, 0) == 0) return ShapeOf(bounds, to_clip, width, height, shape);
  const std::vector<Vector2>& outline = call.Geometry->Outline();
  if (outline.empty()) return ShapeOf(bounds, to_clip, width, height, shape);
  Reach reach;
  for (const float z : {bounds.Min().z, bounds.Max().z}) {
    for (const Vector2& corner : outline) reach.Add(to_clip.MultiplyPoint(Vector3(corner.x, corner.y, z)));
  }
  return reach.Into(width, height, shape);
}

/// The pixels of a target around a shape that lies there.
PixelBox BoxOf(const CallShape& shape, int width, int height) {
  // Far outside, the number is only kept from overflowing, and a mesh wholly beside the target gives an empty box: it
  // paints none of its pixels.
  constexpr float kBeyond = kEdgePixels + 1;
  const auto pixel = [](float at, int size) { return std::clamp(at, -kBeyond, static_cast<float>(size) + kBeyond); };
  const PixelBox box{static_cast<int>(std::floor(pixel(shape.Left, width))) - kEdgePixels,
                     static_cast<int>(std::floor(pixel(shape.Bottom, height))) - kEdgePixels,
                     static_cast<int>(std::ceil(pixel(shape.Right, width))) + kEdgePixels,
                     static_cast<int>(std::ceil(pixel(shape.Top, height))) + kEdgePixels};
  return {std::max(box.left, 0), std::max(box.bottom, 0), std::min(box.right, width), std::min(box.top, height)};
}

/// The pixels of a target that a call may paint: around its mesh, or the parts of it that it paints, unless the shader
/// moves the vertices. Adds the boxes of those parts to `parts`, apart from each other.
PixelBox BoxOf(const DrawCall& call, const CallShape& shape, bool finite, const Matrix4& world_to_clip, int width,
               int height, std::vector<PixelBox>& parts) {
  const PixelBox whole = PixelBox::Whole(width, height);
  if ((call.Look->Features() & kMovedByShader) || !finite) return whole;
  const PixelBox box = BoxOf(shape, width, height);
  if (!call.Paints) return box;
  const size_t first = parts.size();
  for (const Bounds& part : *call.Paints) {
    CallShape painted;
    if (!ShapeOf(part, world_to_clip * call.ToWorld, width, height, painted)) {
      parts.resize(first);
      return box;
    }
    PixelBox within = BoxOf(painted, width, height);
    within = {std::max(box.left, within.left), std::max(box.bottom, within.bottom), std::min(box.right, within.right),
              std::min(box.top, within.top)};
    if (within.IsEmpty()) continue;
    // Each pixel is drawn once: parts that meet become one.
    for (size_t at = first; at < parts.size();) {
      if (!parts[at].Overlaps(within)) {
        ++at;
        continue;
      }
      within = within.With(parts[at]);
      parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(at));
      at = first;
    }
    parts.push_back(within);
  }
  PixelBox around;
  for (size_t at = first; at < parts.size(); ++at) around = around.With(parts[at]);
  return around;
}

/// Draws a call that paints only parts of its mesh within the pixels of those parts, each by a scissor inside the one
/// of `within`, which the bound target has.
void DrawWithin(gl::Painter& painter, const DrawCall& call, std::span<const PixelBox> parts, const PixelBox* within) {
  if (!call.Paints) return painter.Draw(call);
  bool clipped = false;
  for (const PixelBox& part : parts) {
    const PixelBox clip = within ? PixelBox{std::max(part.left, within->left), std::max(part.bottom, within->bottom),
                                            std::min(part.right, within->right), std::min(part.top, within->top)}
                                 : part;
    if (clip.IsEmpty()) continue;
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.left, clip.bottom, clip.Width(), clip.Height());
    painter.Draw(call);
    clipped = true;
  }
  if (!clipped) return;
  if (within) {
    glScissor(within->left, within->bottom, within->Width(), within->Height());
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

/// The pixels of a target of this size that a call paints at every sample, if it is drawn as a backdrop (opaque and
/// without depth) and its submesh is two triangles that make a rectangle in the target; an empty box otherwise.
PixelBox CoveredBy(const DrawCall& call, const Matrix4& world_to_clip, int width, int height) {
  const List<Vector3>& vertices = call.Geometry->Vertices();
  const List<int>& indices = call.Geometry->Triangles(call.Submesh);
  const Matrix4 to_clip = world_to_clip * call.ToWorld;
  const bool affine = to_clip(3, 0) == 0 && to_clip(3, 1) == 0 && to_clip(3, 2) == 0 && to_clip(3, 3) == 1;
  if (indices.size() != 6 || !affine) return {};
  Vector2 corners[6];
  float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
  for (size_t at = 0; at < indices.size(); ++at) {
    if (indices[at] < 0 || indices[at] >= vertices.Count()) return {};
    const Vector3 clip = to_clip.MultiplyPoint(vertices[indices[at]]);
    // Beyond the near or the far plane, a triangle is cut.
    if (!(clip.z > -1 && clip.z < 1)) return {};
    corners[at] = {(clip.x + 1) / 2 * static_cast<float>(width), (clip.y + 1) / 2 * static_cast<float>(height)};
    left = std::min(left, corners[at].x);
    right = std::max(right, corners[at].x);
    bottom = std::min(bottom, corners[at].y);
    top = std::max(top, corners[at].y);
  }
  if (!(left < right && bottom < top) || !std::isfinite(right - left) || !std::isfinite(top - bottom)) return {};
  // Each vertex a corner of the rectangle, numbered 0 to 3: bit 0 right, bit 1 top.
  int corner_of[6];
  for (int at = 0; at < 6; ++at) {
    const bool at_right = corners[at].x == right, at_top = corners[at].y == top;
    if (!at_right && corners[at].x != left) return {};
    if (!at_top && corners[at].y != bottom) return {};
    corner_of[at] = (at_right ? 1 : 0) | (at_top ? 2 : 0);
  }
  // Each triangle has three corners, and the two share a diagonal: together they fill the rectangle.
  const auto set = [&](int first) {
    const int bits = (1 << corner_of[first]) | (1 << corner_of[first + 1]) | (1 << corner_of[first + 2]);
    return std::popcount(static_cast<unsigned>(bits)) == 3 ? bits : 0;
  };
  const int a = set(0), b = set(3);
  const int shared = a & b;
  if (a == 0 || b == 0 || (a | b) != 0b1111 || (shared != 0b1001 && shared != 0b0110)) return {};
  // Every sample of a pixel that lies whole within it, and a pixel more for the driver's rounding of the corners.
  const auto inward = [](float edge) { return static_cast<int>(std::ceil(std::clamp(edge, -1e6f, 1e6f))) + 1; };
  const auto outward = [](float edge) { return static_cast<int>(std::floor(std::clamp(edge, -1e6f, 1e6f))) - 1; };
  const PixelBox covered{std::max(inward(left), 0), std::max(inward(bottom), 0), std::min(outward(right), width),
                         std::min(outward(top), height)};
  return covered.IsEmpty() ? PixelBox() : covered;
}

/// Adds the parts of a target beside a box within it: at most four bands.
void AddBeside(const PixelBox& inside, int width, int height, std::vector<PixelBox>& into) {
  const PixelBox whole = PixelBox::Whole(width, height);
  if (inside.IsEmpty()) {
    if (!whole.IsEmpty()) into.push_back(whole);
    return;
  }
  for (const PixelBox& band : {PixelBox{0, 0, width, inside.bottom}, PixelBox{0, inside.top, width, height},
                               PixelBox{0, inside.bottom, inside.left, inside.top},
                               PixelBox{inside.right, inside.bottom, width, inside.top}}) {
    if (!band.IsEmpty()) into.push_back(band);
  }
}

/// The boxes of what a list paints: beyond 8, the two whose union grows least become one; two join where clearing one
/// costs less than clearing the two, about 3,400 pixels beside its own.
constexpr BoxJoining kPaintedJoining{8, 3400};

/// Who drew a call, from step to step: its renderer's block, its submesh and picture, and but for a drawing that turns
/// from frame to frame (each frame with materials of its own), its mesh and material.
uint64_t WhoDrew(const DrawCall& call, bool with_mesh = true) {
  uint64_t who = 0xD21F7;
  for (const uintptr_t word :
       {reinterpret_cast<uintptr_t>(call.Block), with_mesh ? reinterpret_cast<uintptr_t>(call.Geometry) : 0,
        with_mesh ? reinterpret_cast<uintptr_t>(call.Look) : 0, reinterpret_cast<uintptr_t>(call.Picture),
        static_cast<uintptr_t>(call.Submesh)}) {
    who = (who ^ word) * 0x9E3779B97F4A7C15ull;
    who ^= who >> 29;
  }
  return who;
}

uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

/// Whether two values hold the same bits.
template <typename T>
bool SameBits(const T& a, const T& b) {
  using Bytes = std::array<unsigned char, sizeof(T)>;
  return std::bit_cast<Bytes>(a) == std::bit_cast<Bytes>(b);
}

/// Whether two poses differ only within the plane: the same depth, and nothing leaning out of it.
bool DiffersInPlaneOnly(const Matrix4& a, const Matrix4& b) {
  for (int at = 0; at < 4; ++at) {
    if (a(2, at) != b(2, at) || a(at, 2) != b(at, 2) || a(3, at) != b(3, at)) return false;
  }
  return true;
}

/// A piece for each part of a call, with the call's print apart from its mesh: a part that stays as it was, in a mesh
/// that is made anew, keeps its print. False, adding none, where a part's numbers are not finite.
bool DescribeParts(const DrawCall& call, uint64_t apart_from_mesh, const Matrix4& world_to_clip, int width, int height,
                   std::vector<DrawnPiece>& into) {
  const Matrix4 to_clip = world_to_clip * call.ToWorld;
  const size_t first = into.size();
  for (const DrawnPart& part : *call.Parts) {
    CallShape shape;
    if (!ShapeOf(part.Around, to_clip, width, height, shape)) {
      into.resize(first);
      return false;
    }
    const PixelBox box = BoxOf(shape, width, height);
    uint64_t print = (apart_from_mesh ^ part.Print) * 0x9E3779B97F4A7C15ull;
    print ^= print >> 29;
    if (!box.IsEmpty()) into.push_back({print | 1, box});
  }
  return true;
}

/// Where a call's mesh may show the texels within `texels` of its picture, in the space of the mesh: the part of each
/// triangle whose texture coordinates reach them, a texel beside them for filtering included, and beyond the texels at
/// the picture's edges all that is clamped to them. Empty where none does; none where it is not known.
std::optional<Bounds> WhereTexelsShow(const DrawCall& call, const Texture& picture, const Vector4& scale_offset,
                                      const PixelBox& texels) {
  if (picture.Mipmaps || picture.Wrap != TextureWrap::Clamp) return std::nullopt;
  const auto reach = [](int low, int high, int size) {
    const auto whole = static_cast<float>(size);
    return std::pair(low <= 1 ? -INFINITY : static_cast<float>(low - 1) / whole,
                     high >= size - 1 ? INFINITY : static_cast<float>(high + 1) / whole);
  };
  const auto [from_u, to_u] = reach(texels.left, texels.right, picture.Width());
  const auto [from_v, to_v] = reach(texels.bottom, texels.top, picture.Height());
  const List<Vector3>& vertices = call.Geometry->Vertices();
  const List<Vector2>& uv = call.Geometry->Uv();
  const List<int>& indices = call.Geometry->Triangles(call.Submesh);
  Vector3 low(INFINITY, INFINITY, INFINITY), high(-INFINITY, -INFINITY, -INFINITY);
  for (size_t first = 0; first + 2 < indices.size(); first += 3) {
    Vector3 corner[3];
    Vector2 at[3];
    for (size_t c = 0; c < 3; ++c) {
      const auto index = static_cast<size_t>(indices[first + c]);
      corner[c] = vertices[index];
      const Vector2 own = index < uv.size() ? uv[index] : Vector2();
      at[c] = Vector2(own.x * scale_offset.x + scale_offset.z, own.y * scale_offset.y + scale_offset.w);
    }
    const float low_u = std::min({at[0].x, at[1].x, at[2].x}), high_u = std::max({at[0].x, at[1].x, at[2].x});
    const float low_v = std::min({at[0].y, at[1].y, at[2].y}), high_v = std::max({at[0].y, at[1].y, at[2].y});
    if (!std::isfinite(low_u) || !std::isfinite(high_u) || !std::isfinite(low_v) || !std::isfinite(high_v))
      return std::nullopt;
    if (high_u < from_u || low_u > to_u || high_v < from_v || low_v > to_v) continue;
    const Vector3 least(std::min({corner[0].x, corner[1].x, corner[2].x}),
                        std::min({corner[0].y, corner[1].y, corner[2].y}),
                        std::min({corner[0].z, corner[1].z, corner[2].z}));
    const Vector3 most(std::max({corner[0].x, corner[1].x, corner[2].x}),
                       std::max({corner[0].y, corner[1].y, corner[2].y}),
                       std::max({corner[0].z, corner[1].z, corner[2].z}));
    // The triangle's coordinates are an affine map of its points: the corners of the texels' part of its own box of
    // coordinates, mapped back, hold that part of it.
    const Vector2 along = at[1] - at[0], across = at[2] - at[0];
    const float turn = along.x * across.y - along.y * across.x;
    Vector3 part_low = least, part_high = most;
    if (std::abs(turn) > 1e-12f) {
      part_low = Vector3(INFINITY, INFINITY, INFINITY);
      part_high = -part_low;
      for (const float u : {std::max(from_u, low_u), std::min(to_u, high_u)}) {
        for (const float v : {std::max(from_v, low_v), std::min(to_v, high_v)}) {
          const Vector2 q = Vector2(u, v) - at[0];
          const float a = (q.x * across.y - q.y * across.x) / turn, b = (along.x * q.y - along.y * q.x) / turn;
          const Vector3 point = corner[0] + (corner[1] - corner[0]) * a + (corner[2] - corner[0]) * b;
          part_low =
              Vector3(std::min(part_low.x, point.x), std::min(part_low.y, point.y), std::min(part_low.z, point.z));
          part_high =
              Vector3(std::max(part_high.x, point.x), std::max(part_high.y, point.y), std::max(part_high.z, point.z));
        }
      }
      if (!std::isfinite(part_low.x + part_low.y + part_low.z + part_high.x + part_high.y + part_high.z))
        return std::nullopt;
      part_low = Vector3(std::max(part_low.x, least.x), std::max(part_low.y, least.y), std::max(part_low.z, least.z));
      part_high = Vector3(std::min(part_high.x, most.x), std::min(part_high.y, most.y), std::min(part_high.z, most.z));
    }
    low = Vector3(std::min(low.x, part_low.x), std::min(low.y, part_low.y), std::min(low.z, part_low.z));
    high = Vector3(std::max(high.x, part_high.x), std::max(high.y, part_high.y), std::max(high.z, part_high.z));
  }
  if (!(low.x <= high.x)) return Bounds(Vector3(), Vector3(-1, -1, -1));
  return Bounds::FromMinMax(low, high);
}

/// The print of a piece over where a call changed since it was described as `kept`, into what has this stamp.
uint64_t ChangePrint(uint64_t kept, uint64_t stamp, const PixelBox& change) {
  uint64_t changed = (kept ^ stamp) * 0x9E3779B97F4A7C15ull;
  for (const int edge : {change.left, change.bottom, change.right, change.top}) {
    changed = (changed ^ static_cast<uint32_t>(edge)) * 0x9E3779B97F4A7C15ull;
  }
  return changed | 1;
}

/// Whether two vertices are sent alike, to the bit.
bool SameVertex(const Mesh& a, int at_a, const Mesh& b, int at_b) {
  const auto same = [](float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); };
  const auto same_uv = [&](const List<Vector2>& in_a, const List<Vector2>& in_b) {
    const Vector2 x = at_a < std::ssize(in_a) ? in_a[at_a] : Vector2(),
                  y = at_b < std::ssize(in_b) ? in_b[at_b] : Vector2();
    return same(x.x, y.x) && same(x.y, y.y);
  };
  const auto colour = [](const Mesh& mesh, int at) {
    return at < std::ssize(mesh.Colors()) ? mesh.Colors()[at] : Color32(255, 255, 255);
  };
  const Vector3 &x = a.Vertices()[at_a], &y = b.Vertices()[at_b];
  return same(x.x, y.x) && same(x.y, y.y) && same(x.z, y.z) && colour(a, at_a) == colour(b, at_b) &&
         same_uv(a.Uv(), b.Uv()) && same_uv(a.Uv2(), b.Uv2());
}

}  // namespace

const DrawList::FrameChange& DrawList::ChangeOfFrame(Mesh& from, Mesh& to, int submesh, bool from_front) {
  for (const FrameChange& known : frame_changes_) {
    if (known.from == from.Stamp() && known.to == to.Stamp() && known.submesh == submesh &&
        known.from_front == from_front)
      return known;
  }
  // Enough for the frames of the few things that turn in a place at once.
  constexpr size_t kKeptChanges = 32;
  if (frame_changes_.size() >= kKeptChanges) frame_changes_.erase(frame_changes_.begin());
  FrameChange& change = frame_changes_.emplace_back(
      FrameChange{.from = from.Stamp(), .to = to.Stamp(), .submesh = submesh, .from_front = from_front});
  static std::vector<int> a, b;
  if (!from.SentTriangles(submesh, from_front, a) || !to.SentTriangles(submesh, from_front, b)) return change;
  change.known = true;
  const auto same_triangle = [&](size_t at_a, size_t at_b) {
    for (size_t corner = 0; corner < 3; ++corner) {
      if (!SameVertex(from, a[at_a * 3 + corner], to, b[at_b * 3 + corner])) return false;
    }
    return true;
  };
  const size_t count_a = a.size() / 3, count_b = b.size() / 3;
  size_t start = 0, end = 0;
  while (start < count_a && start < count_b && same_triangle(start, start)) ++start;
  while (end < count_a - start && end < count_b - start && same_triangle(count_a - 1 - end, count_b - 1 - end)) ++end;
  // Where as many triangles lie between in both, each is set against its like, and only those that differ count; a
  // pixel that none of them reaches is painted by the same triangles in the same order in both frames.
  const bool paired = count_a == count_b;
  const auto each = [&](const auto& visit) {
    const auto in = [&](const Mesh& mesh, const std::vector<int>& triangles, size_t first, size_t last) {
      for (size_t at = first; at < last; ++at) {
        if (paired && same_triangle(at, at)) continue;
        Vector3 low = mesh.Vertices()[triangles[at * 3]], high = low;
        for (size_t corner = 1; corner < 3; ++corner) {
          const Vector3& vertex = mesh.Vertices()[triangles[at * 3 + corner]];
          low = Vector3(std::min(low.x, vertex.x), std::min(low.y, vertex.y), std::min(low.z, vertex.z));
          high = Vector3(std::max(high.x, vertex.x), std::max(high.y, vertex.y), std::max(high.z, vertex.z));
        }
        visit(low, high);
      }
    };
    in(from, a, start, count_a - end);
    in(to, b, start, count_b - end);
  };
  bool any = false;
  Vector3 low, high;
  each([&](const Vector3& from_corner, const Vector3& to_corner) {
    low = any ? Vector3(std::min(low.x, from_corner.x), std::min(low.y, from_corner.y), std::min(low.z, from_corner.z))
              : from_corner;
    high = any ? Vector3(std::max(high.x, to_corner.x), std::max(high.y, to_corner.y), std::max(high.z, to_corner.z))
               : to_corner;
    any = true;
  });
  change.differs = any;
  if (!any) return change;
  // A drawing's frames may differ along a band, as a rainbow's colours do: the cells that the band leaves out, within
  // it or around it, are not drawn again.
  const float step_x = (high.x - low.x) / kFrameGrid, step_y = (high.y - low.y) / kFrameGrid;
  const auto cell_of = [](float at, float from, float step) {
    return step > 0 ? std::clamp(static_cast<int>((at - from) / step), 0, kFrameGrid - 1) : 0;
  };
  const auto edge = [](float from, float to, float step, int cell) {
    return cell == kFrameGrid ? to : from + step * static_cast<float>(cell);
  };
  std::array<std::pair<Vector3, Vector3>, kFrameCells> cells;
  std::array<bool, kFrameCells> reached{};
  each([&](const Vector3& from_corner, const Vector3& to_corner) {
    for (int y = cell_of(from_corner.y, low.y, step_y); y <= cell_of(to_corner.y, low.y, step_y); ++y) {
      for (int x = cell_of(from_corner.x, low.x, step_x); x <= cell_of(to_corner.x, low.x, step_x); ++x) {
        const Vector3 cut_low(std::max(from_corner.x, edge(low.x, high.x, step_x, x)),
                              std::max(from_corner.y, edge(low.y, high.y, step_y, y)), from_corner.z);
        const Vector3 cut_high(std::min(to_corner.x, edge(low.x, high.x, step_x, x + 1)),
                               std::min(to_corner.y, edge(low.y, high.y, step_y, y + 1)), to_corner.z);
        // Beside the cell but for the rounding of its edges: within the pixels that a box adds around its shape.
        if (!(cut_low.x <= cut_high.x && cut_low.y <= cut_high.y)) continue;
        auto& [cell_low, cell_high] = cells[y * kFrameGrid + x];
        if (!std::exchange(reached[y * kFrameGrid + x], true)) {
          cell_low = cut_low;
          cell_high = cut_high;
          continue;
        }
        cell_low =
            Vector3(std::min(cell_low.x, cut_low.x), std::min(cell_low.y, cut_low.y), std::min(cell_low.z, cut_low.z));
        cell_high = Vector3(std::max(cell_high.x, cut_high.x), std::max(cell_high.y, cut_high.y),
                            std::max(cell_high.z, cut_high.z));
      }
    }
  });
  for (int cell = 0; cell < kFrameCells; ++cell) {
    if (reached[cell]) change.where[change.cells++] = Bounds::FromMinMax(cells[cell].first, cells[cell].second);
  }
  return change;
}

void DrawList::DescribeFrame(const DrawCall& call, uint64_t apart_from_mesh, uint64_t print, const PixelBox& box,
                             const gl::Painter& painter, std::vector<DrawnPiece>& into) {
  Framed now{.who = WhoDrew(call, false),
             .order = static_cast<int>(framed_now_.size()),
             .apart_from_mesh = apart_from_mesh,
             .mesh = call.Geometry,
             .stamp = call.Geometry->Stamp(),
             .kept = print,
             .changed = 0};
  const auto first = std::ranges::lower_bound(framed_, now.who, {}, &Framed::who);
  for (auto at = first; at != framed_.end() && at->who == now.who; ++at) {
    const size_t index = static_cast<size_t>(at - framed_.begin());
    if (framed_taken_[index]) continue;
    framed_taken_[index] = true;
    if (at->apart_from_mesh != apart_from_mesh) break;
    Mesh* const was = at->mesh.Get();
    if (was == call.Geometry && at->stamp == now.stamp) {
      now.kept = at->kept;
      now.changed = at->changed;
      now.first_change = static_cast<int>(change_boxes_now_.size());
      now.changes = at->changes;
      const auto kept = change_boxes_.begin() + at->first_change;
      change_boxes_now_.insert(change_boxes_now_.end(), kept, kept + at->changes);
      break;
    }
    // The old frame must still hold what it sent.
    if (!was || was == call.Geometry || was->Stamp() != at->stamp) break;
    const FrameChange& change = ChangeOfFrame(*was, *call.Geometry, call.Submesh, painter.DrawsFromFront(call));
    if (!change.known) break;
    const size_t first_box = change_boxes_now_.size();
    if (!CutChange(change, call, first_box)) {
      change_boxes_now_.resize(first_box);
      break;
    }
    now.kept = at->kept;
    now.first_change = static_cast<int>(first_box);
    now.changes = static_cast<int>(change_boxes_now_.size() - first_box);
    uint64_t changed = (at->kept ^ now.stamp) * 0x9E3779B97F4A7C15ull;
    for (size_t cell = first_box; cell < change_boxes_now_.size(); ++cell) {
      const PixelBox& cut = change_boxes_now_[cell];
      for (const int side : {cut.left, cut.bottom, cut.right, cut.top}) {
        changed = (changed ^ static_cast<uint32_t>(side)) * 0x9E3779B97F4A7C15ull;
      }
    }
    now.changed = changed | 1;
    break;
  }
  into.push_back({now.kept, box});
  if (now.changed != 0) {
    for (int cell = 0; cell < now.changes; ++cell) {
      uint64_t print = now.changed + static_cast<uint64_t>(cell) * 0x9E3779B97F4A7C15ull;
      print ^= print >> 29;
      into.push_back({print | 1, change_boxes_now_[static_cast<size_t>(now.first_change) + static_cast<size_t>(cell)]});
    }
  }
  framed_now_.push_back(std::move(now));
}

void DrawList::DescribePicture(const DrawCall& call, const Texture& picture, const Vector4& scale_offset,
                               uint64_t print, const PixelBox& box, const gl::Painter& painter,
                               std::vector<DrawnPiece>& into) {
  const uint64_t apart_in_plane = painter.PrintInPlane(call, gl::Painter::WithMesh::Yes, gl::Painter::WithPicture::No);
  Pictured now{.who = WhoDrew(call),
               .order = static_cast<int>(pictured_now_.size()),
               .apart_from_pixels = painter.PrintInView(gl::Painter::WithDepth(apart_in_plane, call)),
               .stamp = picture.Stamp(),
               .kept = print,
               .changed = 0};
  const auto first = std::ranges::lower_bound(pictured_, now.who, {}, &Pictured::who);
  for (auto at = first; at != pictured_.end() && at->who == now.who; ++at) {
    const size_t index = static_cast<size_t>(at - pictured_.begin());
    if (pictured_taken_[index]) continue;
    pictured_taken_[index] = true;
    if (at->apart_from_pixels != now.apart_from_pixels) break;
    if (at->stamp == now.stamp) {
      now.kept = at->kept;
      now.changed = at->changed;
      now.change = at->change;
      break;
    }
    const std::optional<PixelBox> texels = picture.ChangedSince(at->stamp);
    if (!texels) break;
    const std::optional<Bounds> where = WhereTexelsShow(call, picture, scale_offset, *texels);
    if (!where) break;
    CallShape shape;
    const bool shows = where->size.x >= 0;
    if (shows && !ShapeOf(*where, world_to_clip_ * call.ToWorld, width_, height_, shape)) break;
    now.kept = at->kept;
    now.change = shows ? BoxOf(shape, width_, height_) : PixelBox();
    // Where nothing of the change shows, every pixel stays as the pieces described it.
    if (now.change.IsEmpty()) {
      now.changed = at->changed;
      now.change = at->change;
      break;
    }
    now.changed = ChangePrint(at->kept, now.stamp, now.change);
    break;
  }
  into.push_back({now.kept, box});
  if (now.changed != 0 && !now.change.IsEmpty()) into.push_back({now.changed, now.change});
  pictured_now_.push_back(now);
}

bool DrawList::CutChange(const FrameChange& change, const DrawCall& call, size_t first_box) {
  // A cell's pixels, with those that its edges' samples may touch, reach into the cells beside it: each is cut to what
  // the ones before it leave, so that the boxes only touch, and two of them join only where one costs less to draw.
  constexpr size_t kMostPieces = 4 * kFrameCells;
  const Matrix4 to_clip = world_to_clip_ * call.ToWorld;
  std::array<PixelBox, kMostPieces> pieces, left;
  for (int cell = 0; cell < change.cells; ++cell) {
    CallShape shape;
    if (!ShapeOf(change.where[cell], to_clip, width_, height_, shape)) return false;
    size_t count = 0;
    pieces[count++] = BoxOf(shape, width_, height_);
    // Wholly beside the target.
    if (pieces[0].IsEmpty()) continue;
    for (size_t kept = first_box; kept < change_boxes_now_.size(); ++kept) {
      const PixelBox& taken = change_boxes_now_[kept];
      size_t remaining = 0;
      for (size_t at = 0; at < count; ++at) {
        const PixelBox& piece = pieces[at];
        if (!piece.Overlaps(taken)) {
          left[remaining++] = piece;
          continue;
        }
        if (remaining + 4 > kMostPieces) return false;
        const int from = std::max(piece.left, taken.left), to = std::min(piece.right, taken.right);
        for (const PixelBox& part :
             {PixelBox{piece.left, piece.bottom, taken.left, piece.top},
              PixelBox{taken.right, piece.bottom, piece.right, piece.top},
              PixelBox{from, piece.bottom, to, taken.bottom}, PixelBox{from, taken.top, to, piece.top}}) {
          if (!part.IsEmpty()) left[remaining++] = part;
        }
      }
      std::copy_n(left.begin(), remaining, pieces.begin());
      count = remaining;
    }
    if (change_boxes_now_.size() - first_box + count > kMostPieces) return false;
    change_boxes_now_.insert(change_boxes_now_.end(), pieces.begin(),
                             pieces.begin() + static_cast<std::ptrdiff_t>(count));
  }
  return true;
}

bool DrawList::HeldAt(const Matrix4& was, const DrawCall& call) const {
  // At rest nearly every call stands where it stood.
  if (std::ranges::equal(was.m, call.ToWorld.m, {}, Bits, Bits) || !DiffersInPlaneOnly(was, call.ToWorld)) return false;
  // The farthest that any point of the mesh moved, in pixels: as the move is affine, how far a point moved is convex in
  // the point, and so greatest at a corner of the convex outline of the mesh's vertices at the near or the far end of
  // its depth. Where the outline is not known, a corner of its box, which holds every vertex too; but for a thing that
  // turns the box's corners lie farther out than its vertices (by half as much again for a sun's round rays), so it
  // would be drawn again before any of them moved a quarter of a pixel.
  const Bounds& bounds = call.Geometry->UploadedBounds();
  const Matrix4 then = world_to_clip_ * was, now = world_to_clip_ * call.ToWorld;
  const float half_width = static_cast<float>(width_) / 2, half_height = static_cast<float>(height_) / 2;
  const auto held = [&](const Vector3& local) {
    const Vector3 moved = now.MultiplyPoint(local) - then.MultiplyPoint(local);
    const float x = moved.x * half_width, y = moved.y * half_height;
    // Not finite fails too.
    return x * x + y * y < kHeldDrift * kHeldDrift;
  };
  if (const std::vector<Vector2>& outline = call.Geometry->Outline(); !outline.empty()) {
    return std::ranges::all_of(outline, [&](const Vector2& corner) {
      return held({corner.x, corner.y, bounds.Min().z}) && held({corner.x, corner.y, bounds.Max().z});
    });
  }
  const Vector3 extents = bounds.Extents();
  for (int corner = 0; corner < 8; ++corner) {
    if (!held(bounds.center + Vector3(corner & 1 ? extents.x : -extents.x, corner & 2 ? extents.y : -extents.y,
                                      corner & 4 ? extents.z : -extents.z)))
      return false;
  }
  return true;
}

void DrawList::HoldDrift(DrawCall& call, uint64_t who) {
  const auto first = std::ranges::lower_bound(held_, who, {}, &Held::who);
  for (auto at = first; at != held_.end() && at->who == who; ++at) {
    const size_t index = static_cast<size_t>(at - held_.begin());
    if (held_taken_[index]) continue;
    held_taken_[index] = true;
    const Matrix4& was = at->to_world;
    // At rest nearly every call stands where it stood.
    if (std::ranges::equal(was.m, call.ToWorld.m, {}, Bits, Bits)) return;
    if (const auto place = std::ranges::lower_bound(moving_, who, {}, &Moving::who);
        place == moving_.end() || place->who != who) {
      if (moving_.size() >= kMostMoving) moving_.clear();
      moving_.insert(std::ranges::lower_bound(moving_, who, {}, &Moving::who), Moving{.who = who});
    }
    if (HeldAt(was, call)) call.ToWorld = was;
    return;
  }
}

const std::vector<DrawnPart>* DrawList::ShapesApart(const DrawCall& call) {
  const Mesh& mesh = *call.Geometry;
  const auto kept = std::ranges::find_if(
      apart_, [&](const Apart& apart) { return apart.stamp == mesh.Stamp() && apart.submesh == call.Submesh; });
  if (kept != apart_.end()) return kept->parts.size() >= 2 ? &kept->parts : nullptr;
  // The oldest gives its place, and its room, so that a thing that keeps turning to other meshes asks for no memory.
  Apart& apart = apart_.size() < kKeptApart ? apart_.emplace_back() : apart_[oldest_apart_++ % kKeptApart];
  apart.stamp = mesh.Stamp();
  apart.submesh = call.Submesh;
  apart.parts.clear();
  const List<int>& triangles = mesh.Triangles(call.Submesh);
  const List<Vector3>& vertices = mesh.Vertices();
  // Art is made shape by shape, each with vertices of its own after those of the shapes before.
  int used = -1;
  Vector3 low, high;
  const auto end_shape = [&] {
    if (used < 0) return;
    uint64_t print = (mesh.Stamp() ^ static_cast<uint64_t>(call.Submesh) << 48) * 0x9E3779B97F4A7C15ull;
    print = (print ^ apart.parts.size()) * 0x9E3779B97F4A7C15ull;
    apart.parts.push_back({.Print = print | 1, .Around = {(low + high) * 0.5f, high - low}});
  };
  for (size_t at = 0; at + 2 < triangles.size(); at += 3) {
    const int corners[3] = {triangles[at], triangles[at + 1], triangles[at + 2]};
    for (const int corner : corners) {
      if (corner < 0 || corner >= vertices.Count()) {
        apart.parts.clear();
        return nullptr;
      }
    }
    if (std::min({corners[0], corners[1], corners[2]}) > used) {
      end_shape();
      if (apart.parts.size() >= kMostApart) {
        apart.parts.clear();
        return nullptr;
      }
      low = high = vertices[corners[0]];
    }
    for (const int corner : corners) {
      const Vector3& vertex = vertices[corner];
      low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y), std::min(low.z, vertex.z)};
      high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y), std::max(high.z, vertex.z)};
      used = std::max(used, corner);
    }
  }
  end_shape();
  return apart.parts.size() >= 2 ? &apart.parts : nullptr;
}

void DrawList::Begin(const Matrix4& world_to_clip) {
  world_to_clip_ = world_to_clip;
  calls_.clear();
  following_calls_.clear();
  following_ = false;
  keys_.clear();
  boxes_.clear();
  painted_boxes_.clear();
  described_now_ = false;
  sorted_ = false;
}

void DrawList::Add(const DrawCall& call) {
  if (!call.Geometry || !call.Look || call.Submesh < 0 || call.Submesh >= call.Geometry->SubmeshCount()) return;
  const Mesh::Range& range = call.Geometry->Upload()[call.Submesh];
  if (range.Count == 0) return;

  // A blush is drawn with the opaque skin shader, yet must blend with the cheek behind it.
  int queue = call.Look->Queue();
  if (range.Translucent && StageOf(queue) == kOpaque) queue = RenderQueue::kTransparent;
  const Stage stage = StageOf(queue);

  // World units along the view keep the tiny steps in z that clip space would round away.
  const Vector3 forward(world_to_clip_(2, 0), world_to_clip_(2, 1), world_to_clip_(2, 2));
  const float distance = Dot(forward, call.ToWorld.MultiplyPoint(range.Center));
  if (std::isnan(distance)) return;
  keys_.push_back({stage, call.SortingLayer, call.SortingOrder, queue, stage == kOpaque ? distance : -distance,
                   static_cast<int>(calls_.size())});
  calls_.push_back(call);
  following_calls_.push_back(following_);
}

void DrawList::Sort() {
  if (std::exchange(sorted_, true)) return;
  // At rest the calls come in the same order with the same keys in every step.
  if (keys_.size() == unsorted_keys_.size() && !keys_.empty() &&
      std::memcmp(keys_.data(), unsorted_keys_.data(), keys_.size() * sizeof(Key)) == 0) {
    std::ranges::copy(sorted_keys_, keys_.begin());
    return;
  }
  unsorted_keys_ = keys_;
  std::ranges::sort(keys_, {}, [](const Key& key) {
    return std::tie(key.stage, key.layer, key.order, key.queue, key.distance, key.index);
  });
  ++sorted_anew_;
  sorted_keys_ = keys_;
}

// Every field of the call but its pose, which the callers weigh against the pose it was drawn with, and the tint by
// its bits; then what its pieces follow from.
bool DrawList::SameAsDescribed(const Standing& now, const Standing& was) const {
  const DrawCall& a = now.call;
  const DrawCall& b = was.call;
  return !a.Parts && !(a.Look->Features() & kMovedByShader) && a.Geometry == b.Geometry && a.Look == b.Look &&
         a.Submesh == b.Submesh && a.Block == b.Block && a.Picture == b.Picture && SameBits(a.Tint, b.Tint) &&
         a.SortingLayer == b.SortingLayer && a.SortingOrder == b.SortingOrder && a.Parts == b.Parts &&
         a.Paints == b.Paints && now.mesh == was.mesh && now.look == was.look && now.block == was.block &&
         now.picture == was.picture && now.paints == was.paints;
}

bool DrawList::StandsAsDescribed(int width, int height) {
  static const int kTime = Shader::PropertyToId("_Time");
  // Only the shaders that move vertices read the time, which changes in every step.
  const uint64_t globals = Shader::Globals().Print(kTime);
  same_view_ = stands_ && hold_drifts_ && width == standing_width_ && height == standing_height_ &&
               SameBits(world_to_clip_.m, standing_world_to_clip_.m) && globals == standing_globals_;
  bool stands = same_view_ && calls_.size() == standing_.size() && following_calls_ == standing_following_ &&
                keys_.size() == standing_keys_.size();
  // The keys bit for bit, as `Sort` compares them.
  stands =
      stands && (keys_.empty() || std::memcmp(keys_.data(), standing_keys_.data(), keys_.size() * sizeof(Key)) == 0);
  now_standing_.resize(calls_.size());
  for (size_t at = 0; at < calls_.size(); ++at) {
    const DrawCall& call = calls_[at];
    Standing& now = now_standing_[at];
    now.call = call;
    now.mesh = call.Geometry->Stamp();
    uint64_t look = call.Look->Print();
    for (const uint64_t word :
         {static_cast<uint64_t>(reinterpret_cast<uintptr_t>(call.Look->GetShader())),
          static_cast<uint64_t>(call.Look->Features()), static_cast<uint64_t>(call.Look->Queue())}) {
      look = (look ^ word) * 0x9E3779B97F4A7C15ull;
    }
    now.look = look;
    now.block = call.Block ? call.Block->Print() : 0;
    now.picture = call.Picture ? call.Picture->Stamp() * 0x9E3779B97F4A7C15ull ^
                                     (static_cast<uint64_t>(call.Picture->Wrap) << 16 |
                                      static_cast<uint64_t>(call.Picture->Filter) << 8 | call.Picture->Mipmaps)
                               : 0;
    // The parts that a sprite paints alone follow from its picture's pixels.
    now.paints = 0;
    if (call.Paints) {
      for (const Bounds& part : *call.Paints) {
        for (const uint32_t bits : std::bit_cast<std::array<uint32_t, 6>>(part)) {
          now.paints = (now.paints ^ bits) * 0x9E3779B97F4A7C15ull;
        }
      }
      now.paints |= 1;
    }
    if (!stands) continue;
    const Standing& was = standing_[at];
    // A slow drift that would be held where it was drawn stands as it was described.
    stands = SameAsDescribed(now, was) && (SameBits(call.ToWorld.m, was.call.ToWorld.m) ||
                                           SameBits(call.ToWorld.m, was.drawn.m) || HeldAt(was.drawn, call));
  }
  standing_globals_ = globals;
  return stands;
}

const DrawList::Standing* DrawList::KeptAt(size_t place, const DrawCall& call, uint64_t who,
                                           const Standing& now) const {
  if (!same_view_ || place >= standing_keys_.size()) return nullptr;
  const Key& a = keys_[place];
  const Key& b = standing_keys_[place];
  if (a.stage != b.stage || a.layer != b.layer || a.order != b.order || a.queue != b.queue) return nullptr;
  const Standing& was = standing_[b.index];
  if (following_calls_[a.index] != standing_following_[b.index] || !SameBits(call.ToWorld.m, was.drawn.m) ||
      !SameAsDescribed(now, was))
    return nullptr;
  if (!was.shaped || standing_boxes_[b.index].IsEmpty()) return &was;
  // Described anew, it would take the first entry of these that no call before it took: the one it left.
  const auto own = [&](const auto& kept, const std::vector<bool>& taken, uint64_t whose, int order) {
    for (auto at = std::ranges::lower_bound(kept, whose, {}, [](const auto& entry) { return entry.who; });
         at != kept.end() && at->who == whose; ++at) {
      if (!taken[static_cast<size_t>(at - kept.begin())]) return at->order == order;
    }
    return false;
  };
  if (was.framed >= 0 && !own(framed_, framed_taken_, WhoDrew(call, false), was.framed)) return nullptr;
  if (was.pictured >= 0 && !own(pictured_, pictured_taken_, who, was.pictured)) return nullptr;
  const auto moving = std::ranges::lower_bound(moving_, who, {}, &Moving::who);
  const bool moves = moving != moving_.end() && moving->who == who;
  if (moves != was.moving || (moves && moving->apart != was.apart)) return nullptr;
  return &was;
}

void DrawList::Describe(int width, int height, std::vector<DrawnPiece>& into) {
  Sort();
  if (StandsAsDescribed(width, height)) {
    // Drawn as it was described, where a slow drift held it.
    for (size_t at = 0; at < calls_.size(); ++at) calls_[at].ToWorld = standing_[at].drawn;
    boxes_ = standing_boxes_;
    painted_boxes_ = standing_painted_;
    described_now_ = true;
    into.insert(into.end(), standing_pieces_.begin(), standing_pieces_.end());
    return;
  }
  const size_t first_piece = into.size();
  width_ = width;
  height_ = height;
  boxes_.assign(calls_.size(), PixelBox());
  // What the last description found, for the calls that stand as they were.
  std::swap(kept_painted_, painted_);
  std::swap(kept_painted_of_, painted_of_);
  painted_of_.assign(calls_.size(), {0, 0});
  painted_.clear();
  shapes_.clear();
  shape_calls_.clear();
  described_.clear();
  held_taken_.assign(held_.size(), false);
  framed_now_.clear();
  change_boxes_now_.clear();
  framed_taken_.assign(framed_.size(), false);
  painted_boxes_.clear();
  uncovered_.clear();
  described_now_ = true;
  bool first_drawn = true;
  pictured_now_.clear();
  pictured_taken_.assign(pictured_.size(), false);
  const gl::Painter painter(world_to_clip_, gl::Painter::Depth::Tested);
  // Where the first call that paints anything leaves the colour that the target is cleared to.
  const auto first_paints = [&](const DrawCall& call, const gl::Painter::Use& use, bool finite) {
    const bool backdrop =
        use.writes_depth && !use.tests_depth && !use.stencil_or_no_colour && !(call.Look->Features() & kMovedByShader);
    AddBeside(backdrop && finite ? CoveredBy(call, world_to_clip_, width, height) : PixelBox(), width, height,
              uncovered_);
  };
  for (size_t place = 0; place < keys_.size(); ++place) {
    const Key& key = keys_[place];
    DrawCall& call = calls_[key.index];
    const uint64_t who = WhoDrew(call);
    if (hold_drifts_) HoldDrift(call, who);
    described_.push_back({who, static_cast<int>(described_.size()), call.ToWorld});
    Standing& now = now_standing_[key.index];
    if (const Standing* was = KeptAt(place, call, who, now)) {
      // It keeps what it was described as, and takes the entries that describing it anew would take as they are.
      const int kept = standing_keys_[place].index;
      const Standing& description = *was;
      static_cast<Found&>(now) = description;
      now.first_piece = static_cast<int>(into.size() - first_piece);
      now.framed = now.pictured = -1;
      into.insert(into.end(), standing_pieces_.begin() + description.first_piece,
                  standing_pieces_.begin() + description.first_piece + description.pieces);
      if (!description.shaped) continue;
      boxes_[key.index] = standing_boxes_[kept];
      const auto [first_painted, painted] = kept_painted_of_[kept];
      painted_of_[key.index] = {static_cast<int>(painted_.size()), painted};
      painted_.insert(painted_.end(), kept_painted_.begin() + first_painted,
                      kept_painted_.begin() + first_painted + painted);
      if (!boxes_[key.index].IsEmpty()) {
        JoinBox(painted_boxes_, boxes_[key.index], kPaintedJoining);
        if (std::exchange(first_drawn, false)) first_paints(call, painter.UseOf(call), description.finite);
      }
      if (description.framed >= 0) {
        const uint64_t whose = WhoDrew(call, false);
        auto at = std::ranges::lower_bound(framed_, whose, {}, &Framed::who);
        while (framed_taken_[static_cast<size_t>(at - framed_.begin())]) ++at;
        framed_taken_[static_cast<size_t>(at - framed_.begin())] = true;
        Framed& framed = framed_now_.emplace_back(*at);
        now.framed = framed.order = static_cast<int>(framed_now_.size()) - 1;
        const auto changes = change_boxes_.begin() + at->first_change;
        framed.first_change = static_cast<int>(change_boxes_now_.size());
        change_boxes_now_.insert(change_boxes_now_.end(), changes, changes + at->changes);
      }
      if (description.pictured >= 0) {
        auto at = std::ranges::lower_bound(pictured_, who, {}, &Pictured::who);
        while (pictured_taken_[static_cast<size_t>(at - pictured_.begin())]) ++at;
        pictured_taken_[static_cast<size_t>(at - pictured_.begin())] = true;
        Pictured& pictured = pictured_now_.emplace_back(*at);
        now.pictured = pictured.order = static_cast<int>(pictured_now_.size()) - 1;
      }
      CallShape& shape = shapes_.emplace_back(description.shape);
      shape.Order = static_cast<int>(shapes_.size()) - 1;
      shape_calls_.push_back(key.index);
      continue;
    }
    ++calls_described_;
    static_cast<Found&>(now) = {.first_piece = static_cast<int>(into.size() - first_piece)};
    const uint64_t apart_in_plane = painter.PrintInPlane(call, gl::Painter::WithMesh::No);
    const uint64_t in_plane = gl::Painter::AddMesh(apart_in_plane, call);
    if (in_plane == 0) continue;
    const uint64_t in_world = gl::Painter::WithDepth(in_plane, call);
    CallShape shape;
    const bool finite = ShapeOf(call, world_to_clip_, width, height, shape);
    now.shaped = true;
    now.finite = finite;
    painted_of_[key.index].first = static_cast<int>(painted_.size());
    boxes_[key.index] = BoxOf(call, shape, finite, world_to_clip_, width, height, painted_);
    painted_of_[key.index].second = static_cast<int>(painted_.size()) - painted_of_[key.index].first;
    const gl::Painter::Use use = painter.UseOf(call);
    if (!boxes_[key.index].IsEmpty()) {
      JoinBox(painted_boxes_, boxes_[key.index], kPaintedJoining);
      if (std::exchange(first_drawn, false)) first_paints(call, use, finite);
    }
    // Parts that lie apart in a call that writes no depth paint each pixel as the whole does.
    const bool in_parts = call.Parts && finite && !use.writes_depth && !(call.Look->Features() & kMovedByShader);
    if (!boxes_[key.index].IsEmpty()) {
      const uint64_t apart_from_mesh = painter.PrintInView(gl::Painter::WithDepth(apart_in_plane, call));
      const uint64_t print = painter.PrintInView(in_world);
      // A call that moves or turns, made of shapes apart, changes only around each of them: a pixel beside them all is
      // painted by none of its triangles, where it was and where it is.
      const auto moving = std::ranges::lower_bound(moving_, who, {}, &Moving::who);
      const bool moves = moving != moving_.end() && moving->who == who;
      const std::vector<DrawnPart>* apart =
          moves && !call.Parts && !call.Paints && finite && !(call.Look->Features() & kMovedByShader)
              ? ShapesApart(call)
              : nullptr;
      DrawCall by_shapes;
      if (apart) {
        by_shapes = call;
        by_shapes.Parts = apart;
      }
      const size_t first_apart = into.size();
      bool described_apart = apart && DescribeParts(by_shapes, apart_from_mesh, world_to_clip_, width, height, into);
      if (described_apart) {
        // Shapes that lie around each other (the blades of a windmill) are drawn again in the box around all of them.
        long area = 0;
        for (size_t at = first_apart; at < into.size(); ++at) area += into[at].Box.Area();
        const long whole = boxes_[key.index].Area();
        described_apart = moving->apart ? area <= whole : 2 * area < whole;
        if (!described_apart) into.resize(first_apart);
      }
      if (moves) moving->apart = described_apart;
      now.moving = moves;
      now.apart = moves && described_apart;
      if (!described_apart &&
          (!in_parts || !DescribeParts(call, apart_from_mesh, world_to_clip_, width, height, into))) {
        Vector4 scale_offset;
        const Texture* const picture = finite ? gl::Painter::PictureOf(call, scale_offset) : nullptr;
        if (picture && picture->ChangesInPart()) {
          DescribePicture(call, *picture, scale_offset, print, boxes_[key.index], painter, into);
          now.pictured = pictured_now_.back().order;
        } else if (painted_of_[key.index].second > 1) {
          // It leaves every pixel beside the parts that it paints as it was: each is a piece of its own, so that where
          // it changes is no larger than they are (clouds apart in a band, rather than the band).
          for (const PixelBox& part : PaintedParts(key.index)) {
            uint64_t piece = print;
            for (const int edge : {part.left, part.bottom, part.right, part.top})
              piece = (piece ^ static_cast<uint32_t>(edge)) * 0x9E3779B97F4A7C15ull;
            into.push_back({piece | 1, part});
          }
        } else if (finite && !(call.Look->Features() & kMovedByShader)) {
          DescribeFrame(call, apart_from_mesh, print, boxes_[key.index], painter, into);
          now.framed = framed_now_.back().order;
        } else {
          into.push_back({print, boxes_[key.index]});
        }
      }
    }
    if (!finite || (call.Look->Features() & kMovedByShader)) {
      constexpr float kFar = 1e9f;
      shape.Left = shape.Bottom = -kFar;
      shape.Right = shape.Top = kFar;
    }
    shape.InPlane = in_plane;
    shape.Order = static_cast<int>(shapes_.size());
    shape.Opaque = key.stage == kOpaque && use.writes_depth;
    shape.TestsDepth = use.tests_depth;
    shape.Special = following_calls_[key.index] || !finite || use.stencil_or_no_colour ||
                    (call.Look->Features() & kMovedByShader) || key.stage == kMasks ||
                    (key.stage == kOpaque && !use.writes_depth) || (shape.Opaque && !use.tests_depth);
    shapes_.push_back(shape);
    shape_calls_.push_back(key.index);
    now.shape = shape;
    now.pieces = static_cast<int>(into.size() - first_piece) - now.first_piece;
  }
  if (first_drawn) AddBeside(PixelBox(), width, height, uncovered_);
  std::ranges::sort(framed_now_, {}, [](const Framed& framed) { return std::pair(framed.who, framed.order); });
  std::swap(framed_, framed_now_);
  std::ranges::sort(pictured_now_, {},
                    [](const Pictured& pictured) { return std::pair(pictured.who, pictured.order); });
  std::swap(pictured_, pictured_now_);
  std::swap(change_boxes_, change_boxes_now_);
  // What the next step may find standing as it was.
  for (size_t at = 0; at < calls_.size(); ++at) now_standing_[at].drawn = calls_[at].ToWorld;
  std::swap(standing_, now_standing_);
  standing_keys_ = keys_;
  standing_following_ = following_calls_;
  standing_boxes_ = boxes_;
  standing_painted_ = painted_boxes_;
  standing_pieces_.assign(into.begin() + static_cast<std::ptrdiff_t>(first_piece), into.end());
  standing_world_to_clip_ = world_to_clip_;
  standing_width_ = width;
  standing_height_ = height;
  // A screenshot leaves what the screen shows to the pictures before and after it, and its description stands for
  // none of them.
  stands_ = hold_drifts_;
  if (!hold_drifts_) return;
  std::ranges::sort(described_, {}, [](const Held& held) { return std::pair(held.who, held.order); });
  std::swap(held_, described_);
}

void DrawList::Draw(const PixelBox* within, const std::vector<bool>* left_out, const std::vector<bool>* depth_first) {
  Sort();
  const bool described = boxes_.size() == calls_.size();
  gl::Painter painter(world_to_clip_, gl::Painter::Depth::Tested);
  if (described) painter.Within(within ? *within : PixelBox::Whole(width_, height_), width_, height_);
  const auto beside = [&](int index) { return within ? !boxes_[index].Overlaps(*within) : boxes_[index].IsEmpty(); };
  if (depth_first && described) {
    painter.DepthOnly(true);
    for (size_t at = 0; at < shapes_.size() && at < depth_first->size(); ++at) {
      const int index = shape_calls_[at];
      if ((*depth_first)[at] && !beside(index)) DrawWithin(painter, calls_[index], PaintedParts(index), within);
    }
    painter.DepthOnly(false);
  }
  if (left_out && described) {
    for (size_t at = 0; at < shapes_.size(); ++at) {
      const int index = shape_calls_[at];
      if ((*left_out)[at] || beside(index)) continue;
      DrawWithin(painter, calls_[index], PaintedParts(index), within);
    }
    return;
  }
  for (const Key& key : keys_) {
    if (described && beside(key.index)) continue;
    if (described) {
      DrawWithin(painter, calls_[key.index], PaintedParts(key.index), within);
    } else {
      painter.Draw(calls_[key.index]);
    }
  }
}

void DrawList::DrawOver(std::span<const PixelBox> boxes, const std::vector<bool>& left_out,
                        const std::vector<bool>& depth_first) {
  Sort();
  if (!Described()) return;
  gl::Painter painter(world_to_clip_, gl::Painter::Depth::Tested);
  glEnable(GL_SCISSOR_TEST);
  // A call's triangles lie within its box, and what the driver's scissor lets a call change beside the box around where
  // it meets the boxes lies beside all of them or where the call draws nothing.
  const auto draw = [&](int index) {
    PixelBox within;
    for (const PixelBox& box : boxes) within = within.With(boxes_[index].Meet(box));
    if (within.IsEmpty()) return;
    painter.Within(within, width_, height_);
    glScissor(within.left, within.bottom, within.Width(), within.Height());
    DrawWithin(painter, calls_[index], PaintedParts(index), &within);
  };
  painter.DepthOnly(true);
  for (size_t at = 0; at < shapes_.size() && at < depth_first.size(); ++at) {
    if (depth_first[at]) draw(shape_calls_[at]);
  }
  painter.DepthOnly(false);
  for (size_t at = 0; at < shapes_.size(); ++at) {
    if (at >= left_out.size() || !left_out[at]) draw(shape_calls_[at]);
  }
}

std::span<const PixelBox> DrawList::PaintedParts(int call) const {
  const auto [first, count] = painted_of_[call];
  return std::span(painted_).subspan(first, count);
}

bool DrawList::DrawsWithin(const PixelBox& box) const {
  if (boxes_.size() != calls_.size()) return true;
  return std::ranges::any_of(boxes_, [&](const PixelBox& painted) { return painted.Overlaps(box); });
}

std::optional<PixelBox> DrawList::PaintedBox() const {
  if (boxes_.size() != calls_.size()) return std::nullopt;
  PixelBox around;
  for (const PixelBox& box : boxes_) around = around.With(box);
  return around;
}

CallShape DrawList::NearerPart(int shape, float depth) const {
  const DrawCall& call = calls_[shape_calls_[shape]];
  const Matrix4 to_clip = world_to_clip_ * call.ToWorld;
  const List<Vector3>& vertices = call.Geometry->Vertices();
  const List<int>& indices = call.Geometry->Triangles(call.Submesh);
  // What is drawn is not known here: all of it, then.
  if (indices.empty() || vertices.empty()) return shapes_[shape];
  CallShape part;
  part.Left = part.Bottom = part.Near = INFINITY;
  part.Right = part.Top = part.Far = -INFINITY;
  const auto width = static_cast<float>(width_), height = static_cast<float>(height_);
  for (size_t first = 0; first + 2 < indices.size(); first += 3) {
    Vector3 corners[3];
    bool near = false;
    for (int corner = 0; corner < 3; ++corner) {
      corners[corner] = to_clip.MultiplyPoint(vertices[indices[first + corner]]);
      near = near || !(corners[corner].z > depth);
    }
    if (!near) continue;
    for (const Vector3& clip : corners) {
      part.Left = std::min(part.Left, (clip.x + 1) / 2 * width);
      part.Right = std::max(part.Right, (clip.x + 1) / 2 * width);
      part.Bottom = std::min(part.Bottom, (clip.y + 1) / 2 * height);
      part.Top = std::max(part.Top, (clip.y + 1) / 2 * height);
      part.Near = std::min(part.Near, clip.z);
      part.Far = std::max(part.Far, clip.z);
    }
  }
  return part;
}

bool DrawList::NearerWithin(int shape, float depth, float left, float bottom, float right, float top) const {
  const DrawCall& call = calls_[shape_calls_[shape]];
  const Matrix4 to_clip = world_to_clip_ * call.ToWorld;
  const auto width = static_cast<float>(width_), height = static_cast<float>(height_);
  // Whether a box in the mesh, through the transformation, reaches as near and into the box; numbers that are not
  // finite fail every comparison, and so do reach.
  const auto reaches = [&](float low_x, float high_x, float low_y, float high_y, float low_z) {
    const float from_x = (low_x + 1) / 2 * width - kEdgePixels, to_x = (high_x + 1) / 2 * width + kEdgePixels;
    const float from_y = (low_y + 1) / 2 * height - kEdgePixels, to_y = (high_y + 1) / 2 * height + kEdgePixels;
    return !(low_z > depth || to_x <= left || from_x >= right || to_y <= bottom || from_y >= top);
  };
  const List<Vector3>& vertices = call.Geometry->Vertices();
  const List<int>& indices = call.Geometry->Triangles(call.Submesh);
  // Whether a triangle reaches as near and into the box: around its corners, and then on the inner side of each of its
  // edges, as a long slanting triangle's own box holds much that it does not cover.
  const auto triangle_reaches = [&](size_t first) {
    float x[3], y[3], low_z = INFINITY;
    for (int corner = 0; corner < 3; ++corner) {
      const Vector3 clip = to_clip.MultiplyPoint(vertices[indices[first + corner]]);
      if (!std::isfinite(clip.x) || !std::isfinite(clip.y) || !std::isfinite(clip.z)) return true;
      x[corner] = (clip.x + 1) / 2 * width;
      y[corner] = (clip.y + 1) / 2 * height;
      low_z = std::min(low_z, clip.z);
    }
    if (low_z > depth) return false;
    const float from_x = left - kEdgePixels, to_x = right + kEdgePixels;
    const float from_y = bottom - kEdgePixels, to_y = top + kEdgePixels;
    if (std::max({x[0], x[1], x[2]}) <= from_x || std::min({x[0], x[1], x[2]}) >= to_x ||
        std::max({y[0], y[1], y[2]}) <= from_y || std::min({y[0], y[1], y[2]}) >= to_y)
      return false;
    for (int edge = 0; edge < 3; ++edge) {
      const int a = edge, b = (edge + 1) % 3, other = (edge + 2) % 3;
      const float normal_x = y[a] - y[b], normal_y = x[b] - x[a];
      const float inside = normal_x * (x[other] - x[a]) + normal_y * (y[other] - y[a]);
      if (inside == 0) continue;
      // The corner of the box farthest towards the triangle's inner side.
      const float sign = inside > 0 ? 1.0f : -1.0f;
      const float corner_x = sign * normal_x > 0 ? to_x : from_x, corner_y = sign * normal_y > 0 ? to_y : from_y;
      if (sign * (normal_x * (corner_x - x[a]) + normal_y * (corner_y - y[a])) < 0) return false;
    }
    return true;
  };
  const Mesh::Range& range = call.Geometry->Upload()[call.Submesh];
  const bool affine = to_clip(3, 0) == 0 && to_clip(3, 1) == 0 && to_clip(3, 2) == 0 && to_clip(3, 3) == 1;
  // What is drawn is not known here: it may reach, then.
  if (indices.empty() || vertices.empty() || std::ssize(indices) < range.Count) return true;
  if (range.StretchCount > 0 && affine) {
    const std::vector<Mesh::Stretch>& stretches = call.Geometry->Stretches();
    for (int at = range.FirstStretch; at < range.FirstStretch + range.StretchCount; ++at) {
      const Mesh::Stretch& stretch = stretches[at];
      const auto [low_x, high_x] = stretch.Along(to_clip, 0);
      const auto [low_y, high_y] = stretch.Along(to_clip, 1);
      if (!reaches(low_x, high_x, low_y, high_y, stretch.Along(to_clip, 2).first)) continue;
      // The stretch holds the submesh's triangles in their order, from where the submesh begins.
      const auto first = static_cast<size_t>(stretch.First - range.First);
      for (size_t triangle = first; triangle + 2 < first + stretch.Count; triangle += 3) {
        if (triangle_reaches(triangle)) return true;
      }
    }
    return false;
  }
  for (size_t first = 0; first + 2 < static_cast<size_t>(range.Count); first += 3) {
    if (triangle_reaches(first)) return true;
  }
  return false;
}

void DrawList::DrawSome(const Matrix4& world_to_clip, const std::vector<int>& shapes, const PixelBox& within, int width,
                        int height) {
  gl::Painter painter(world_to_clip, gl::Painter::Depth::Tested);
  painter.Within(within, width, height);
  for (const int shape : shapes) painter.Draw(calls_[shape_calls_[shape]]);
}

}  // namespace kivo
