#pragma once

#include "core/objects/kivo_component.h"
#include "engine/base/event.h"
#include "engine/math/geometry.h"

namespace kivo {

class CollisionArea;
class DepthSortExtender;
class PlaysetObject;
class SerializableDepthSort;

enum class SortType { None, Internal, Base };
enum class SortOrder { BehindParent, AheadParent, Front, Back };
enum class SortBasesBy { Normal, Height };

/// Gives a thing its place from front to back, and puts it onto other things and takes it off again.
/// The work is queued with the SceneDepthHandler and done late in the frame.
class DepthSort : public KivoComponent {
 public:
  using SortType = kivo::SortType;
  using SortOrder = kivo::SortOrder;
  using SortBasesBy = kivo::SortBasesBy;
  /// In world/depth/serializable_depth_sort.h.
  using SerializableDepthSort = kivo::SerializableDepthSort;
  using AttachEvent = Event<Ref<ComponentContainer>>;

  /// Added to every thickness box.
  static constexpr float Padding = 0.025f;
  /// The first z of the last assignment.
  static inline float minDepth = 0;

  SortType SortingType = SortType::Internal;
  SortOrder SortInHierarchy = SortOrder::AheadParent;
  /// Required for a base: its bottom decides who is in front.
  Ref<CollisionArea> SortArea;
  bool NeverPartlyInFront = false;
  int OverrideThicknessWithPathCount = -1;
  Ref<DepthSortExtender> Extender;
  SortOrder SortKidsInto = SortOrder::BehindParent;
  SortBasesBy SortAttachedBasesBy = SortBasesBy::Normal;
  bool ForceToFront = false;

  /// Something was put onto, or taken off, this thing. Pre runs inside the call, post late in the frame.
  AttachEvent OnAttachPre, OnAttachPost, OnDetachPre, OnDetachPost;
  /// The same for whatever rests on this thing: a chair hears of the hat on its sitter.
  AttachEvent OnAttachedToChildPost, OnDetachedFromChildPre;

  Ref<ComponentContainer> owner;
  /// Every base somewhere below this one.
  List<Ref<ComponentContainer>> AttachedBases;
  /// As saved; restores the order while loading.
  int SiblingIndex = -1;
  /// While attached: the outermost base above, the nearest base above, and the container directly above.
  Ref<DepthSort> CurrentBaseSorter;
  Ref<DepthSort> parentBaseSorter;
  Ref<ComponentContainer> parentCc;
  Ref<GameObject> overrideSortParent;

  void Awake(const Ref<ComponentContainer>& container) override;
  /// With an extender that asks for it, gathers the bases below afresh.
  void OnOwnerStart() override;
  /// Leaves the scene's depth order, unless the whole scene goes with it.
  void OnOwnerDestroy() override;
  void Reset();

  /// Sorts a falling thing as if it stood at `future_y` already.
  void Sort(float future_y = kInfinity);
  float GetFutureYPos() const { return futureY; }
  void CalculateBaseThickness();
  void UpdateInternalHierarchy(SortOrder order);
  void ChangeSortArea(const Ref<CollisionArea>& area);
  /// This thing's box with everything that is laid out inside it.
  const Bounds& Thickness() const { return accumulatedSize; }

  void AttachToParentDepthSorter(const Ref<GameObject>& parent, bool processLater = false, int siblingIndex = -1);
  void DetachFromParentDepthSorter();
  /// Lays this thing out under another object than its parent.
  void AttachToOverrideSortParent(const Ref<GameObject>& parent);
  void DetachOverrideSortParent();

  bool IsBase() const { return SortingType == SortType::Base; }
  Ref<GameObject> GetParent() const;
  Ref<DepthSort> GetParentBaseDepthSort() const;
  /// The outermost base above, or this one; logs an error and gives none when that is no base.
  Ref<DepthSort> GetBasiestDephtSort();
  Ref<ComponentContainer> GetPrevParentCC() const { return PrevParentCC; }
  bool HasAdoptedChildren() const { return !overrideSortChildren.empty(); }
  int GetChildCount() const;
  Ref<ComponentContainer> GetComponentContainerInChild(int index) const;
  List<Ref<ComponentContainer>> GetComponentContainersInChildren() const;

  // The scene's order of bases

  bool IsInBaseDepthHandlers() const;
  void OverrideAddToBaseDepthHandlers();
  void Cleanup();
  static void CleanStatics();
  /// Lower is nearer the viewer.
  float GetTheY() const;
  /// Whether a wider base in front of `depthTest` would hide the area; collects the areas of those that would.
  static bool SmallerThanOtherObject(const Ref<PlaysetObject>& po, const Ref<CollisionArea>& testArea, float depthTest,
                                     List<Ref<CollisionArea>>& covering);

 private:
  friend class SceneDepthHandler;
  enum class Pass { Normal, FrontsAndBacks };
  struct Nodes;
  struct Looks;

  // What the handler does late in the frame.
  void _PendingS();
  void _PendingCBT();
  void _PendingATPDS();
  void _PendingDFPDS();
  static void _PendingSZ();

  Nodes& GetNodes();
  void CalculateInstanceThickness();

  void OrderAmongSiblings(const Ref<GameObject>& parent, SortBasesBy rule);
  void MarkCharacterAsPlayedWith() const;
  /// Applies the action to the sorter of each container that carries this one's carrier, nearest first: what is put
  /// on someone who sits on a chair reaches the chair too.
  void ApplyToAttachmentPointAncestors(void (DepthSort::*apply)(DepthSort& ancestor));
  void NotifyOnAttachedToChildPost(DepthSort& ancestor) { ancestor.OnAttachedToChildPost(owner); }
  void NotifyOnDetachedFromChildPre(DepthSort& ancestor) { ancestor.OnDetachedFromChildPre(owner); }

  bool GrowsForwards() const {
    return SortInHierarchy == SortOrder::AheadParent || SortInHierarchy == SortOrder::Front;
  }
  void GrowPrepared();
  bool DoGrowSorting(Pass pass);
  void GrowSortNode(DepthSort& target);
  int& Cursor(Pass pass);

  float futureY = kInfinity;
  bool hasSetup = false;
  bool hasInit = false;
  Ref<ComponentContainer> PrevParentCC;
  List<Ref<ComponentContainer>> overrideSortChildren;
  Bounds selfThickness;
  Bounds accumulatedSize;
  std::shared_ptr<Nodes> nodes_;
  std::shared_ptr<Looks> looks_;

  // Only meaningful during a grow run.
  List<Ref<DepthSort>> overrideChildrenInSorting;
  float sortParentLocalZ = 0;
  int normalGrowSortingChildIterationIndex = 0;
  int frontAndBackGrowSortingChildIterationIndex = 0;
  bool needsGrowSetup = false;
  Ref<DepthSort> parentDepth;
};

}  // namespace kivo
