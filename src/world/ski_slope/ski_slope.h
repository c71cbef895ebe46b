#pragma once

#include "world/ski_slope/skiing_object.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

class PolygonCollider;

/// A hill that sleds run down by themselves, over the jumps, until they come to rest on the ground at its foot.
class SkiSlope : public WorldSurface {
 public:
  using SkiingObject = kivo::SkiingObject;

  /// A stretch between two points of the polygon, in either order, with rules of its own.
  struct VertexEvent {
    int StartIndex = 0;
    int EndIndex = 0;
    bool ShouldForceObjectToEdgeY = false;
    bool ShouldForceSpeed = false;
    float NewSpeed = 1;
    bool ShouldOverrideDrag = false;
    float NewDrag = 1;
    bool ShouldOverrideGravity = false;
    float NewGravity = 1;
  };

  float baseSpeed = 1;
  /// Taken once a frame.
  float drag = 1;
  float gravity = 1;
  Ref<GameObject> endSurface;
  List<VertexEvent> vertexEvents;
  /// 1 is downhill to the right, -1 to the left.
  int slopeDirection = 1;
  Ref<PolygonCollider> polygonCollider;

  int GetSlopeDirection() const { return slopeDirection; }
  /// The share of its sideways motion that a skier keeps; below 1 only on the last edge.
  float GetBrakeMod(const SkiingObject& skier, float speedSign) const;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Update() override;
  void OnObjectAttachedAndLanded(Ref<ComponentContainer> thing);
  void OnDetachThing(Ref<ComponentContainer> thing);

  /// False when its run is over.
  bool Run(SkiingObject& skier) const;
  VertexEvent SectionUnder(const SkiingObject& skier) const;
  void Glide(SkiingObject& skier, const VertexEvent& section) const;
  void Fly(SkiingObject& skier, const VertexEvent& section) const;

  List<SkiingObject> skiingObjects;
  int leftMostVertexIndex = 0;
  int rightMostVertexIndex = 0;
};

}  // namespace kivo
