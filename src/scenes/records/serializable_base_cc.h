#pragma once

#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"
#include "world/depth/serializable_depth_sort.h"

namespace kivo {

/// The record of an object that stands on its own: where it is, what it rests on, and which parts it has.
class SerializableBaseCC : public SerializableInternalCC {
 public:
  DECLARE_OBJECT_RECORD();
  bool TrySpawn() override;
  Ref<GameObject> SpawnInstance() override;
  void Save() override;
  void Load() override;
  void UpdateSceneAndSideWalkCategory() override;

  const std::optional<IDcomponent>& GetParentID() const { return parentID; }
  const std::optional<IDcomponent>& GetParentBaseID() const { return parentBaseID; }
  void NullifyParentIDs() { parentID = parentBaseID = std::nullopt; }
  void ReportMissingParent(std::string_view objectName) const;

  /// Binds a live object and its parts to their records. Parts that do not fit the record are repaired: the result
  /// is false when that took the object away.
  static bool InitLoading(const Ref<ComponentContainer>& container, const std::shared_ptr<SerializableBaseCC>& record);
  /// False, after logging why, when a part has no id or no record. Given the record of a made thing, a part whose
  /// record is lost keeps its template's state instead, under the id that the thing's record gives it.
  static bool LoadHierarchy(const Ref<GameObject>& transform, const List<IDcomponent>& ids, int& index, bool isMovable,
                            const SerializableInternalCC* madeThing = nullptr);
  static void SaveHierarchy(const Ref<GameObject>& transform, List<IDcomponent>& ids);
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
  void SaveParentAndPose();
  void LoadParent();
};

}  // namespace kivo
