#pragma once

#include "scenes/records/state_dict.h"

namespace kivo {

enum class ParentRemovalAction { NotRemoved, Trash, MoveToSidewalk };

/// Keeps the saved world whole when things are thrown away: what becomes of a record, and of those that hang on it.
class PlaysetSceneSaveUtils {
 public:
  static void TrashSICC(RecordPtr sicc, StateDict& stateDictionary);
  /// A thing that is neither here nor on the sidewalk is trashed when its scene is next used.
  static void TrashID(const IDcomponent& uniqueID, bool findInAllScenes = false);
  static void TrashIDs(const List<std::optional<IDcomponent>>& ids);
  static void TrashSICCOwnedByCharacter(const RecordPtr& destroyedSerializable);
  static void PutResetSICCInCacheScene(const RecordPtr& sicc);

  static void ResolveRemoteTrashes(PlaysetScene* scene);
  static void ParseSceneForSecondaryRemoteTrash(PlaysetScene* scene);
  static ParentRemovalAction ParentRemovedAction(const SerializableBaseCC& sbcc, PlaysetScene* currentScene,
                                                 bool shouldCheckIfParentWillBeRemoved);
  /// Sends a record whose parent has gone to the sidewalk, or adds it and its parts to `trash`.
  static void ActOnRemovedParent(ParentRemovalAction action, SerializableBaseCC& sbcc, StateDict& state,
                                 List<IDcomponent>& trash);

  /// The scene whose original state holds the record; null when it is unknown.
  static PlaysetScene* OriginalSceneOfSICC(const SerializableInternalCC& sicc);
  static bool HasSICCBeenRemovedInThisVersion(PlaysetScene* scene, const SerializableInternalCC& sicc);
  static bool DoesSICCHierarchyMatchPrefabHierarchy(const SerializableBaseCC& sbcc, PlaysetScene* scene);
  static bool IsSidewalkBaseSBCC(const SerializableInternalCC* sbcc);

  /// Characters who have lost their clothes get the default ones when they next load.
  static void DetectNakedCharacters();
  static void DetectNakedCharacters(const RecordPtr& sicc);
  static void DetectNakedCharacters(const StateDict& activeStateDict, const IDcomponent& key);
  static void ReplaceInvalidClothesWithDefaultClothes(const SerializableBaseCC& invalidClothes);

  static void CopySICCHierarchyFromOriginalScene(const IDcomponent& id, PlaysetScene* originalScene);

 private:
  /// Compares the saved parts below `transform`, from `position` on in the record's hierarchy, with the template's.
  static bool DoesSICCHierarchyMatchPrefabHierarchyInternal(const Ref<GameObject>& transform,
                                                            const SerializableBaseCC& sbcc, PlaysetScene* scene,
                                                            int& position);
};

}  // namespace kivo
