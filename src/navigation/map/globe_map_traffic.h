/*
 * Models a district's traffic as a graph of waypoints, vehicles that drive along it, and the
 * meshes that show their heading. A waypoint lists the links leading on from it, and a vehicle
 * holds two legs at once, the one it drives and the one after it, so that a turn can be judged
 * before it is reached. Waypoints and vehicles refer to each other: a waypoint names its child
 * vehicles and the one allowed through, a vehicle its start, target and parent waypoints. The
 * static lists and the time factor are shared by all districts.
 */
#pragma once

#include <optional>

#include "core/objects/component_container.h"
#include "core/util/range_float.h"

namespace kivo {

class GlobeDistrict;
class GlobeMapVehicleAnimationController;
// Declared ahead because the waypoint class holds references to vehicles while the vehicle class,
// further down, uses the waypoint's nested type by value and so needs the waypoint defined first.
class GlobeMapVehicleWaypointFollower;
class MeshAnimationAsset;
class MeshAnimator;
class Renderer;

/// The class of a road; its value is the speed limit in world units per second.
enum class RoadType : int32_t { None = 0, Alley = 1, DirtRoad = 2, Street = 4, Highway = 5 };
enum class WaypointOccupation { None, Earmarked, Occupied };

/// A point of a district's little road network, and the roads that lead on from it.
class GlobeMapVehicleWaypoint : public Behaviour {
 public:
  // One link of the graph, stored with the waypoint it leaves from. The depth flag belongs to the
  // link and not to the waypoint, so two roads into the same waypoint can be drawn differently.
  struct WaypointReference {
    Ref<GlobeMapVehicleWaypoint> Waypoint;
    /// A vehicle driving here is drawn with this waypoint rather than the one it comes from.
    bool UseThisDepthArea = false;
  };

  static inline List<Ref<GlobeMapVehicleWaypoint>> AllWaypoints;

  RoadType Type = RoadType::None;
  float RoadWidth = 0.4f;
  float probabilityOfUsingWaitTime = 1;
  RangeFloat waitTimeRange;
  bool ShouldOnlyAllowOneVehicleToPass = false;
  Ref<GlobeMapVehicleWaypointFollower> CurrentlyAllowedVehicle;
  WaypointOccupation OccupationStatus = WaypointOccupation::None;
  List<WaypointReference> ConnectedWaypoints;
  List<Ref<GlobeMapVehicleWaypointFollower>> ChildVehicles;

  Vector2 GetWorldPos();
  bool IsActive() const;
  float GetRandomizedWaitTime() const;
  // The enum's numbers are the speeds, so renumbering RoadType changes how fast traffic may go:
  // Street gives 4, Highway 5, and an untouched waypoint of type None gives 0.
  int GetSpeedLimit() const { return static_cast<int>(Type); }
  void TryRemoveWaypointFromConnections(const Ref<GlobeMapVehicleWaypoint>& waypoint);
  void TryReplaceWaypointInConnections(const Ref<GlobeMapVehicleWaypoint>& old,
                                       const Ref<GlobeMapVehicleWaypoint>& replacement);
  Ref<kivo::ComponentContainer> Container() const { return container; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void LateUpdate() override;

  Ref<kivo::ComponentContainer> container;
  Ref<GlobeDistrict> ownerDistrict;
  // Starts at -1, which a clock counting up from zero does not return, so the zeroed
  // cachedWorldPos can be told from a fetched one.
  float lastTimeFetchedWorldPos = -1;
  Vector2 cachedWorldPos;
};

/// A little car or van that drives the district's roads: it picks its way at random, keeps right, slows for turns
/// and waits its turn on single lanes.
class GlobeMapVehicleWaypointFollower : public ComponentContainer {
 public:
  using WaypointReference = GlobeMapVehicleWaypoint::WaypointReference;

  static constexpr float PATH_MIN_SIMILARITY_TO_NOT_COUNT_AS_TURN = 0.95f;
  static inline List<Ref<GlobeMapVehicleWaypointFollower>> allVehicles;
  static inline float globalTimeMod = 1;
  // The factor is static, so one call changes it for all vehicles in all districts; the value is
  // stored as given, without a range check.
  static void SetGlobalTimeMod(float mod) { globalTimeMod = mod; }

  float speedMin = 1;
  float accelerationForce = 0.5f;
  float decelerationForce = 0.5f;

  void ScheduleScaleUp(float delay);
  float Progress() const { return progressTowardTarget; }
  Ref<GlobeMapVehicleWaypoint> StartWaypoint() const { return currentPathStart.Waypoint; }
  Ref<GlobeMapVehicleWaypoint> TargetWaypoint() const { return currentPathTarget.Waypoint; }
  bool IsTargetATurn() const { return isTargetATurn; }

  void ManagedLateUpdate() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  // Both the waypoint to avoid and the result may be empty, so a caller has to test the result
  // before using it as a leg's end.
  std::optional<WaypointReference> GetTargetWaypointReference(
      const WaypointReference& startWaypointRef, const std::optional<WaypointReference>& tryIgnoreWaypointRef);
  void StartPath();
  void ComputeLane();
  void UpdateDepth();
  void UpdateScale();
  Vector2 Offset(const WaypointReference& from, const WaypointReference& to) const;
  static Vector2 Direction(const WaypointReference& from, const WaypointReference& to);

  float currentPathStartWaitTime = 0;
  float timeWaited = 0;
  float currentSpeed = 0;
  float speedMod = 0;
  float timeToTarget = 0;
  float timeToMinSpeed = 0;
  float currentPathLength = 0;
  float distanceTraveledOnPath = 0;
  float distanceToTarget = 0;
  float progressTowardTarget = 0;
  bool isOnFirstPath = true;
  bool isStartATurn = false;
  bool isTargetATurn = false;
  bool hasPath = false;
  WaypointReference currentPathStart;
  WaypointReference currentPathTarget;
  WaypointReference nextPathStart;
  // Optional, unlike the other three path ends, so the vehicle can be on a leg with no following
  // one chosen. Test it before reading the next leg.
  std::optional<WaypointReference> nextPathTarget;
  Vector2 currentPathStartRightPos;
  Vector2 currentPathTargetRightPos;
  Vector2 intersectionPos;
  Vector2 previousIntersectionPosLocal;
  Vector2 currentPathRightHandSideOffset;
  Vector2 nextPathRightHandSideOffset;
  Ref<GlobeMapVehicleAnimationController> animationController;
  Ref<GlobeMapVehicleWaypoint> currentParentWaypoint;
  Ref<GlobeMapVehicleWaypoint> previousParentWaypoint;
  bool isScaling = false;
  float scaleDelay = 0;
};

/// Shows a vehicle's still frame for its heading, mirrored as needed, and plays its moving layer while it drives.
class GlobeMapVehicleAnimationController : public Behaviour {
 public:
  static constexpr int FRAME_INDEX_BACK = 0;
  static constexpr int FRAME_INDEX_FRONT = 1;
  static constexpr int FRAME_INDEX_SIDE = 2;
  // Shares index 2 with FRAME_INDEX_SIDE: a single side frame and a separate left frame sit in the
  // same place, and index 3 has a meaning just for assets that draw both sides. Changing one of
  // the two constants means changing the other.
  static constexpr int FRAME_INDEX_LEFT = 2;
  static constexpr int FRAME_INDEX_RIGHT = 3;
  static constexpr float MIN_ANGLE_DEVIANCE_FROM_HORIZONTAL_TO_ANIMATE_AT = 10;

  Ref<MeshAnimator> animator;
  Ref<MeshAnimationAsset> animation;
  Ref<MeshAnimator> loopingAnimator;
  Ref<MeshAnimationAsset> loopingAnimationBack;
  Ref<MeshAnimationAsset> loopingAnimationFront;
  Ref<MeshAnimationAsset> loopingAnimationRightAndLeft;
  Ref<MeshAnimationAsset> loopingAnimationRight;
  Ref<MeshAnimationAsset> loopingAnimationLeft;

  void SetAnimationFrameBasedOnAngle(float angle, float timeMod);
  int ChosenFrame() const { return chosenFrame; }

 protected:
  void Start() override;

 private:
  void Update() override;

  Vector2 previousPosition;
  Ref<MeshAnimationAsset> currentLoopingAnimation;
  Ref<Renderer> loopingAnimatorRenderer;
  bool hasFramesForLeftAndRight = false;
  int chosenFrame = 0;
};

}  // namespace kivo
