#pragma once

#include <functional>
#include <optional>

#include "core/objects/phase_order.h"
#include "core/objects/save_state.h"
#include "core/tags/tag.h"
#include "core/update/counted_behaviour.h"
#include "scenes/records/record_fwd.h"
#include "world/depth/depth_sort.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

class AcceptableTagsBehaviour;
class MeshAnimator;
class OverrideSortBehaviour;
class PlaysetLitObject;
class StainMaker;
class TagBehaviour;
class UnAcceptableTagsBehaviour;

/// Anything in the world that is remembered, has a depth, and can carry or be carried.
class ComponentContainer : public CountedBehaviour {
  struct Program;
  /// First, near the head of the object, which the updater reads ahead.
  const Program* program_ = nullptr;

 public:
  using SerializableInternalCC = kivo::SerializableInternalCC;
  using SerializableBaseCC = kivo::SerializableBaseCC;
  using AttachDelegate = Event<Ref<ComponentContainer>>;

  enum class LoadType { NOT, LOADING, LOADED };

  /// The step of a PHASE_ORDER list that stands for the list of the same phase that its base class states.
  static constexpr phases::BaseOrderMark BaseOrder{};
  static inline bool ApplicationQuitting = false;
  /// Set by the bake's data check: loading refuses sub-components that could never work where they are authored.
  static inline bool RefuseDeadParts = false;

  /// The sub-components in the order in which they wake, save and load: those named where each class is registered,
  /// the most derived class's first, unless the class states `PHASE_ORDER(Class, Wake, ...)`; the save state and the
  /// depth sorter always last.
  List<Ref<KivoComponent>> MyComponents;
  SaveState MySaveState;
  DepthSort DepthSorting;
  LoadType LoadedThis = LoadType::NOT;
  /// Taken out of the scene for the sidewalk, so that its destruction has no side effects.
  bool DestroyedBySidewalk = false;
  /// Null until first built or bound.
  RecordPtr MySICC;

  // These register themselves here.
  Ref<kivo::TagBehaviour> TagBehaviour;
  Ref<kivo::AcceptableTagsBehaviour> AcceptableTagsBehaviour;
  Ref<kivo::UnAcceptableTagsBehaviour> UnAcceptableTagsBehaviour;
  Ref<kivo::OverrideSortBehaviour> OverrideSortBehaviour;
  Ref<StainMaker> MyStainMaker;
  Ref<PlaysetLitObject> cachedPLO;

  /// Moving on its own: falling, arcing, bouncing, sinking or gliding to a place.
  bool Falling = false;
  /// Raised by a surface with the thing that was put onto it, or taken off.
  AttachDelegate OnAttachPost, OnDetachPost;
  AttachDelegate OnObjectLandedOnThis;

  // Diagnostics of the save system.
  Event<Ref<GameObject>, const List<IDcomponent>&> OnSaveHierarchyDebug;
  Event<const std::string&> OnLoadHierarchyCrash;

  /// The parser beside the container, whose taps it hears.
  Ref<TouchInputParser> TappedThrough() const;
  /// From now until the disable, `tapped` follows each release inside that parser's area that comes less than `limit`
  /// seconds after its pick: a tap by the one tap rule. Without a parser, which the bake refuses for a switch, nothing
  /// is heard.
  void HearTaps(double limit, std::function<void()> tapped);
  /// Whether anything can tap the container's switches: a switch on one that cannot is dead. By default, whether it
  /// has a parser beside it.
  virtual bool HearsTaps() const { return static_cast<bool>(TappedThrough()); }
  /// The parser through which the container itself judges what a tap is. Its two-state switch then waits to be told;
  /// without one the switch turns on the touch-down of its own parser.
  virtual Ref<TouchInputParser> JudgesTapsThrough() const { return nullptr; }
  /// Runs one phase: the container's own callback first, then each sub-component that has the phase, in the order of
  /// registration, unless the class states another with PHASE_ORDER. The container's own parts start before the
  /// callback and end right after it. The engine and the updater call the phases of
  /// the object's life, its validation and its destruction included; the touch phases and the load sync are the
  /// container's to call, and it states their lists: a part that takes only those and that no list names is dead.
  void RunPhase(PartPhase phase);
  void RunManagedUpdate() final { RunPhase(PartPhase::Update); }
  void RunManagedLateUpdate() final { RunPhase(PartPhase::LateUpdate); }
  /// Brings an object made during play in line with its state: its load sync, sub-components included.
  void SyncLoadStateWhenInstantiated() { RunPhase(PartPhase::LoadSync); }
  void ReadAhead(bool late) const final;
  const List<std::ptrdiff_t>* FlagsToReadAhead(bool late) const final;
  /// Right after a record was bound to the object.
  virtual void PostLoad() {}
  /// Takes the sub-components of each entry of a list of registered structs, which the registration of the class does
  /// not reach, among its parts, each struct's in the order of its registration: a lift's buttons' sounds. Called in
  /// the class's `Awake` before the container's own, so that they wake after the registered parts; they end their
  /// subscriptions on disable, and no other phase reaches them.
  template <class Entry>
  void TakePartsOfEach(List<Entry>& entries) {
    for (Entry& entry : entries) TakePartsOf(typeid(Entry), &entry);
  }
  /// The record that the class, or its nearest base that names one, is saved in.
  RecordPtr ConstructSerializableObject();

  const List<Ref<KivoComponent>>& Components() const { return MyComponents; }
  const IDcomponent& ID() const { return MySaveState.MyID; }
  bool IsLoading() const { return LoadedThis == LoadType::LOADING; }
  bool IsPlayScene() const;
  bool HasTag(Tag tag) const;
  /// The gravity factor of the object's tags; 1 without any.
  float GravityMod() const;
  std::string GetPrefabPath() const;

  /// Climbs through direct parents only: a parent without a container ends the search.
  Ref<ComponentContainer> GetBaseObject();
  /// The outermost base object at or above this one.
  Ref<ComponentContainer> GetBasiestObject();
  static Ref<ComponentContainer> GetBaseObjectForTransform(const Ref<GameObject>& transform);
  /// Appends those above this one, nearest first.
  void GetAllParentBaseObjects(List<Ref<ComponentContainer>>& list) const;

  /// The front-most of a list that is not empty; the later one on a tie.
  template <class T>
  static Ref<T> GetComponentContainerWithLowestZ(const List<Ref<T>>& list) {
    Ref<T> best = list[0];
    for (const Ref<T>& entry : list) {
      if (entry->Position().z <= best->Position().z) best = entry;
    }
    return best;
  }

  void SetRenderersEnabled(bool enabled);
  /// The saved containers below this object, inactive ones too.
  List<Ref<ComponentContainer>> GetSerializableChildCCs() const;
  /// Leaves out other movable objects.
  static void GetAnimatorsInHierarchyRecursively(const Ref<GameObject>& transform, List<Ref<MeshAnimator>>& list);

  // These log an error when there is none.
  template <class T>
  Ref<T> GetSafeComponent() const {
    return Expected(GetComponent<T>());
  }
  template <class T>
  Ref<T> GetSafeComponentInChildren() const {
    return Expected(GetComponentInChildren<T>());
  }
  template <class T>
  Ref<T> GetSafeComponentInParent() const {
    return Expected(GetComponentInParent<T>());
  }

 protected:
  /// Only a hint to the memory, from ReadAhead: the container's own fields that its update or late update reads.
  virtual void ReadAheadOwnFields(bool late) const {}
  void Awake() override;
  /// The container's own destruction, for a PHASE_ORDER list that names the class's own `OnDestroy` after steps of
  /// its base.
  void DestroyContainer() { ComponentContainer::OnDestroy(); }
  void OnQuit() override { ApplicationQuitting = true; }
  /// Its validation refuses sub-components that could never work here, with the fix, before the phase runs: a list
  /// of the phase leaves that out as little as it leaves out the engine's own bookkeeping.
  void RunCallback(Callback callback) final;

 private:
  template <class T>
  Ref<T> Expected(Ref<T> found) const {
    if (!found) LogMissing(typeid(T));
    return found;
  }
  void LogMissing(const std::type_info& type) const;
  void RefuseUnworkableParts();
  /// The sub-components of the registered struct of class `type` at `entry`.
  void TakePartsOf(const std::type_info& type, void* entry);

  static const Program& ProgramOf(ComponentContainer& container);

  mutable std::optional<bool> _isPlayScene;
};

}  // namespace kivo
