#pragma once

#include "engine/base/ref.h"
#include "engine/math/vector.h"

namespace kivo {

class PlaysetObject;
class SkiSlope;
class TappableObject;

/// One sled on its way down a slope: the edge of the polygon under it, and how it moves.
class SkiingObject {
 public:
  static constexpr float FASTMOVER_BASESPEED_MOD = 5;
  static constexpr float FASTMOVER_DRAG_MOD = 1;
  static constexpr float FASTMOVER_GRAVITY_MOD = 0.75f;

  SkiingObject(const SkiSlope& slope, Ref<PlaysetObject> skier);

  Ref<PlaysetObject> Skier;
  Vector2 CurrentDirection = Vector2::Down();
  /// Along the edge, in the slope's direction.
  Vector2 SurfaceDirection;
  /// The polygon's indices of the two ends of the edge under it.
  int LeftVertexIndex = 0;
  int RightVertexIndex = 0;
  float ProgressToRightVertex = 0;
  float ProgressToLeftVertex = 0;
  float EdgePosY = 0;
  /// The edge's steepness; positive downhill.
  float SlopeMod = 0;
  float Speed = 0;
  bool WasFastMover = false;
  /// The slope's, or 0 for a skier that was put on an uphill edge.
  int SlopeDirection = 0;

  bool IsFastMover() const;
  float GetSpeedMod() const { return IsFastMover() ? FASTMOVER_BASESPEED_MOD : 1; }
  float GetDragMod() const { return IsFastMover() ? FASTMOVER_DRAG_MOD : 1; }
  float GetGravityMod() const { return IsFastMover() ? FASTMOVER_GRAVITY_MOD : 1; }
  void SetInitialSpeed(const SkiSlope& slope);

  // Both return whether the skier is running above an edge.
  bool CalculateSurface(const SkiSlope& slope);
  bool UpdateEdgePos();
  bool HasLeftEdge() const;

  /// The middle of its underside.
  Vector2 GetPos() const;
  void SetPos(Vector2 bottom);
  void SetPosY(float y) { SetPos(GetPos().WithY(y)); }
  /// Puts it on the snow, heading along the edge.
  void KeepToEdge();
  /// Returns how far it moved sideways.
  float SetPosBasedOnSpeed(float brake);

 private:
  /// How far below the edge it was put down.
  float offsetToSlopeMaxY = 0;
  Ref<TappableObject> skierTappable;
  Vector2 skierOffset;
  /// The ends of the edge under it, in the world.
  Vector2 leftVertex;
  Vector2 rightVertex;
  bool isFastMover = false;
  bool isFastMoverIfTappableOn = false;
};

}  // namespace kivo
