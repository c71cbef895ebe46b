#pragma once

#include "core/objects/component_container.h"
#include "engine/math/random.h"

namespace kivo {

class Character;
class SideWalkCategorySign;
class SideWalkToggleController;

/// The pavement below a place on which the characters of the street view stand in a row, with grey silhouettes
/// beyond both ends for those who wait further along.
class SideWalkCharacterFloor : public ComponentContainer {
 public:
  static constexpr float SIDE_WALK_Y_POSITION = -0.2f;
  static constexpr float TARGET_POSITION_SPACING = 3.5f;
  /// Enough for a silhouette chunk on each side of the widest screen.
  static constexpr int SILHOUETTE_POOL_SIZE = 14;
  static constexpr const char* SILHOUETTE_POOL_NAME = "SilhouettePool";

  /// The floor of the open scene; found there when none is known.
  static Ref<SideWalkCharacterFloor> Instance();

  /// Left to right, which is also the order of the roster.
  List<Ref<Character>> CharactersOnSidewalk;
  Ref<GameObject> LeftExit;
  /// Pinned to the right edge of the screen.
  Ref<GameObject> RightExit;
  Ref<SideWalkToggleController> MySideWalkToggleController;
  List<Ref<GameObject>> AdultSilhouettes;
  List<Ref<GameObject>> OldPeopleSilhouettes;
  List<Ref<GameObject>> KidSilhouettes;
  List<Ref<GameObject>> BabySilhouettes;
  List<Ref<GameObject>> FantasySilhouettes;
  Ref<kivo::SideWalkCategorySign> SideWalkCategorySign;

  // Kept for the whole run.
  static inline List<Ref<GameObject>> adultSilhouettesPool;
  static inline List<Ref<GameObject>> oldPeopleSilhouettesPool;
  static inline List<Ref<GameObject>> kidSilhouettesPool;
  static inline List<Ref<GameObject>> babySilhouettesPool;
  static inline List<Ref<GameObject>> fantasySilhouettesPool;

  List<Ref<GameObject>> leftSilhouettes;
  List<Ref<GameObject>> rightSilhouettes;

  // The row
  void AddCharacterFillPosition(const Ref<Character>& characterToAdd, bool manuallyDropped);
  void AddCharacterFillSides(const Ref<Character>& characterToAdd);
  void PostAdd(const Ref<Character>& characterToAdd, bool updateSilhouettePositions);
  void RemoveCharacter(const Ref<Character>& character);
  void ReorganizeCharacters();
  void MakeCharactersWalk(const Ref<Character>& excludeCharacter);
  void OffsetCharacters(float offset);

  // Walking in and out
  void EnterSideWalk();
  void LeaveSideWalkPositionBased();
  void LeaveSideWalkIndexBased();
  void SetSidewalkPositionLeftScreenEdge(const Ref<Character>& character);
  void SetSidewalkPositionRightScreenEdge(const Ref<Character>& character);
  /// Sends the character to the edge on that side, walking at its own pace.
  void WalkOff(const Ref<Character>& character, bool toTheLeft);
  Vector2 GetLeftEdgePosition(float extraWidthRight, float yPos);
  Vector2 GetRightEdgePosition(float extraWidthLeft, float yPos);
  void OnOpenSidewalk();
  void OnCloseSidewalk();

  // Silhouettes (sidewalk_silhouettes.cpp)
  Routine PopulateSilhouettes();
  /// Lays the silhouettes out for the roster as it stands now.
  void LayOutSilhouettes();
  void PoolAllSilhouettes();
  void PoolSilhouette(const Ref<GameObject>& silhouette);
  /// The pool of the group that stands for this roster entry.
  List<Ref<GameObject>>& GetSilhouetteCategoryPrefab(int rosterIndex);
  static Ref<GameObject> FindAvailableSilhouetteFromPool(const List<Ref<GameObject>>& pool);
  /// The open place's street view draws from a generator of its own, which goes on from visit to visit: whoever stands
  /// on it, or in any other place, moves nobody's chance elsewhere.
  static RandomGenerator& Chance();

  // What the characters carry
  void DisableChildEffects();
  void EnableSomeChildEffects();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CreateSilhouettePools();
  Ref<GameObject> TakeSilhouette(int rosterIndex);
  void ShiftSilhouettes(float leftOffset, float rightOffset);
  Routine DisableChildEffectsNextFrame();
  /// Two footstep loops go with the row, one from each side of the camera.
  static void PlayFootsteps(const Ref<Character>& lastLeft, const Ref<Character>& firstRight, bool fast);

  static inline Ref<SideWalkCharacterFloor> instance;
  static inline Ref<GameObject> poolHolder;
};

}  // namespace kivo
