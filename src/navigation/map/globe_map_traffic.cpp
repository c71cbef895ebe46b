/*
 * Drives vehicles along a graph of connected waypoints and picks the picture that fits their
 * heading. A follower always plans one path ahead, because the corner and the braking at its
 * target depend on where it goes next. Its late update waits at the path's start if told to, then
 * moves along the right-hand lane until progress reaches 1, when StartPath shifts the planned path
 * into place and plans another. Waypoints that admit one vehicle are reserved through
 * OccupationStatus and CurrentlyAllowedVehicle, state shared by all followers: None, then
 * Earmarked when chosen, Occupied when a path starts there, and None again when that path ends.
 * Waypoints also act as the vehicles' scene parents, which decides their depth.
 */
#include "navigation/map/globe_map_traffic.h"

#include "core/update/behaviour_updater.h"
#include "engine/base/enum_name.h"
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "engine/math/random.h"
#include "navigation/map/globe_district.h"
#include "render/animation/mesh_animator.h"

namespace kivo {

namespace {

// On shorter paths the direction means little, so the vehicle keeps the picture it had.
constexpr float kMinDistanceForHeading = 0.001f;
constexpr float kSideBandLow =
    90 - GlobeMapVehicleAnimationController::MIN_ANGLE_DEVIANCE_FROM_HORIZONTAL_TO_ANIMATE_AT;
constexpr float kSideBandHigh =
    90 + GlobeMapVehicleAnimationController::MIN_ANGLE_DEVIANCE_FROM_HORIZONTAL_TO_ANIMATE_AT;
constexpr float kScaleUpX = 5;
constexpr float kScaleUpY = 7;

// The swapped arguments measure the angle clockwise from up: up is 0, right 90, left -90 and down
// 180.
float HeadingOf(Vector2 direction) { return std::atan2(direction.x, direction.y) * kRadToDeg; }

}  // namespace

REGISTER_STRUCT(GlobeMapVehicleWaypoint::WaypointReference, Waypoint, UseThisDepthArea);
REGISTER_COMPONENT(GlobeMapVehicleWaypoint, Behaviour, Type, RoadWidth, probabilityOfUsingWaitTime, waitTimeRange,
                   ShouldOnlyAllowOneVehicleToPass, ConnectedWaypoints);
REGISTER_STATE(GlobeMapVehicleWaypoint, OccupationStatus, CurrentlyAllowedVehicle);
REGISTER_COMPONENT(GlobeMapVehicleWaypointFollower, ComponentContainer, speedMin, accelerationForce, decelerationForce);
REGISTER_STATE(GlobeMapVehicleWaypointFollower, currentSpeed, speedMod, progressTowardTarget, timeWaited,
               currentPathStartWaitTime);
REGISTER_COMPONENT(GlobeMapVehicleAnimationController, Behaviour, animator, animation, loopingAnimator,
                   loopingAnimationBack, loopingAnimationFront, loopingAnimationRightAndLeft, loopingAnimationRight,
                   loopingAnimationLeft);

// Waypoints

void GlobeMapVehicleWaypoint::Awake() {
  container = GetComponent<kivo::ComponentContainer>();
  ownerDistrict = GetComponentInParent<GlobeDistrict>(Inactive::Include);
}

void GlobeMapVehicleWaypoint::OnEnable() { Subscribed.Join(AllWaypoints, this); }

void GlobeMapVehicleWaypoint::OnDestroy() {
  // The walk goes over a separate List, so a change to AllWaypoints meanwhile does not disturb it.
  for (const Ref<GlobeMapVehicleWaypoint>& waypoint : List(AllWaypoints)) {
    if (waypoint) waypoint->TryRemoveWaypointFromConnections(this);
  }
}

// The position is read once per time stamp, as many vehicles ask for it in a frame. A waypoint
// moved after the first call in a frame is seen at its new place only when the time changes.
Vector2 GlobeMapVehicleWaypoint::GetWorldPos() {
  if (lastTimeFetchedWorldPos != Time::Now()) {
    lastTimeFetchedWorldPos = Time::Now();
    cachedWorldPos = Position().XY();
  }
  return cachedWorldPos;
}

// Vehicles move only while their target's waypoint is active, so one without an owning district
// holds back those heading for it.
bool GlobeMapVehicleWaypoint::IsActive() const { return ownerDistrict && ownerDistrict->IsActive(); }

// A result of 0 means that the vehicle sets off without a pause.
float GlobeMapVehicleWaypoint::GetRandomizedWaitTime() const {
  if (!(Random::Value() < probabilityOfUsingWaitTime)) return 0;
  return Random::Range(waitTimeRange.GetMin(), waitTimeRange.GetMax());
}

// Removes the first match only, and refreshes the object's name because it carries the number of
// paths.
void GlobeMapVehicleWaypoint::TryRemoveWaypointFromConnections(const Ref<GlobeMapVehicleWaypoint>& waypoint) {
  for (int i = 0; i < ConnectedWaypoints.Count(); ++i) {
    if (ConnectedWaypoints[i].Waypoint != waypoint) continue;
    ConnectedWaypoints.RemoveAt(i);
    GetObject()->SetName(fmt::format("Waypoint, {} (Paths = {})", EnumName(Type), ConnectedWaypoints.Count()));
    return;
  }
}

void GlobeMapVehicleWaypoint::TryReplaceWaypointInConnections(const Ref<GlobeMapVehicleWaypoint>& old,
                                                              const Ref<GlobeMapVehicleWaypoint>& replacement) {
  for (WaypointReference& connection : ConnectedWaypoints) {
    if (connection.Waypoint != old) continue;
    // Only the waypoint is swapped, so the connection keeps its UseThisDepthArea setting.
    connection.Waypoint = replacement;
    return;
  }
}

void GlobeMapVehicleWaypoint::LateUpdate() {
  // Destroyed vehicles have to go first, since the sort below dereferences each entry.
  ChildVehicles.RemoveIf([](const Ref<GlobeMapVehicleWaypointFollower>& vehicle) { return !vehicle; });
  // One pass of insertion sort: vehicles behind the waypoint first, and within a side the higher one first.
  for (int i = 1; i < ChildVehicles.Count(); ++i) {
    const Ref<GlobeMapVehicleWaypointFollower> vehicle = ChildVehicles[i];
    const SortOrder order = vehicle->DepthSorting.SortInHierarchy;
    for (int j = 0; j < i; ++j) {
      const Ref<GlobeMapVehicleWaypointFollower>& other = ChildVehicles[j];
      const SortOrder otherOrder = other->DepthSorting.SortInHierarchy;
      const bool behindFirst = otherOrder == SortOrder::AheadParent && order == SortOrder::BehindParent;
      // Of two vehicles on the same side at local heights 3 and 5, the one at 5 goes first; equal
      // heights keep their order.
      const bool higherFirst =
          otherOrder == order && other->GetObject()->LocalPosition().y < vehicle->GetObject()->LocalPosition().y;
      if (!behindFirst && !higherFirst) continue;
      ChildVehicles.RemoveAt(i);
      ChildVehicles.Insert(j, vehicle);
      vehicle->GetObject()->SetSiblingIndex(other->GetObject()->SiblingIndex());
      break;
    }
  }
}

// Vehicles

void GlobeMapVehicleWaypointFollower::Awake() {
  ComponentContainer::Awake();
  animationController = GetComponent<GlobeMapVehicleAnimationController>();
}

void GlobeMapVehicleWaypointFollower::OnEnable() {
  Subscribed.Join(allVehicles, this);
  Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
}

void GlobeMapVehicleWaypointFollower::Start() {
  const Ref<GameObject> parent = GetObject()->Parent();
  // Without a parent waypoint hasPath stays false, and the late update then does no more than the
  // scaling.
  currentParentWaypoint = parent ? parent->GetComponent<GlobeMapVehicleWaypoint>() : nullptr;
  if (!currentParentWaypoint) {
    Log::Error("{} needs to be parented to a GlobeMapVehicleWaypoint!", Name());
    return;
  }
  currentParentWaypoint->ChildVehicles.AddOnce(this);
  StartPath();
}

// Picks a random connection to drive to next, and turns back only when nothing else is open. The
// choice has a side effect: a free one-vehicle waypoint is earmarked for this vehicle at once, so
// call this only for a path that will be driven.
std::optional<GlobeMapVehicleWaypointFollower::WaypointReference>
GlobeMapVehicleWaypointFollower::GetTargetWaypointReference(
    const WaypointReference& startWaypointRef, const std::optional<WaypointReference>& tryIgnoreWaypointRef) {
  if (!startWaypointRef.Waypoint) return std::nullopt;
  std::optional<WaypointReference> wayBack;
  List<WaypointReference> candidates;
  for (const WaypointReference& connection : startWaypointRef.Waypoint->ConnectedWaypoints) {
    const Ref<GlobeMapVehicleWaypoint>& waypoint = connection.Waypoint;
    if (!waypoint) continue;
    // A different waypoint at the same position counts as the way back too, so that a vehicle does
    // not reverse by way of a duplicate.
    if (tryIgnoreWaypointRef && tryIgnoreWaypointRef->Waypoint &&
        (waypoint == tryIgnoreWaypointRef->Waypoint ||
         waypoint->GetWorldPos() == tryIgnoreWaypointRef->Waypoint->GetWorldPos())) {
      wayBack = connection;
      continue;
    }
    // Skips a one-vehicle waypoint held by another vehicle; one that this vehicle already holds
    // stays eligible.
    if (waypoint->ShouldOnlyAllowOneVehicleToPass && waypoint->OccupationStatus != WaypointOccupation::None &&
        waypoint->CurrentlyAllowedVehicle && waypoint->CurrentlyAllowedVehicle != this) {
      continue;
    }
    candidates.Add(connection);
  }
  // Connections are expected to run both ways: a vehicle arriving from a waypoint should find it
  // among the connections here, or it has no fallback at a dead end.
  if (tryIgnoreWaypointRef && !wayBack) {
    Log::Error("{}, traveling from {}, failed to find it's backup waypoint: {}", Name(),
               startWaypointRef.Waypoint->Name(),
               tryIgnoreWaypointRef->Waypoint ? tryIgnoreWaypointRef->Waypoint->Name() : "");
  }
  std::optional<WaypointReference> chosen;
  if (!candidates.empty()) {
    chosen = candidates[Random::Range(0, candidates.Count())];
  } else {
    chosen = wayBack;
  }
  // Earmarking at the moment of choice keeps a vehicle that chooses later in the same frame from
  // taking the same waypoint.
  if (chosen && chosen->Waypoint->ShouldOnlyAllowOneVehicleToPass &&
      chosen->Waypoint->OccupationStatus == WaypointOccupation::None) {
    chosen->Waypoint->CurrentlyAllowedVehicle = this;
    chosen->Waypoint->OccupationStatus = WaypointOccupation::Earmarked;
  }
  return chosen;
}

Vector2 GlobeMapVehicleWaypointFollower::Direction(const WaypointReference& from, const WaypointReference& to) {
  if (!from.Waypoint || !to.Waypoint) return Vector2::Zero();
  return (to.Waypoint->GetWorldPos() - from.Waypoint->GetWorldPos()).Normalized();
}

// Turns the direction a quarter clockwise and scales it to half the road's width, which gives the
// right-hand lane. Heading up (0, 1) on a road 2 wide yields (1, 0); heading right yields (0, -1).
// The width blends between both ends with the progress along the current path.
Vector2 GlobeMapVehicleWaypointFollower::Offset(const WaypointReference& from, const WaypointReference& to) const {
  const Vector2 direction = Direction(from, to);
  const float width = Lerp(from.Waypoint ? from.Waypoint->RoadWidth : 0, to.Waypoint ? to.Waypoint->RoadWidth : 0,
                           progressTowardTarget);
  return Vector2(direction.y, -direction.x) * (width * 0.5f);
}

// Finishes the current path and begins the planned one. The order matters: the waypoint just left
// is released while currentPathStart still names it, the planned path is then moved into place,
// and only after that is the following target chosen.
void GlobeMapVehicleWaypointFollower::StartPath() {
  const Ref<GlobeMapVehicleWaypoint>& leaving = currentPathStart.Waypoint;
  if (hasPath && leaving && leaving->ShouldOnlyAllowOneVehicleToPass &&
      leaving->OccupationStatus == WaypointOccupation::Occupied) {
    if (leaving->CurrentlyAllowedVehicle && leaving->CurrentlyAllowedVehicle != this) {
      Log::Error("{} tried to leave its occupied waypoint, but it was already earmarked by {}! This shouldn't happen!",
                 Name(), leaving->CurrentlyAllowedVehicle->Name());
    }
    leaving->OccupationStatus = WaypointOccupation::None;
    leaving->CurrentlyAllowedVehicle = nullptr;
  }
  if (!hasPath) {
    currentPathStart = {currentParentWaypoint, false};
    const std::optional<WaypointReference> target = GetTargetWaypointReference(currentPathStart, std::nullopt);
    // A vehicle with no way on stands still.
    if (!target) return;
    currentPathTarget = *target;
    isOnFirstPath = true;
  } else {
    if (!nextPathTarget) return;
    currentPathStart = nextPathStart;
    currentPathTarget = *nextPathTarget;
    isOnFirstPath = false;
  }
  // Saved now because isTargetATurn is overwritten below, while the old target, now the start,
  // still needs its value.
  const bool previousTargetWasTurn = isTargetATurn;
  hasPath = true;
  nextPathStart = currentPathTarget;
  // The old start is passed as the waypoint to avoid, so the vehicle makes a U-turn only as a last
  // resort.
  nextPathTarget = GetTargetWaypointReference(nextPathStart, currentPathStart);
  // The corner worked out on the last path lies around the new start. Keeping it relative to that
  // waypoint lets it move along when the waypoint moves.
  previousIntersectionPosLocal = intersectionPos - currentPathStart.Waypoint->GetWorldPos();
  distanceTraveledOnPath = 0;
  progressTowardTarget = 0;
  distanceToTarget = Distance(currentPathStart.Waypoint->GetWorldPos(), currentPathTarget.Waypoint->GetWorldPos());
  currentPathStartWaitTime = currentPathStart.Waypoint->GetRandomizedWaitTime();
  timeWaited = 0;
  const Ref<GlobeMapVehicleWaypoint>& entered = currentPathStart.Waypoint;
  // The earmark made when this waypoint was chosen becomes an occupation, which lasts until
  // StartPath runs at the end of this path.
  if (entered->ShouldOnlyAllowOneVehicleToPass && entered->OccupationStatus == WaypointOccupation::Earmarked) {
    if (entered->CurrentlyAllowedVehicle && entered->CurrentlyAllowedVehicle != this) {
      Log::Error("{} went into a waypoint earmarked by {}! This shouldn't happen!", Name(),
                 entered->CurrentlyAllowedVehicle->Name());
    }
    entered->OccupationStatus = WaypointOccupation::Occupied;
  }
  // Vehicles speed up only on paths that begin with a turn, so the first path counts as one to let
  // them get going.
  isStartATurn = isOnFirstPath ? true : previousTargetWasTurn;
  // Going back is tested by position first: its dot product is -1, and the absolute value taken
  // below would make it look like driving straight on.
  if (!nextPathTarget || nextPathTarget->Waypoint->GetWorldPos() == currentPathStart.Waypoint->GetWorldPos()) {
    isTargetATurn = true;
  } else {
    const float similarity =
        Dot(Direction(currentPathStart, currentPathTarget), Direction(nextPathStart, *nextPathTarget));
    // Both directions are unit vectors, so straight on gives 1 and a right-angle bend gives 0.
    isTargetATurn = Abs(similarity) < PATH_MIN_SIMILARITY_TO_NOT_COUNT_AS_TURN;
  }
  UpdateDepth();
  if (distanceToTarget > kMinDistanceForHeading && animationController) {
    animationController->SetAnimationFrameBasedOnAngle(HeadingOf(Direction(currentPathStart, currentPathTarget)),
                                                       globalTimeMod);
  }
}

// Runs on each moving frame, since the lane shifts with the road's width and with the waypoints
// themselves. All path starts must be set before it is called.
void GlobeMapVehicleWaypointFollower::ComputeLane() {
  currentPathRightHandSideOffset = Offset(currentPathStart, currentPathTarget);
  nextPathRightHandSideOffset =
      nextPathTarget ? Offset(nextPathStart, *nextPathTarget) : currentPathRightHandSideOffset;
  const Vector2 start = currentPathStart.Waypoint->GetWorldPos();
  if (isOnFirstPath) {
    currentPathStartRightPos = start + currentPathRightHandSideOffset;
    if (animationController) {
      animationController->SetAnimationFrameBasedOnAngle(HeadingOf(Direction(currentPathStart, currentPathTarget)),
                                                         globalTimeMod);
    }
  } else {
    // Later paths begin at the corner point stored by StartPath rather than at the plain lane
    // offset.
    currentPathStartRightPos = start + previousIntersectionPosLocal;
  }
  const Vector2 target = currentPathTarget.Waypoint->GetWorldPos();
  currentPathTargetRightPos = target + currentPathRightHandSideOffset;
  // The corner is midway between the end of this lane and the start of the next. Arriving upwards
  // and leaving to the right at (0, 0), with offsets (1, 0) and (0, -1), gives (0.5, -0.5).
  intersectionPos = (currentPathTargetRightPos + target + nextPathRightHandSideOffset) * 0.5f;
  currentPathLength = Distance(currentPathStartRightPos, currentPathTargetRightPos);
}

void GlobeMapVehicleWaypointFollower::UpdateDepth() {
  currentPathRightHandSideOffset = Offset(currentPathStart, currentPathTarget);
  if (nextPathTarget) nextPathRightHandSideOffset = Offset(nextPathStart, *nextPathTarget);
  // A path belongs to its start's depth area unless the connection to the target claims it.
  const Ref<GlobeMapVehicleWaypoint> parent =
      currentPathTarget.UseThisDepthArea ? currentPathTarget.Waypoint : currentPathStart.Waypoint;
  previousParentWaypoint = currentParentWaypoint;
  if (parent != currentParentWaypoint) {
    if (currentParentWaypoint) currentParentWaypoint->ChildVehicles.Remove(this);
    parent->ChildVehicles.AddOnce(this);
    // The world pose is kept so that the vehicle does not jump when its parent changes.
    GetObject()->SetParent(parent->GetObject(), Keep::WorldPose);
    currentParentWaypoint = parent;
  }
  // Driving left puts the right-hand lane above the road's middle, hence behind the waypoint;
  // driving right puts it below, hence in front. Straight up or down counts as in front.
  DepthSorting.SortInHierarchy =
      Direction(currentPathStart, currentPathTarget).x < 0 ? SortOrder::BehindParent : SortOrder::AheadParent;
  if (const Ref<ComponentContainer> container = parent->Container()) container->DepthSorting.CalculateBaseThickness();
  // The old parent has lost a child, so its thickness is worked out again as well.
  if (previousParentWaypoint && previousParentWaypoint != parent) {
    if (const Ref<ComponentContainer> container = previousParentWaypoint->Container()) {
      container->DepthSorting.CalculateBaseThickness();
    }
  }
}

// Only arms the growth: the object must already have been shrunk, as UpdateScale clears the flag
// on finding it at full size, even with delay left.
void GlobeMapVehicleWaypointFollower::ScheduleScaleUp(float delay) {
  isScaling = true;
  scaleDelay = delay;
}

void GlobeMapVehicleWaypointFollower::UpdateScale() {
  if (!isScaling) return;
  const Ref<GameObject> object = GetObject();
  Vector3 scale = object->LocalScale();
  if (scaleDelay > 0) {
    scaleDelay -= Time::Delta();
  } else {
    // Each step closes a share of the remaining gap, faster in height than in width: a 0.1 s frame
    // takes a scale of 0 to 0.5 in x and 0.7 in y.
    scale.x = Lerp(scale.x, 1.0f, Time::Delta() * kScaleUpX);
    scale.y = Lerp(scale.y, 1.0f, Time::Delta() * kScaleUpY);
    object->SetLocalScale(scale);
  }
  if (Approximately(scale.x, 1) && Approximately(scale.y, 1)) isScaling = false;
}

void GlobeMapVehicleWaypointFollower::ManagedLateUpdate() {
  ComponentContainer::ManagedLateUpdate();
  // Comes before the early returns, so a vehicle that waits or has no path still grows.
  UpdateScale();
  if (!hasPath || !currentPathTarget.Waypoint || !currentPathTarget.Waypoint->IsActive()) return;
  const float dt = Time::Delta();
  if (timeWaited < currentPathStartWaitTime) {
    timeWaited += dt;
    return;
  }
  // Starting a path takes the whole frame; movement resumes on the next one, after any wait at the
  // new start.
  if (progressTowardTarget >= 1) {
    StartPath();
    return;
  }
  // A time factor of 0 stops the driving only; the waiting above still counts down and a finished
  // path still hands over.
  if (globalTimeMod == 0) return;
  ComputeLane();
  // The lower limit of the two ends holds for the whole path.
  const int limit = Min(currentPathStart.Waypoint->GetSpeedLimit(), currentPathTarget.Waypoint->GetSpeedLimit());
  timeToTarget = distanceToTarget / (speedMod * static_cast<float>(limit));
  timeToMinSpeed = speedMod / accelerationForce;
  // Braking has priority over speeding up. At distance 5, speedMod 0.5 and limit 10 the target is
  // 1 s away; with an accelerationForce of 0.5 the other time is 1 s too, so braking begins. At
  // speedMod 0 the time to a target still ahead is infinite, which leaves the vehicle free to
  // accelerate.
  if (isTargetATurn && timeToTarget <= timeToMinSpeed) {
    speedMod -= dt * decelerationForce;
  } else if (isStartATurn) {
    speedMod += dt * accelerationForce;
  }
  speedMod = Clamp01(speedMod);
  // The floor keeps a braked vehicle rolling to its target: with speedMin 2, limit 10, speedMod
  // 0.1 and a time factor of 1 the speed is 2, not 1.
  currentSpeed = Max(speedMin, speedMod * static_cast<float>(limit)) * std::trunc(globalTimeMod);
  distanceTraveledOnPath += dt * currentSpeed;
  distanceToTarget = currentPathLength - distanceTraveledOnPath;
  // A path of no length counts as finished, which avoids dividing by zero and moves on at the next
  // update.
  progressTowardTarget = currentPathLength > 0 ? distanceTraveledOnPath / currentPathLength : 1;
  const Vector2 at = Lerp(currentPathStartRightPos, currentPathTargetRightPos, progressTowardTarget);
  SetPosition({at.x, at.y, Position().z});
}

// Looks

void GlobeMapVehicleAnimationController::Start() {
  if (loopingAnimator) loopingAnimatorRenderer = loopingAnimator->GetMeshRenderer();
  if (animator && animation) {
    animator->SetAnimation(animation);
    animator->Jump(0);
    // Four frames mean separate left and right pictures; with another count one side picture is
    // mirrored.
    hasFramesForLeftAndRight = animator->FrameCount() == 4;
  }
  previousPosition = Position().XY();
}

// Expects an angle from -180 to 180, as HeadingOf returns, where a negative one means left. Near 0
// the vehicle drives away and shows its back, near 180 it shows its front, and the band around 90
// shows a side.
void GlobeMapVehicleAnimationController::SetAnimationFrameBasedOnAngle(float angle, float /*timeMod*/) {
  const float a = Abs(angle);
  const bool left = angle < 0;
  float scaleX = 1;
  if (a < kSideBandLow) {
    chosenFrame = FRAME_INDEX_BACK;
    currentLoopingAnimation = loopingAnimationBack;
    scaleX = left ? -1 : 1;
  } else if (a > kSideBandHigh) {
    chosenFrame = FRAME_INDEX_FRONT;
    currentLoopingAnimation = loopingAnimationFront;
    scaleX = left ? 1 : -1;
  } else {
    if (hasFramesForLeftAndRight) {
      chosenFrame = left ? FRAME_INDEX_LEFT : FRAME_INDEX_RIGHT;
      scaleX = 1;
    } else {
      chosenFrame = FRAME_INDEX_SIDE;
      // The shared side picture is shown as it is when heading left and mirrored when heading
      // right.
      scaleX = left ? 1 : -1;
    }
    // One loop for both sides takes precedence over the separate left and right ones.
    currentLoopingAnimation = loopingAnimationRightAndLeft ? loopingAnimationRightAndLeft
                                                           : (left ? loopingAnimationLeft : loopingAnimationRight);
  }
  const Vector3 scale = GetObject()->LocalScale();
  GetObject()->SetLocalScale(scale.WithX(scaleX));
  if (animator) animator->Jump(chosenFrame);
}

void GlobeMapVehicleAnimationController::Update() {
  if (!loopingAnimator) return;
  const Vector2 now = Position().XY();
  // The loop shows only while the vehicle moves. Stopping on the current frame lets it resume from
  // there when the vehicle sets off again.
  if (Approximately((now - previousPosition).Length(), 0)) {
    loopingAnimator->Stop(loopingAnimator->CurrentFrame);
    if (loopingAnimatorRenderer) loopingAnimatorRenderer->SetEnabled(false);
  } else if (!loopingAnimator->IsPlaying) {
    if (currentLoopingAnimation) loopingAnimator->SetAnimation(currentLoopingAnimation);
    loopingAnimator->Play(loopingAnimator->CurrentFrame, 1.0f);
    if (loopingAnimatorRenderer) loopingAnimatorRenderer->SetEnabled(true);
  }
  previousPosition = now;
}

}  // namespace kivo
