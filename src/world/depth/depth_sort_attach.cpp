/*
 * Puts a thing onto another and takes it off, each in two stages. The call itself changes the
 * hierarchy, the links to the carrier and the AttachedBases lists, and sends the pre events; the
 * queued _Pending methods send the post events and call the hooks of the PlaysetObject. The links
 * parentCc, parentBaseSorter and CurrentBaseSorter are set on attaching and cleared on detaching,
 * and the queued methods check them again, since they may have changed in between. The lists of
 * attached bases are also turned into ids for saving and back.
 */
#include "characters/character/character.h"
#include "core/playset_object/playset_object.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "interactions/helpers/depth_sort_extender.h"
#include "scenes/world/zell_serialization.h"
#include "world/depth/depth_sort_nodes.h"
#include "world/depth/scene_depth_handler.h"
#include "world/depth/serializable_depth_sort.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

namespace {

// Bounds the climb in ApplyToAttachmentPointAncestors.
constexpr int kMaxAttachmentDepth = 50;

bool IsLoaded(const ComponentContainer& container) {
  return container.LoadedThis == ComponentContainer::LoadType::LOADED;
}

List<Ref<ComponentContainer>> BasesAbove(const ComponentContainer& container) {
  List<Ref<ComponentContainer>> bases;
  container.GetAllParentBaseObjects(bases);
  return bases;
}

}  // namespace

void DepthSort::AttachToParentDepthSorter(const Ref<GameObject>& parent, bool processLater, int siblingIndex) {
  MyTransform->SetParent(parent);
  // With no parent the thing ends at the top of the scene: no links are set and nothing is queued.
  if (!MyTransform->Parent()) return;
  if (siblingIndex >= 0) MyTransform->SetSiblingIndex(siblingIndex);

  // Asks GetParent() rather than using the argument, so an override parent counts as the carrier.
  parentCc = GetParent()->GetComponent<ComponentContainer>();
  if (const Ref<ComponentContainer> carrier = parentCc) {
    // Both lookups climb from the new parent, so they have to come after SetParent.
    CurrentBaseSorter = GetBasiestDephtSort();
    parentBaseSorter = GetParentBaseDepthSort();
    carrier->DepthSorting.OnAttachPre(owner);

    // The carrier decides on which side its children are laid out. OrderAmongSiblings depends on
    // this through GrowsForwards, so it is set first.
    SortInHierarchy = carrier->DepthSorting.SortKidsInto;
    if (const Ref<WorldSurface> surface = carrier.As<WorldSurface>();
        surface && surface->Kind() == SurfaceType::Counter) {
      carrier->DepthSorting.SortAttachedBasesBy = SortBasesBy::Height;
    }
    OrderAmongSiblings(parent, carrier->DepthSorting.SortAttachedBasesBy);
    MarkCharacterAsPlayedWith();

    ForceToFront = false;
    // An attached thing gets its z from its carrier's layout, so it leaves the order of
    // free-standing bases.
    Cleanup();
    CalculateBaseThickness();
    // A thing that isn't loaded yet doesn't enter the lists here; LateLoadAttachedBases fills them
    // from the saved ids. What it carries comes along: a hat on a doll that is put on a chair is
    // added to the chair's list too.
    if (IsLoaded(*owner)) {
      for (const Ref<ComponentContainer>& base : BasesAbove(*owner)) {
        base->DepthSorting.AttachedBases.AddOnce(owner);
        for (const Ref<ComponentContainer>& carried : AttachedBases) base->DepthSorting.AttachedBases.AddOnce(carried);
      }
    }
  }
  SceneDepthHandler::Instance()->AddToPendingAttach(this, processLater);
}

void DepthSort::OrderAmongSiblings(const Ref<GameObject>& parent, SortBasesBy rule) {
  // Takes the place of each other base that it goes before, walking the children in the given direction.
  const auto walk = [&](bool upwards, auto goes_before) {
    const int count = parent->ChildCount();
    for (int step = 0; step < count; ++step) {
      const int index = upwards ? step : count - 1 - step;
      const Ref<ComponentContainer> sibling = parent->Child(index)->GetComponent<ComponentContainer>();
      if (sibling && sibling != owner && sibling->DepthSorting.IsBase() && goes_before(sibling->DepthSorting)) {
        MyTransform->SetSiblingIndex(index);
      }
    }
  };
  // While loading, the saved index decides. With siblings saved as 0, 2, 3 and this one, saved as
  // 1, at the end, the walk down takes the place of 3, then of 2, and stops short of 0: the order
  // becomes 0, 1, 2, 3.
  if (owner->IsLoading()) {
    walk(false, [&](const DepthSort& other) { return SiblingIndex < other.SiblingIndex; });
  } else if (rule == SortBasesBy::Height) {
    // Starts in front of the others, then moves past those that stand higher. Growing forwards,
    // the last child is nearest the viewer, so heights 5, 3, 1 and a new 2 become 5, 3, 2, 1.
    // Growing backwards, the walk from the end gives 1, 2, 3, 5.
    MyTransform->SetAsFirstSibling();
    const float key = GetTheY();
    walk(GrowsForwards(), [&](const DepthSort& other) { return other.hasSetup && key < other.GetTheY(); });
  }
}

void DepthSort::MarkCharacterAsPlayedWith() const {
  const Ref<Character> character = owner->GetComponentInParent<Character>();
  if (character && character != owner && IsLoaded(*character)) character->SetLastPlayedWithNow();
}

void DepthSort::_PendingATPDS() {
  // Detaching clears these links, so a thing taken off before its turn sends no post event.
  if (!MyTransform || !GetParent() || !CurrentBaseSorter || !parentCc) return;
  const Ref<ComponentContainer> carrier = parentCc;
  carrier->DepthSorting.OnAttachPost(owner);
  ApplyToAttachmentPointAncestors(&DepthSort::NotifyOnAttachedToChildPost);
  const Ref<PlaysetObject> thing = owner.As<PlaysetObject>();
  // Reads parentCc again, because the listeners called above may have detached the thing.
  if (thing && parentCc && Application::IsPlaying()) thing->OnAttachTo(parentCc);
}

void DepthSort::ApplyToAttachmentPointAncestors(void (DepthSort::*apply)(DepthSort& ancestor)) {
  Ref<DepthSort> base = parentBaseSorter;
  if (!base || !parentCc) return;
  // The direct carrier has its own attach and detach events, so a base that rests on that same
  // carrier is skipped. For a hat on a doll on a chair, the nearest base is the doll, and its
  // parentCc, the chair, is told.
  if (base->parentCc == parentCc) base = base->parentBaseSorter;
  for (int level = 0; level < kMaxAttachmentDepth && base && base->parentCc; ++level) {
    (this->*apply)(base->parentCc->DepthSorting);
    base = base->parentBaseSorter;
  }
}

void DepthSort::DetachFromParentDepthSorter() {
  if (!CurrentBaseSorter) return;
  MarkCharacterAsPlayedWith();
  if (parentCc) parentCc->DepthSorting.OnDetachPre(owner);
  // Runs before the links are cleared, since the climb starts from them.
  ApplyToAttachmentPointAncestors(&DepthSort::NotifyOnDetachedFromChildPre);

  Ref<PlaysetObject> outermost;
  if (parentCc) {
    for (const Ref<ComponentContainer>& base : BasesAbove(*owner)) {
      // Overwritten on each round, so the last base in the list remains; it is null if that one is
      // no PlaysetObject.
      outermost = base.As<PlaysetObject>();
      for (const Ref<ComponentContainer>& carried : AttachedBases) base->DepthSorting.AttachedBases.Remove(carried);
      base->DepthSorting.AttachedBases.Remove(owner);
    }
  }

  // While still attached, so that the old base is laid out anew without this thing.
  CalculateBaseThickness();
  // Returns to the order of free-standing bases, which attaching had left.
  OverrideAddToBaseDepthHandlers();
  MyTransform->SetParent(nullptr);
  // Remembered for _PendingDFPDS, which has to name the former carrier after parentCc is gone.
  PrevParentCC = std::exchange(parentCc, nullptr);
  CurrentBaseSorter = parentBaseSorter = nullptr;

  if (outermost && owner.Is<PlaysetObject>()) outermost->UpdateWaterStuffWhenDetachThing(owner);
  SceneDepthHandler::Instance()->AddToPendingDetach(this);
}

void DepthSort::_PendingDFPDS() {
  if (!MyTransform || !PrevParentCC) return;
  const Ref<ComponentContainer> former = PrevParentCC;
  former->DepthSorting.OnDetachPost(owner);
  const Ref<PlaysetObject> thing = owner.As<PlaysetObject>();
  if (thing && Application::IsPlaying()) thing->OnDetachFrom(former);
  // A hook may have detached it again, which is due in the next frame.
  if (!GetNodes().detachNode.CurrentList) PrevParentCC = nullptr;
}

// What a saved world remembers of the bases attached to a thing, taken from the sorter and given back to it.

void SerializableDepthSort::SaveAttachedBases(const Ref<GameObject>& transform, const DepthSort& sorter) {
  AttachedBases.clear();
  // In play the sorter's list is kept up to date; otherwise the ids are gathered from the
  // hierarchy, without the object itself.
  if (Application::IsPlaying()) {
    for (const Ref<ComponentContainer>& base : sorter.AttachedBases) {
      if (base) AttachedBases.Add(base->ID());
    }
  } else if (sorter.IsBase()) {
    transform->ForEachInChildren<ComponentContainer>([&](const ComponentContainer& below) {
      if (below.GetObject() != transform && below.DepthSorting.IsBase()) AttachedBases.Add(below.ID());
    });
  }
}

void SerializableDepthSort::LateLoadAttachedBases(DepthSort& sorter) const {
  // Such a sorter gathers its bases in OnOwnerStart, so the saved list is not used.
  if (sorter.Extender && sorter.Extender->forceUpdateAttachableBasesOnStart) return;
  sorter.AttachedBases.clear();
  for (const IDcomponent& id : AttachedBases) {
    const Ref<ComponentContainer> base = ZellSerialization::Instance()->ComponentContainersInPlay.GetOrDefault(id);
    // Ids that name nothing in play are dropped, as are characters whose saved state places them
    // in another scene.
    if (!base || (base.Is<Character>() && base->MySaveState.CurrentScene != Scenes::ActiveTitle())) continue;
    sorter.AttachedBases.Add(base);
  }
}

}  // namespace kivo
