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

/// The pixels of a target that a call may paint: around its mesh, unless the shader moves the vertices.
PixelBox BoxOf(const DrawCall& call, const Matrix4& world_to_clip, int width, int height) {
  const PixelBox whole = PixelBox::Whole(width, height);
  if (call.Look->Features() & (Shader::kSkewObject | Shader::kSkewGround | Shader::kAurora)) return whole;
  const Bounds& bounds = call.Geometry->UploadedBounds();
  const Matrix4 to_clip = world_to_clip * call.ToWorld;
  float low_x = INFINITY, low_y = INFINITY, high_x = -INFINITY, high_y = -INFINITY;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 extents = bounds.Extents();
    const Vector3 local =
        bounds.center + Vector3(corner & 1 ? extents.x : -extents.x, corner & 2 ? extents.y : -extents.y,
                                corner & 4 ? extents.z : -extents.z);
    const Vector3 clip = to_clip.MultiplyPoint(local);
    low_x = std::min(low_x, clip.x);
    low_y = std::min(low_y, clip.y);
    high_x = std::max(high_x, clip.x);
    high_y = std::max(high_y, clip.y);
  }
  if (!std::isfinite(low_x) || !std::isfinite(low_y) || !std::isfinite(high_x) || !std::isfinite(high_y)) return whole;
  // Clip space runs from -1 to 1; far outside, the number is only kept from overflowing.
  const auto pixel = [](float clip, int size) {
    return std::clamp((clip + 1) / 2 * static_cast<float>(size), -1.0f, static_cast<float>(size) + 1);
  };
  const PixelBox box{static_cast<int>(std::floor(pixel(low_x, width))) - kEdgePixels,
                     static_cast<int>(std::floor(pixel(low_y, height))) - kEdgePixels,
                     static_cast<int>(std::ceil(pixel(high_x, width))) + kEdgePixels,
                     static_cast<int>(std::ceil(pixel(high_y, height))) + kEdgePixels};
  return {std::max(box.left, 0), std::max(box.bottom, 0), std::min(box.right, width), std::min(box.top, height)};
}

}  // namespace

void DrawList::Begin(const Matrix4& world_to_clip) {
  world_to_clip_ = world_to_clip;
  calls_.clear();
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
}

void DrawList::Sort() {
  if (std::exchange(sorted_, true)) return;
  std::ranges::sort(keys_, {}, [](const Key& key) {
    return std::tie(key.stage, key.layer, key.order, key.queue, key.distance, key.index);
  });
}

void DrawList::Describe(int width, int height, std::vector<DrawnPiece>& into) {
  Sort();
  boxes_.assign(calls_.size(), PixelBox());
  const gl::Painter painter(world_to_clip_, gl::Painter::Depth::Tested);
  for (const Key& key : keys_) {
    const DrawCall& call = calls_[key.index];
    const uint64_t print = painter.Print(call);
    if (print == 0) continue;
    boxes_[key.index] = BoxOf(call, world_to_clip_, width, height);
    into.push_back({print, boxes_[key.index]});
  }
}

void DrawList::Draw(const PixelBox* within) {
  Sort();
  const bool described = boxes_.size() == calls_.size();
  gl::Painter painter(world_to_clip_, gl::Painter::Depth::Tested);
  for (const Key& key : keys_) {
    if (within && described && !boxes_[key.index].Overlaps(*within)) continue;
    painter.Draw(calls_[key.index]);
  }
}

}  // namespace kivo
