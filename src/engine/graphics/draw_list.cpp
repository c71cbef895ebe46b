#include "engine/graphics/draw_list.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/graphics/gl/painter.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/shader.h"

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

/// Where a call's mesh lies on a target of this size, in pixels not cut to the target, with its depth in clip space.
/// False when the numbers are not finite.
bool ShapeOf(const DrawCall& call, const Matrix4& world_to_clip, int width, int height, CallShape& shape) {
  const Bounds& bounds = call.Geometry->UploadedBounds();
  const Matrix4 to_clip = world_to_clip * call.ToWorld;
  float low_x = INFINITY, low_y = INFINITY, high_x = -INFINITY, high_y = -INFINITY;
  float low_z = INFINITY, high_z = -INFINITY;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 extents = bounds.Extents();
    const Vector3 local =
        bounds.center + Vector3(corner & 1 ? extents.x : -extents.x, corner & 2 ? extents.y : -extents.y,
                                corner & 4 ? extents.z : -extents.z);
    const Vector3 clip = to_clip.MultiplyPoint(local);
    low_x = std::min(low_x, clip.x);
    low_y = std::min(low_y, clip.y);
    low_z = std::min(low_z, clip.z);
    high_x = std::max(high_x, clip.x);
    high_y = std::max(high_y, clip.y);
    high_z = std::max(high_z, clip.z);
  }
  for (const float value : {low_x, low_y, low_z, high_x, high_y, high_z}) {
    if (!std::isfinite(value)) return false;
  }
  shape.Left = (low_x + 1) / 2 * static_cast<float>(width);
  shape.Right = (high_x + 1) / 2 * static_cast<float>(width);
  shape.Bottom = (low_y + 1) / 2 * static_cast<float>(height);
  shape.Top = (high_y + 1) / 2 * static_cast<float>(height);
  shape.Near = low_z;
  shape.Far = high_z;
  return true;
}

/// The pixels of a target that a call may paint: around its mesh, unless the shader moves the vertices.
PixelBox BoxOf(const DrawCall& call, const CallShape& shape, bool finite, int width, int height) {
  const PixelBox whole = PixelBox::Whole(width, height);
  if ((call.Look->Features() & kMovedByShader) || !finite) return whole;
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

}  // namespace

void DrawList::Begin(const Matrix4& world_to_clip) {
  world_to_clip_ = world_to_clip;
  calls_.clear();
  following_calls_.clear();
  following_ = false;
  keys_.clear();
  boxes_.clear();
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
  std::ranges::sort(keys_, {}, [](const Key& key) {
    return std::tie(key.stage, key.layer, key.order, key.queue, key.distance, key.index);
  });
}

void DrawList::Describe(int width, int height, std::vector<DrawnPiece>& into) {
  Sort();
  width_ = width;
  height_ = height;
  boxes_.assign(calls_.size(), PixelBox());
  shapes_.clear();
  shape_calls_.clear();
  const gl::Painter painter(world_to_clip_, gl::Painter::Depth::Tested);
  for (const Key& key : keys_) {
    const DrawCall& call = calls_[key.index];
    const uint64_t in_plane = painter.PrintInPlane(call);
    if (in_plane == 0) continue;
    const uint64_t in_world = gl::Painter::WithDepth(in_plane, call);
    CallShape shape;
    const bool finite = ShapeOf(call, world_to_clip_, width, height, shape);
    boxes_[key.index] = BoxOf(call, shape, finite, width, height);
    if (!boxes_[key.index].IsEmpty()) into.push_back({painter.PrintInView(in_world), boxes_[key.index]});
    const gl::Painter::Use use = painter.UseOf(call);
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
  }
}

void DrawList::Draw(const PixelBox* within, const std::vector<bool>* left_out) {
  Sort();
  const bool described = boxes_.size() == calls_.size();
  gl::Painter painter(world_to_clip_, gl::Painter::Depth::Tested);
  if (described) painter.Within(within ? *within : PixelBox::Whole(width_, height_), width_, height_);
  if (left_out && described) {
    for (size_t at = 0; at < shapes_.size(); ++at) {
      const int index = shape_calls_[at];
      if ((*left_out)[at] || (within ? !boxes_[index].Overlaps(*within) : boxes_[index].IsEmpty())) continue;
      painter.Draw(calls_[index]);
    }
    return;
  }
  for (const Key& key : keys_) {
    if (described && (within ? !boxes_[key.index].Overlaps(*within) : boxes_[key.index].IsEmpty())) continue;
    painter.Draw(calls_[key.index]);
  }
}

bool DrawList::DrawsWithin(const PixelBox& box) const {
  if (boxes_.size() != calls_.size()) return true;
  return std::ranges::any_of(boxes_, [&](const PixelBox& painted) { return painted.Overlaps(box); });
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
  const Mesh::Range& range = call.Geometry->Upload()[call.Submesh];
  const bool affine = to_clip(3, 0) == 0 && to_clip(3, 1) == 0 && to_clip(3, 2) == 0 && to_clip(3, 3) == 1;
  if (range.StretchCount > 0 && affine) {
    const std::vector<Mesh::Stretch>& stretches = call.Geometry->Stretches();
    for (int at = range.FirstStretch; at < range.FirstStretch + range.StretchCount; ++at) {
      const Vector3 center = (stretches[at].Low + stretches[at].High) * 0.5f;
      const Vector3 extent = (stretches[at].High - stretches[at].Low) * 0.5f;
      const auto along = [&](int row) {
        const float middle =
            to_clip(row, 0) * center.x + to_clip(row, 1) * center.y + to_clip(row, 2) * center.z + to_clip(row, 3);
        const float reach = std::abs(to_clip(row, 0)) * extent.x + std::abs(to_clip(row, 1)) * extent.y +
                            std::abs(to_clip(row, 2)) * extent.z;
        return std::pair(middle - reach, middle + reach);
      };
      const auto [low_x, high_x] = along(0);
      const auto [low_y, high_y] = along(1);
      if (reaches(low_x, high_x, low_y, high_y, along(2).first)) return true;
    }
    return false;
  }
  const List<Vector3>& vertices = call.Geometry->Vertices();
  const List<int>& indices = call.Geometry->Triangles(call.Submesh);
  // What is drawn is not known here: it may reach, then.
  if (indices.empty() || vertices.empty()) return true;
  for (size_t first = 0; first + 2 < indices.size(); first += 3) {
    float low_x = INFINITY, high_x = -INFINITY, low_y = INFINITY, high_y = -INFINITY, low_z = INFINITY;
    for (int corner = 0; corner < 3; ++corner) {
      const Vector3 clip = to_clip.MultiplyPoint(vertices[indices[first + corner]]);
      low_x = std::min(low_x, clip.x);
      high_x = std::max(high_x, clip.x);
      low_y = std::min(low_y, clip.y);
      high_y = std::max(high_y, clip.y);
      low_z = std::min(low_z, clip.z);
      if (!std::isfinite(clip.x) || !std::isfinite(clip.y) || !std::isfinite(clip.z)) return true;
    }
    if (reaches(low_x, high_x, low_y, high_y, low_z)) return true;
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
