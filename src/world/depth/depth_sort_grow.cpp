/*
 * Lays out everything below a base from front to back by growing a box around it. Each child is
 * put against the front or back face of its target's accumulatedSize, which then grows by the
 * child's depth, so neighbours don't share z. A first pass handles the children placed next to
 * their parents, a second those marked Front or Back, which go outside all the rest. Measuring,
 * cursors and flags have to be reset for the whole tree before growing starts.
 */
#include "core/objects/component_container.h"
#include "world/depth/depth_sort.h"

namespace kivo {

namespace {

// Goes through world space; a null target means the result stays a world z.
float ConvertZFromTransformToTransform(float z, const GameObject& source, const Ref<GameObject>& target) {
  const Vector3 world = source.TransformPoint({0, 0, z});
  return target ? target->InverseTransformPoint(world).z : world.z;
}

void SetLocalZ(GameObject& object, float z, const Ref<GameObject>& space) {
  // `space` may be null only where the object has no parent either.
  if (space != object.Parent()) z = ConvertZFromTransformToTransform(z, *space, object.Parent());
  object.SetLocalPosition(object.LocalPosition().WithZ(z));
}

}  // namespace

void DepthSort::_PendingCBT() {
  const List<Ref<ComponentContainer>> containers = GetComponentContainersInChildren();
  overrideChildrenInSorting.clear();
  for (const Ref<ComponentContainer>& container : containers) {
    DepthSort& sorter = container->DepthSorting;
    if (!sorter.hasSetup) continue;
    if (sorter.overrideSortParent) overrideChildrenInSorting.Add(&sorter);
    sorter.Cursor(Pass::Normal) = sorter.Cursor(Pass::FrontsAndBacks) = 0;
    sorter.parentDepth = nullptr;
    sorter.needsGrowSetup = true;
    // Sets accumulatedSize back to the sorter's own box, or each run would add to the last one.
    sorter.CalculateInstanceThickness();
  }

  GrowPrepared();

  // Their real parents may have moved since they were placed.
  for (const Ref<DepthSort>& adopted : overrideChildrenInSorting) {
    SetLocalZ(*adopted->MyTransform, adopted->sortParentLocalZ, adopted->overrideSortParent);
  }
  for (const Ref<ComponentContainer>& container : containers) container->DepthSorting.needsGrowSetup = false;
}

void DepthSort::GrowPrepared() {
  if (DoGrowSorting(Pass::Normal)) DoGrowSorting(Pass::FrontsAndBacks);
}

int& DepthSort::Cursor(Pass pass) {
  return pass == Pass::Normal ? normalGrowSortingChildIterationIndex : frontAndBackGrowSortingChildIterationIndex;
}

// Depth first, children before their parents. Returns whether anything is left for the second pass.
bool DepthSort::DoGrowSorting(Pass pass) {
  bool skipped = false;
  DepthSort* current = this;
  while (true) {
    if (current->Cursor(pass) < current->GetChildCount()) {
      const Ref<ComponentContainer> child = current->GetComponentContainerInChild(current->Cursor(pass));
      if (!child || !child->GetObject()->ActiveSelf() || !child->DepthSorting.hasSetup) {
        ++current->Cursor(pass);
        continue;
      }
      DepthSort& sorter = child->DepthSorting;
      // A nested base is completed first, both passes included, so that its box is final before it
      // is added to the one around it.
      if ((sorter.IsBase() || sorter.HasAdoptedChildren()) && sorter.needsGrowSetup) sorter.GrowPrepared();
      sorter.parentDepth = current;
      current = &sorter;
      continue;
    }
    if (current == this) return skipped;

    if (current->needsGrowSetup) {
      const bool outermost =
          current->SortInHierarchy == SortOrder::Front || current->SortInHierarchy == SortOrder::Back;
      if (outermost == (pass == Pass::FrontsAndBacks)) {
        // Front and Back grow the box of the sorter that runs the pass, not that of the direct
        // parent.
        current->GrowSortNode(outermost ? *this : *current->parentDepth);
      } else if (outermost) {
        skipped = true;
      }
    }
    current = &*current->parentDepth;
    ++current->Cursor(pass);
  }
}

void DepthSort::GrowSortNode(DepthSort& target) {
  // Cleared on placing, so that neither the second pass nor an enclosing run places it again.
  needsGrowSetup = false;
  Bounds& box = target.accumulatedSize;
  const float depth = accumulatedSize.size.z * MyTransform->LocalScale().z;
  if (GrowsForwards()) {
    const float front = box.Min().z;
    // With a front face at -0.5 and a child reaching from -0.1 to 0.1 at scale 1, the child goes
    // to -0.6 and the face moves to -0.7.
    sortParentLocalZ = front - Abs(accumulatedSize.Max().z);
    box.SetMin(box.Min().WithZ(front - depth));
  } else {
    const float back = box.Max().z;
    sortParentLocalZ = back + Abs(accumulatedSize.Min().z);
    box.SetMax(box.Max().WithZ(back + depth));
  }
  SetLocalZ(*MyTransform, sortParentLocalZ, target.MyTransform);
}

}  // namespace kivo
