#pragma once

#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"
#include "world/depth/serializable_depth_sort.h"

namespace kivo {

/// The record of an object that stands on its own: where it is, what it rests on, and which parts it has.
class SerializableBaseCC : public SerializableInternalCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();
  bool TrySpawn() override;
  Ref<GameObject> SpawnInstance() override;
  void UpdateSceneAndSideWalkCategory() override;

  const std::optional<IDcomponent>& GetParentID() const { return parentID; }
  const std::optional<IDcomponent>& GetParentBaseID() const { return parentBaseID; }
  void NullifyParentIDs() { parentID = parentBaseID = std::nullopt; }
  /// Reads the part that every version holds alike: whether it is on, its depth, its rotation, its parts, its
  /// position, what it rests on and its rotation again, which is the one kept.
  void ReadVersionCommon(SaveDataReader& reader);
  void ReportMissingParent(std::string_view objectName) const;
  /// While loading: the record names a parent that is not there to rest on.
  bool LostWhatItRestsOn(const ComponentContainer& owner) const;

  /// Binds a live object and its parts to their records. Parts that do not fit the record are repaired: the result
  /// is false when that took the object away.
  static bool InitLoading(const Ref<ComponentContainer>& container, const std::shared_ptr<SerializableBaseCC>& record);
  /// False, after logging why, when a part has no id or no record. Given the record of a made thing, a part whose
  /// record is lost keeps its template's state instead, under the id that the thing's record gives it.
  static bool LoadHierarchy(const Ref<GameObject>& transform, const List<IDcomponent>& ids, int& index, bool isMovable,
                            const SerializableInternalCC* madeThing = nullptr);
  static void SaveHierarchy(const Ref<GameObject>& transform, List<IDcomponent>& ids);
  /// The saved parts of a base object, each with its save state taken.
  static List<IDcomponent> SaveParts(ComponentContainer& owner);
  /// In the open scene, or in its elevator.
  static bool CCIsInOpenScene(const Ref<ComponentContainer>& container);
  static bool SICCIsInOpenScene(const SerializableInternalCC& record);

  class SerializableDepthSort SerializableDepthSort;
  /// The saved parts below the object, depth first.
  List<IDcomponent> Hierarchy;
  float xLocalPos = 0;
  float yLocalPos = 0;
  float zRot = 0;
  /// A derived record has already placed the object during this load.
  bool ParentSetByDerivedClass = false;
  bool IsActive = false;
  std::optional<IDcomponent> parentID;
  std::optional<IDcomponent> parentBaseID;

 private:
  /// The entries of the part that every version holds alike, in the order of the file, which ReadVersionCommon reads.
  static constexpr auto VersionCommon();
  // Saving: what a base object holds, whether its depth and pose are its own to keep, and what it rests on.
  /// What the base object rests on, when it is a thing with a record.
  static Ref<ComponentContainer> RestsOn(const ComponentContainer& owner);
  /// How high the object stands: a thing afloat on nothing is kept at the water's surface.
  static float HeightOf(const ComponentContainer& owner);
  static std::optional<IDcomponent> ParentIdOf(const ComponentContainer& owner);
  static std::optional<IDcomponent> ParentBaseIdOf(const ComponentContainer& owner);
  void FileWhereItLives(const ComponentContainer& owner);
  bool IsItsBase(const ComponentContainer& owner) const;
  bool KeepsItsDepth(const ComponentContainer& owner) const;
  bool KeepsItsPose(const ComponentContainer& owner) const;
  // Loading: what it rests on, unless a derived record placed it; then where it stands, unless it stands on a parent.
  Ref<ComponentContainer> FoundParent(const ComponentContainer& owner) const;
  void PutOnWhatItRestsOn(ComponentContainer& owner) const;
  Vector2 PositionAmongLostParents() const;
  void MoveToSidewalkIfLost(ComponentContainer& owner);
  std::optional<IDcomponent> ParentIdUnlessLost(const ComponentContainer& owner) const;
  std::optional<IDcomponent> ParentBaseIdUnlessLost(const ComponentContainer& owner) const;
  void LeaveWhatItDoesNotRestOn(ComponentContainer& owner) const;
  bool PlacesItself(const ComponentContainer& owner) const;
  bool TurnsItself(const ComponentContainer& owner) const;
  void StandWhereItWas(ComponentContainer& owner) const;
  void TakeItsDepth(ComponentContainer& owner) const;
};

}  // namespace kivo
