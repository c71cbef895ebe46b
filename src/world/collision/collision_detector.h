#pragma once

#include "core/objects/kivo_component.h"
#include "engine/base/event.h"
#include "engine/math/vector.h"

namespace kivo {

class Collider;
class CollisionArea;
class PlaysetObject;
class PolygonCollider;

/// A place where a thing could stand.
struct CollisionHit {
  Ref<Collider> collisionCollider;
  Vector2 collisionPoint;
};

/// Finds where a thing that is let go can come to rest, and how it stands there without hanging over an edge.
class CollisionDetector : public KivoComponent {
 public:
  using CollisionHit = kivo::CollisionHit;
  enum class LeftOrRight { Left, Right };

  /// The edge of a polygon that is highest above some x.
  struct TopEdge {
    Vector2 leftVertex;
    Vector2 rightVertex;
    int leftVertexIndex = 0;
    int rightVertexIndex = 0;
    float highestPosY = -100000;
  };

  /// The footprint: its bottom edge is what stands on surfaces.
  Ref<CollisionArea> GroundCollisionBox;
  Ref<CollisionArea> AltWidthCollisionBox;
  /// The layers that the owner may land on: by default water, shelves, containers, bins, tills, floors and ice.
  int LayerMask = 1 << 4 | 1 << 8 | 1 << 10 | 1 << 11 | 1 << 12 | 1 << 14 | 1 << 19;
  /// With the hits, and whether they lie above.
  Event<const List<CollisionHit>&, bool> OnBoxCastHit;

  void Awake(const Ref<ComponentContainer>& container) override;
  /// Forgets the scene's clamp area.
  static void CleanUp() { clampArea = nullptr; }

  Ref<CollisionArea> GetWidthTestArea() const {
    return AltWidthCollisionBox ? AltWidthCollisionBox : GroundCollisionBox;
  }
  int GetLayerMask() const { return LayerMask; }
  void ResetToOriginalLayermask() { LayerMask = layerMaskOriginal; }
  void ModifyLayermask(bool setState, bool applyToOriginal, int layersToChange);
  static bool IsInLayerMask(const Ref<GameObject>& object, int mask);
  static bool IsInLayerMask(int layerFlag, int mask) { return (layerFlag & mask) != 0; }

  bool IsAllowedToAttach(const Ref<ComponentContainer>& attachToCC) const;
  /// Raises OnBoxCastHit with the places found; without any, only re-sorts the owner.
  void SmartCollide();

  // Where the owner must be for the area (by default its footprint) to stand at the point.
  Vector3 GetClampedPosition(const Ref<Collider>& collider, Vector2 point, const Ref<CollisionArea>& area = nullptr,
                             bool isMirrored = false) const;
  /// As if the owner stood at the point's x.
  Vector3 GetClampedPositionOverrideX(const Ref<Collider>& collider, Vector2 point,
                                      const Ref<CollisionArea>& area = nullptr) const;
  /// `offset` is the margin to the edge, as a share of the area's width.
  Vector3 GetNonStrictClampedPosition(const Ref<Collider>& collider, Vector2 point, float offset,
                                      const Ref<CollisionArea>& area = nullptr, bool isMirrored = false) const;
  float GetOffsetYToTransformWorldPosY(float currentPosY = 0, const Ref<CollisionArea>& area = nullptr) const;
  /// On the top edge of a slope.
  Vector3 GetPositionWithTopEdgePositionY(const Ref<PolygonCollider>& polygon, Vector2 point) const;
  static bool GetHighestEdgeVerticesCrossingPointX(const Ref<PolygonCollider>& polygon, Vector2 point, TopEdge& edge);

  // Steps of the search.
  bool RaycastDownwards(Vector2 origin, const Ref<Collider>& collider, Vector2& highestHitPoint) const;
  bool CheckFuturePoint(const Ref<Collider>& collider, Vector2 testPosition, LeftOrRight dir) const;
  void GetLowerCorners(const Ref<Collider>& collider, Vector2 testPoint, Vector2& bottomLeft,
                       Vector2& bottomRight) const;
  float LowestYInAreaSet(const List<Ref<CollisionArea>>& areas) const;
  bool CheckBlockerBottom(float lowestYInAreaSet, CollisionHit& hit) const;

 private:
  using Hits = List<CollisionHit>;

  static bool StandsOn(const Collider& collider, Vector2 point);
  Hits SmartCollideInternal(bool tryClamp, bool tryUpwards);
  bool MoveIntoScene() const;
  bool AddSurfacesUnderCorners(Hits& hits, bool upwards) const;
  void AddSurfacesAroundCenter(Hits& hits) const;
  List<Ref<Collider>> OpenSurfaces(int mask) const;
  void AddSurfacesInTheWay(Hits& hits, bool upwards) const;
  bool MayLandOn(const Ref<Collider>& collider) const;
  bool LowerOntoCollider(CollisionHit& hit) const;
  bool KeepInSight(CollisionHit& hit) const;

  static inline Ref<CollisionArea> clampArea;
  Ref<PlaysetObject> owner;
  int layerMaskOriginal = 0;
};

}  // namespace kivo
