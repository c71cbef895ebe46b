#pragma once

#include <functional>
#include <optional>

#include "core/objects/save_state.h"
#include "core/tags/tag.h"
#include "core/update/counted_behaviour.h"
#include "scenes/records/record_fwd.h"
#include "world/depth/depth_sort.h"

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
 public:
  using SerializableInternalCC = kivo::SerializableInternalCC;
  using SerializableBaseCC = kivo::SerializableBaseCC;
  using AttachDelegate = Event<Ref<ComponentContainer>>;

  enum class LoadType { NOT, LOADING, LOADED };

  static inline bool ApplicationQuitting = false;

  /// A derived class appends its own before it calls this class's Awake: `MyComponents.Add(&Tappable)`.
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

  /// For sub-components that must copy their state when the object is made during play.
  virtual void SyncLoadStateWhenInstantiated() {}
  /// Right after a record was bound to the object.
  virtual void PostLoad() {}
  virtual RecordPtr ConstructSerializableObject();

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
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnQuit() override { ApplicationQuitting = true; }

 private:
  template <class T>
  Ref<T> Expected(Ref<T> found) const {
    if (!found) LogMissing(typeid(T));
    return found;
  }
  void LogMissing(const std::type_info& type) const;

  mutable std::optional<bool> _isPlayScene;
};

}  // namespace kivo
