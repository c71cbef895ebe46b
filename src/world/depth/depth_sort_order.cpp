/*
 * Keeps the free-standing bases ordered by the height of their bottoms and turns that order into
 * world z. GetTheY supplies the key: the lower a thing stands, the nearer it comes to the viewer.
 * Since the tree holds sorters by that key, a sorter whose height changes has to be sorted again
 * through _PendingS. _PendingSZ then walks the order and gives each base a slice of z as deep as
 * its box. SmallerThanOtherObject reads those z values to find what would be hidden.
 */
#include "core/playset_object/playset_object.h"
#include "engine/graphics/camera.h"
#include "engine/scene/application.h"
#include "world/collision/bottom_edge.h"
#include "world/collision/collision_area.h"
#include "world/depth/depth_sort_nodes.h"
#include "world/depth/scene_depth_handler.h"

namespace kivo {

namespace {

// Room between the near plane and the first base, for the interface and for effects.
constexpr float kFrontMargin = 10;
constexpr float kBackMargin = 5;
constexpr float kGapBehindForcedFront = 1;

}  // namespace

DepthOrder& BaseDepthHandlers() {
  // Never destroyed: sorters that are freed at exit still leave it.
  static DepthOrder& order =
      *std::make_unique<DepthOrder>([](const Ref<DepthSort>& sorter) { return sorter->GetTheY(); }).release();
  return order;
}

// Looks at nodes_ directly, so that asking doesn't create the entries.
bool DepthSort::IsInBaseDepthHandlers() const { return nodes_ && BaseDepthHandlers().Contains(nodes_->baseNode); }
void DepthSort::OverrideAddToBaseDepthHandlers() { BaseDepthHandlers().Add(GetNodes().baseNode); }
void DepthSort::Cleanup() { BaseDepthHandlers().Remove(GetNodes().baseNode); }
void DepthSort::_PendingS() { BaseDepthHandlers().Sort(GetNodes().baseNode); }

void DepthSort::CleanStatics() {
  minDepth = 0;
  BaseDepthHandlers().Clear();
}

float DepthSort::GetTheY() const {
  if (ForceToFront) return -kInfinity;
  // Shifts the key to where the thing will land: at y 5 with futureY 2 and its bottom at 4.5, the
  // key is -3 + 4.5 = 1.5.
  const float still_to_fall = futureY == kInfinity ? 0 : futureY - MyTransform->Position().y;
  const Ref<PlaysetObject> thing = owner.As<PlaysetObject>();
  if (thing && thing->IsInWater()) return still_to_fall + thing->WaterLineHeight();
  const auto bottom = [&] { return SortArea ? SortArea->GetBottomWorldPoint().y : MyTransform->Position().y; };
  return still_to_fall + (thing && Application::IsPlaying() ? thing->MeasureTurned(bottom) : bottom());
}

void DepthSort::_PendingSZ() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  minDepth = camera->Position().z + camera->NearClipPlane + kFrontMargin;
  float z = minDepth;
  BaseDepthHandlers().ForEach([&](const Ref<DepthSort>& sorter) {
    if (!sorter || !sorter->MyTransform) return;
    // Moves on by the part in front of the origin, places the base, then adds the part behind.
    // From z 10, a box from -0.3 to 0.2 puts its base at 10.3, and the next one starts at 10.5.
    z += Abs(sorter->accumulatedSize.Min().z);
    sorter->MyTransform->SetPosition(sorter->MyTransform->Position().WithZ(z));
    z += Abs(sorter->accumulatedSize.Max().z);
    if (sorter->ForceToFront) z += kGapBehindForcedFront;
  });
  if (SceneDepthHandler::Instance()->ShouldAdjustFarPlane)
    camera->FarClipPlane = z - camera->Position().z + kBackMargin;
}

bool DepthSort::SmallerThanOtherObject(const Ref<PlaysetObject>& po, const Ref<CollisionArea>& testArea,
                                       float depthTest, List<Ref<CollisionArea>>& covering) {
  BottomEdge edge = BottomEdge::GetPoints(*testArea);
  if (po && po->IsInWater()) edge.y = po->WaterLineHeight();
  const float width = testArea->GetWorldWidth();

  bool smaller = false;
  BaseDepthHandlers().ForEach([&](const Ref<DepthSort>& other) {
    if (!other || !other->SortArea || other->SortArea == testArea) return;
    // Larger z is farther away, so just the bases nearer than depthTest can cover the area.
    if (!other->MyTransform || other->MyTransform->Position().z >= depthTest) return;
    const Ref<PlaysetObject> thing = other->owner.As<PlaysetObject>();
    const Ref<CollisionArea> area = thing && thing->GroundBox() ? thing->GroundBox() : other->SortArea;
    // With NeverPartlyInFront one covered corner is enough; otherwise the middle of the bottom
    // edge has to be covered.
    if (!(other->NeverPartlyInFront ? edge.HasCornerIn(*area) : edge.HasMiddleIn(*area))) return;
    if (area->GetWorldWidth() <= width) return;
    // A thing in water doesn't count for an area whose bottom lies below its water line.
    if (thing && thing->IsInWater() && edge.y < thing->WaterLineHeight()) return;
    smaller = true;
    covering.AddOnce(area);
  });
  return smaller;
}

}  // namespace kivo
