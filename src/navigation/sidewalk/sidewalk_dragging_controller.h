#pragma once

#include "core/dragging/draggable.h"
#include "core/objects/component_container.h"
#include "world/touch/v_touch.h"

namespace kivo {

class CollisionArea;
class ParticleSystem;
class TouchInputParser;

/// The endless pavement of the street view: it follows a sideways drag, springs back, and past a threshold brings
/// the next characters along.
class SideWalkDraggingController : public ComponentContainer {
 public:
  static constexpr float CHUNK_SWITCH_LERP_TIME = 0.3f;
  /// The overlap between neighbouring tiles.
  static constexpr float SAFETY_OFFSET = 0.05f;

  static inline Ref<SideWalkDraggingController> Instance;

  Draggable Drag;
  /// Where a character counts as standing on the street view.
  Ref<CollisionArea> CharacterDetectionArea;
  /// Always left to right.
  List<Ref<GameObject>> Tiles;
  Ref<ParticleSystem> CharacterSpawnParticles;
  Ref<GameObject> BaseLocalPositionOnThis;
  /// Move with the strip while it is dragged; the floor is one.
  List<Ref<GameObject>> Followers;

  float tileWidth = 0;
  float totalTilesWidth = 0;
  float targetPosition = 0;
  bool autoMove = false;
  bool switchingChunk = false;
  /// Moving the strip to the right brings the characters to the left.
  bool goingRight = false;
  float triggerSwitchDistance = 3.5f;
  float chunkSwitchingFrom = 0;
  float chunkSwitchCurrentLerpTime = 0;

  void UpdateWrapping();
  /// Without a touch when a character that dragged the strip is let go.
  void OnRelease(const VTouch* touch, bool insideTouchArea);
  Ref<TouchInputParser> GetTouchParser() const { return touchParser; }
  bool IsTouchBusy() const;
  bool IsSwitchingChunk() const { return switchingChunk; }
  bool IsDraggingSidewalk() const { return Drag.IsDragging(); }
  void UpdateMinAndMaxPositions();
  void Clamp();
  void CenterSidewalk();
  void DragInNewChunk(bool goingRight);
  void OnOpenSidewalk();
  void OnCloseSidewalk();

  Ref<GameObject> GetLeftMostTile() const { return Tiles[0]; }
  Ref<GameObject> GetRightMostTile() const { return Tiles[Tiles.Count() - 1]; }
  Ref<GameObject> GetNextLeftMostTile() const { return Tiles[1]; }
  Ref<GameObject> GetNextRightMostTile() const { return Tiles[Tiles.Count() - 2]; }
  static float GetCenterOfSilhouettes(const List<Ref<GameObject>>& silhouettes);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void ManagedUpdate() override;

 private:
  void LayTiles();
  Routine SetUpTiles();
  void OnPick(const VTouch& touch, bool insideTouchArea);
  void OnHold(const VTouch& touch, bool insideTouchArea);
  void OnMove(const VTouch& touch, bool insideTouchArea);
  void OnParserRelease(const VTouch& touch, bool insideTouchArea) { OnRelease(&touch, insideTouchArea); }
  void StepChunkSwitch();
  /// Steps a chunk switch instead, while one runs.
  bool FollowsFinger();
  void FinishChunkSwitch(const List<Ref<GameObject>>& silhouettes);
  void SetStripX(float x);
  float TileHalfWidth(const Ref<GameObject>& tile) const;

  Ref<TouchInputParser> touchParser;
  /// A switch without silhouettes to aim for has been reported.
  bool reportedMissingSilhouettes = false;
};

}  // namespace kivo
