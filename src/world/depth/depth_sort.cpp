/*
 * Finds where a sorter belongs among the things above and below it, and queues the work that
 * follows from a change. Requests to sort or to measure climb to the outermost base, which is what
 * enters the SceneDepthHandler's queues, so one changed part lays out the whole stack anew. An
 * override parent replaces the transform parent in the climb and in the child lists alike. The two
 * sides of that link, overrideSortParent and the adopter's overrideSortChildren, have to change
 * together.
 */
#include "world/depth/depth_sort.h"

#include "core/objects/component_container.h"
#include "engine/data/register.h"
#include "engine/scene/application.h"
#include "interactions/helpers/depth_sort_extender.h"
#include "scenes/loading/loading_manager.h"
#include "world/collision/collision_area.h"
#include "world/depth/depth_sort_nodes.h"
#include "world/depth/scene_depth_handler.h"

namespace kivo {

REGISTER_SUBCOMPONENT(DepthSort, KivoComponent, SortingType, SortInHierarchy, SortArea, NeverPartlyInFront,
                      OverrideThicknessWithPathCount, Extender, SortKidsInto, SortAttachedBasesBy, ForceToFront);

void DepthSort::Awake(const Ref<ComponentContainer>& container) {
  // While playing, a second call is refused; outside play it sets the sorter up again.
  if (hasSetup && Application::IsPlaying()) return Log::Warning("{} has setup already", container->Name());
  hasSetup = true;
  if (IsBase() && !SortArea) {
    Log::Error("{}'s DepthSorting is missing it's sorting area! This is now a required component", container->Name());
  }
  owner = container;
  KivoComponent::Awake(container);
  CalculateInstanceThickness();
  GetNodes();
}

void DepthSort::OnOwnerStart() {
  if (!Extender || !Extender->forceUpdateAttachableBasesOnStart) return;
  AttachedBases = owner->GetComponentsInChildren<ComponentContainer>();
  AttachedBases.RemoveIf([](const Ref<ComponentContainer>& below) { return !below->DepthSorting.IsBase(); });
}

void DepthSort::OnOwnerDestroy() {
  if (!ComponentContainer::ApplicationQuitting && !LoadingManager::IsLoadingScene) Cleanup();
}

void DepthSort::Reset() {
  CalculateInstanceThickness();
  Cleanup();
}

DepthSort::Nodes& DepthSort::GetNodes() {
  // Made on first use, because the entries hold a reference to this sorter.
  if (!nodes_) nodes_ = std::make_shared<Nodes>(this);
  return *nodes_;
}

void DepthSort::Sort(float future_y) {
  // Kept on this sorter until the next call: a plain Sort() puts kInfinity back, which GetTheY
  // reads as not falling.
  futureY = future_y;
  if (const Ref<DepthSort> base = GetBasiestDephtSort()) SceneDepthHandler::Instance()->AddToPendingSort(base);
}

void DepthSort::CalculateBaseThickness() {
  if (const Ref<DepthSort> base = GetBasiestDephtSort()) SceneDepthHandler::Instance()->AddToPendingThickness(base);
}

void DepthSort::UpdateInternalHierarchy(SortOrder order) {
  SortInHierarchy = order;
  CalculateBaseThickness();
}

void DepthSort::ChangeSortArea(const Ref<CollisionArea>& area) {
  SortArea = area;
  CalculateBaseThickness();
}

Ref<GameObject> DepthSort::GetParent() const { return overrideSortParent ? overrideSortParent : MyTransform->Parent(); }

Ref<DepthSort> DepthSort::GetParentBaseDepthSort() const {
  for (Ref<GameObject> above = GetParent(); above;) {
    const Ref<ComponentContainer> container = above->GetComponent<ComponentContainer>();
    if (container && container->DepthSorting.IsBase() && container->DepthSorting.hasSetup) {
      return &container->DepthSorting;
    }
    // A sorter that is set up may lead to its override parent; anything else leads to its
    // transform parent.
    above = container && container->DepthSorting.hasSetup ? container->DepthSorting.GetParent() : above->Parent();
  }
  return nullptr;
}

Ref<DepthSort> DepthSort::GetBasiestDephtSort() {
  Ref<DepthSort> outermost = this;
  while (const Ref<DepthSort> above = outermost->GetParentBaseDepthSort()) outermost = above;
  // The climb passes through bases, so this fails just when it never left a sorter that is no base
  // itself.
  if (outermost->IsBase()) return outermost;
  Log::Error("couldn't find base depth sorter of {}", MyTransform->Name());
  return nullptr;
}

int DepthSort::GetChildCount() const { return MyTransform->ChildCount() + overrideSortChildren.Count(); }

Ref<ComponentContainer> DepthSort::GetComponentContainerInChild(int index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  // Indices run through the transform's children first, then the adopted ones: with 3 children and
  // 2 adopted, index 4 gives overrideSortChildren[1].
  if (index >= MyTransform->ChildCount()) return overrideSortChildren[index - MyTransform->ChildCount()];
  const Ref<ComponentContainer> child = MyTransform->Child(index)->GetComponent<ComponentContainer>();
  // A child adopted by another object is left out here, so that it isn't laid out twice. Callers
  // have to expect null for a valid index.
  return child && !child->DepthSorting.overrideSortParent ? child : nullptr;
}

List<Ref<ComponentContainer>> DepthSort::GetComponentContainersInChildren() const {
  List<Ref<ComponentContainer>> found = MyTransform->GetComponentsInChildren<ComponentContainer>();
  for (const Ref<ComponentContainer>& adopted : overrideSortChildren) {
    if (adopted) found.AddAll(adopted->GetComponentsInChildren<ComponentContainer>());
  }
  return found;
}

void DepthSort::AttachToOverrideSortParent(const Ref<GameObject>& parent) {
  if (!parent) return;
  const Ref<ComponentContainer> adopter = parent->GetComponent<ComponentContainer>();
  if (!adopter) return Log::Error("Trying to set override parent that doesn't have depth sort");
  // Leaves the former adopter first, or this owner would stay in two adopters' lists.
  DetachOverrideSortParent();
  adopter->DepthSorting.overrideSortChildren.Add(owner);
  overrideSortParent = parent;
  adopter->DepthSorting.CalculateBaseThickness();
  adopter->DepthSorting.Sort();
}

void DepthSort::DetachOverrideSortParent() {
  if (!overrideSortParent) return;
  DepthSort& adopter = overrideSortParent->GetComponent<ComponentContainer>()->DepthSorting;
  adopter.overrideSortChildren.Remove(owner);
  // Queues the adopter's base, which loses this thing. The second pair of calls below runs once
  // overrideSortParent is cleared, so it climbs through the transform parent and reaches the base
  // that gains it.
  adopter.CalculateBaseThickness();
  adopter.Sort();
  overrideSortParent = nullptr;
  CalculateBaseThickness();
  Sort();
}

}  // namespace kivo
