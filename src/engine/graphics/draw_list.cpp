#include "engine/graphics/draw_list.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/graphics/gl/painter.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"

namespace kivo {
namespace {

enum Stage { kMasks, kOpaque, kTransparent, kOverlays };

Stage StageOf(int queue) {
  if (queue <= RenderQueue::kMask) return kMasks;
  if (queue <= RenderQueue::kLastOpaque) return kOpaque;
  return queue < RenderQueue::kOverlay ? kTransparent : kOverlays;
}

}  // namespace

void DrawList::Begin(const Matrix4& world_to_clip) {
  world_to_clip_ = world_to_clip;
  calls_.clear();
  keys_.clear();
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

void DrawList::Draw() {
  std::ranges::sort(keys_, {}, [](const Key& key) {
    return std::tie(key.stage, key.layer, key.order, key.queue, key.distance, key.index);
  });
  gl::Painter painter(world_to_clip_, gl::Painter::Depth::Tested);
  for (const Key& key : keys_) painter.Draw(calls_[key.index]);
}

}  // namespace kivo
