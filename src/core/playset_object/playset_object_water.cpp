/*
 * Puts a thing into water, keeps its water line right while it is there, and takes it out again.
 * Landing and starting in water both end in AttachToWater, which stores the surface, decides
 * between floating and sinking, computes waterLineHeight and then places the line and the splash
 * by it. The height methods find where the surface cuts the thing, and the meshes are cut there.
 * DetachFromWater undoes all this, and the passenger methods repeat the choice to float when
 * something is attached or removed.
 */
#include "characters/character/character.h"
#include "characters/pets/pet.h"
#include "core/attaching/hand.h"
#include "core/audio/audio_helper.h"
#include "core/playset_object/playset_object.h"
#include "core/resource_packages/resource_package_water.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "props/rides/raft/zave_raft_attach_to_water.h"
#include "render/animation/mesh_animator.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/world/zell_destroyer.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

namespace {

/// A point on the very edge of the water is tested this much higher.
constexpr Vector2 kEdgeLift{0, 0.05f};
constexpr float kStartRayLength = 1;
// Both splash limits are compared with the fall speed, and the higher one adds to the lower: a
// fall at 30 gets the ordinary splash and the big one.
constexpr float kSplashSpeed = 10;
constexpr float kBigSplashSpeed = 25;
constexpr float kBigSplashSpread = 1.1f;
constexpr float kBigSplashLeastWidth = 2;
constexpr float kBigSplashHeight = 2.55f;
/// So low that the water hides nothing.
constexpr float kUncutHeight = -100;
/// Wider things ignore the shape of the shore.
constexpr float kWidestFollowingShore = 4;
// Bobbing grows with the speed of the fall: a speed of 10 gives a frequency of 1.2 and an
// amplitude of 0.25.
constexpr float kBobFrequencyPerSpeed = 0.12f;
constexpr float kBobAmplitudePerSpeed = 0.025f;
/// A sink lasts this long divided by the speed of the fall, and no longer than its depth allows.
constexpr float kSinkSecondsTimesSpeed = 25;
constexpr float kSinkSecondsPerUnit = 2.5f;
constexpr float kLastSinkStep = 0.01f;

std::array<Vector2, 2> BottomCorners(const CollisionArea& area) {
  return {area.GetBottomLeftWorldPoint(), area.GetBottomRightWorldPoint()};
}

/// The lowest that the water's surface lies, below `height` and above `floor`, at the area's two bottom corners.
float SurfaceUnder(const CollisionArea& area, const Ref<Collider>& water, float height, float floor = -kInfinity) {
  // The search starts from the top of the water's bounds, which stays the answer when both corners
  // are in the water at `height` or their rays find nothing. With a top of 5, one corner in the
  // water and the other's ray hitting at 3, the result is 3; a floor of 3.5 would discard that hit
  // and give 5.
  float top = water->WorldBounds().Max().y;
  for (const Vector2 corner : BottomCorners(area)) {
    if (water->OverlapPoint(corner.WithY(height))) continue;
    const RaycastHit hit = Physics::Raycast(water, corner.WithY(height), Vector2::Down());
    if (hit && hit.Point.y > floor) top = Min(top, hit.Point.y);
  }
  return top;
}

void ForEachMesh(const Component& root, auto visit) {
  root.GetObject()->ForEachInChildren<SvgMeshInterface>(visit, Inactive::Include);
}

void ShowInWater(const Component& root, bool on) {
  ForEachMesh(root, [on](SvgMeshInterface& mesh) { mesh.UpdateWaterShader(on); });
}

void CutAt(const Component& root, float height) {
  ForEachMesh(root, [height](SvgMeshInterface& mesh) { mesh.SetWaterHeight(height); });
}

Ref<GameObject> PlaceAtHeight(const Ref<GameObject>& effect, const Ref<GameObject>& parent, float world_y) {
  const Ref<GameObject> copy = Instantiate(effect, parent);
  copy->SetLocalPosition({});
  copy->SetPosition(copy->Position().WithY(world_y));
  return copy;
}

}  // namespace

bool PlaysetObject::ShouldIFloat() const {
  bool floats = FloatsOnWater;
  GetObject()->ForEachInChildren<PlaysetObject>(
      [&](PlaysetObject& rider) {
        // A rider keeps the whole thing afloat only if it is a character or a pet; other floating
        // things on board don't count.
        floats |= rider.FloatsOnWater && (dynamic_cast<Character*>(&rider) || dynamic_cast<Pet*>(&rider));
      },
      Inactive::Include);
  return floats;
}

float PlaysetObject::GetCurWaterPosY() const {
  return isCurrentlyFloatingOnWater ? curWaterPosY : GetObject()->LocalPosition().y;
}

// Entering

Routine PlaysetObject::TryStartInWater() {
  co_await EndOfFrame();
  if (!GroundBox()) co_return;
  // A thing inside another container takes its water from the parent's surface alone and skips the
  // search through the world's water.
  if (const auto parent = GetObject()->Parent(); parent && parent->GetComponent<ComponentContainer>()) {
    TryStartInInternallySortedWater();
    co_return;
  }
  for (const Ref<SurfaceCollider>& water : List(WorldSurface::WaterColliders)) {
    const Vector2 point = ShouldIFloat() ? GroundBox()->GetBottomCenterWorldPoint() : Position().XY();
    if (water->GetCollider2D()->OverlapPoint(point + kEdgeLift)) {
      targetWaterRotation = OnGroundRotation;
      AttachToWater(water, true);
      DepthSorting.Sort();
    }
    if (FindWaterByRayCast(water, Vector2::Up()) || FindWaterByRayCast(water, Vector2::Down())) {
      AttachToWater(water, true);
      co_return;
    }
  }
}

void PlaysetObject::TryStartInInternallySortedWater() {
  const Ref<GameObject> parent = GetObject()->Parent();
  const Ref<WorldSurface> surface = parent ? parent->GetComponent<WorldSurface>() : nullptr;
  if (surface && WorldSurface::WaterColliders.Contains(&surface->SurfaceCollider)) {
    AttachToWater(&surface->SurfaceCollider, true);
  }
}

bool PlaysetObject::FindWaterByRayCast(const Ref<SurfaceCollider>& water, Vector2 direction) const {
  return static_cast<bool>(Physics::Raycast(water->GetCollider2D(), Position(), direction, kStartRayLength));
}

void PlaysetObject::LandInWater() {
  curFallSpeed = Abs(curFallSpeed);
  StartBobbing(kBobFrequencyPerSpeed * curFallSpeed, kBobAmplitudePerSpeed * curFallSpeed);
  waterTiltVel = 0;
  // Sinking is set up before the attachment, so for a thing that comes from outside the water
  // StartSinking still sees it as dry and aims one water depth below its present position.
  if (!ShouldIFloat()) StartSinking(MovingToSurface);
  AttachToWater(MovingToSurface, false);
}

void PlaysetObject::AttachToWater(Ref<SurfaceCollider> waterSurface, bool immediate) {
  // Read before the new surface is stored, since afterwards the thing would count as being in
  // water in any case.
  const bool was_in_water = IsInWater();
  SurfaceRotation = OnGroundRotation;
  AttachedToWaterSurface = waterSurface;
  ForEachMesh(*this, [this](SvgMeshInterface& mesh) {
    const Ref<GameObject> object = mesh.GetObject();
    // The meshes of the water line itself, on its object or directly below it, are left out of the
    // water shader. On a first attachment there is no line yet.
    if (!waterLineInstance || (object != waterLineInstance && object->Parent() != waterLineInstance)) {
      mesh.UpdateWaterShader(true);
    }
  });
  // The flag is up only during the OnAttachToWater call, which can thereby tell a start in water
  // from a landing.
  starting_in_water_ = immediate;
  OnAttachToWater(waterSurface->GetWorldSurface());
  starting_in_water_ = false;
  // The order from here on matters: UpdateWaterShader needs the choice to float and sets
  // waterLineHeight, AddWaterline places the line at that height, and Splash takes its place from
  // the line.
  isCurrentlyFloatingOnWater = ShouldIFloat();
  UpdateWaterShader(immediate || was_in_water);
  AddWaterline();
  if (!immediate) Splash();
  DepthSorting.Sort();
}

void PlaysetObject::AddWaterline() {
  // A thing that attaches again while it still has its line keeps that line.
  if (waterLineInstance) return;
  waterLineInstance = PlaceAtHeight(ResourcePackageWater::Instance()->WaterLine, GetObject(), waterLineHeight);
  if (AttachedToWaterSurface->isShallow) {
    waterLineInstance->GetComponent<ComponentContainer>()->DepthSorting.SortInHierarchy = SortOrder::AheadParent;
  }
  waterLineAnimator = waterLineInstance->GetComponentInChildren<MeshAnimator>();
  DepthSorting.CalculateBaseThickness();
}

void PlaysetObject::Splash() {
  const Ref<ResourcePackageWater> effects = ResourcePackageWater::Instance();
  const Vector3 place = waterLineInstance->Position();
  AudioHelper::PlayEventSound(GetObject(), SoundEvents::DropDown, AudioType);
  Instantiate(effects->SplashRipple, place);
  if (!isCurrentlyFloatingOnWater) Instantiate(effects->PfxSinkingBubbles, place, Quaternion(), GetObject());
  if (curFallSpeed > kSplashSpeed) Instantiate(effects->PfxSplash, place);
  if (curFallSpeed > kBigSplashSpeed) FallInWaterFromHighUp();
}

void PlaysetObject::FallInWaterFromHighUp() {
  const Ref<ResourcePackageWater> effects = ResourcePackageWater::Instance();
  splashInstance = PlaceAtHeight(effects->WaterLineDetach, GetObject(), waterLineHeight + kBigSplashLift);
  const float width = kBigSplashSpread * GetHierarchyWidth();
  // A narrow thing still gets a splash of the least width: a hierarchy width of 1 gives x = 2 and
  // z = 1.1, while a width of 3 gives 3.3 for both.
  splashInstance->SetLocalScale({Max(width, kBigSplashLeastWidth), kBigSplashHeight, width});
  extraBobTimer = 0;
  const Vector3 bottom(GroundBox()->GetBottomCenterWorldPoint(), Position().z);
  Instantiate(effects->PfxSinkingBubblesSort, bottom, Quaternion(), GetObject());
}

// Heights

float PlaysetObject::Draught(const CollisionArea& area, const SurfaceCollider& water) const {
  // The distance from the thing's bottom up to its water line. Shallow water sets it by its own
  // depth; elsewhere it is a share of the thing's height, so a height of 2 and a WaterFloatHeight
  // of 0.4 give 0.8.
  return water.isShallow ? water.GetWorldSurface()->WaterDepth : area.GetWorldHeight() * WaterFloatHeight;
}

// Lowers a position height until the float line no longer sticks out above the surface, and
// doesn't raise it. At height 5 with the bottom 1 lower and a draught of 0.5, the float line is at
// 4.5; over a surface at 4.2 the result is 4.7.
float PlaysetObject::ModWaterHeight(float unModdedHeight, const Ref<SurfaceCollider>& surfCol) {
  return MeasureTurned([&] {
    curWaterPosY = Position().y;
    const float bottom = unModdedHeight - (curWaterPosY - GroundBox()->GetBottomWorldPoint().y);
    const float float_line = bottom + Draught(*GroundBox(), *surfCol);
    return unModdedHeight - Max(float_line - SurfaceUnder(*GroundBox(), surfCol->GetCollider2D(), float_line), 0.0f);
  });
}

// Takes the height of the thing's bottom, unlike ModWaterHeight, which takes that of its position,
// and returns the height of the water line. In water from 0 to 3 with a draught of 0.5, a bottom
// at 1 gives 1.5, and one at -1 is clamped to 0.5.
float PlaysetObject::WaterSortHeight(float unModdedHeight, const Ref<SurfaceCollider>& surfCol) {
  return MeasureTurned([&] {
    const Ref<ZaveRaftAttachToWater> raft = GetComponent<ZaveRaftAttachToWater>();
    const Ref<CollisionArea> area = raft ? raft->GetAltWorldCollisionArea() : GroundBox();
    const Ref<Collider> water = surfCol->GetCollider2D();
    const float draught = Draught(*area, *surfCol);
    const float line = unModdedHeight + draught;
    const float lowest = water->WorldBounds().Min().y + draught;
    const bool follows_shore = area->GetBounds().size.x < kWidestFollowingShore && !surfCol->isShallow;
    curWaterPosY = Position().y;
    // Passing `lowest` as the floor keeps a ray's hit from pulling the upper bound of the clamp
    // below the lower one.
    return Clamp(line, lowest, follows_shore ? SurfaceUnder(*area, water, line, lowest) : water->WorldBounds().Max().y);
  });
}

float PlaysetObject::UpdateWaterLineHeight(bool forceDepthOffset) {
  if (!IsInWater()) return 0;
  waterLineHeight = MeasureTurned([&] { return GroundBox()->GetBottomWorldPoint().y; });
  if (!isCurrentlyFloatingOnWater) {
    // A sinking thing that is neither touched nor forced has its line at its own bottom. Otherwise
    // the water depth is added first, so that the line lies higher up on it.
    if (!IsBeingTouched() && !forceDepthOffset) return waterLineHeight;
    waterLineHeight += AttachedToWaterSurface->GetWorldSurface()->WaterDepth;
  }
  return waterLineHeight = WaterSortHeight(waterLineHeight, AttachedToWaterSurface);
}

void PlaysetObject::UpdateWaterShader(bool forceDepthOffset) {
  if (!IsInWater()) return;
  CutAt(*this, UpdateWaterLineHeight(forceDepthOffset));
  if (!AttachedToWaterSurface->isShallow) return;
  // Items in a hand are uncovered after the general cut, which has just set the water height on
  // the meshes of the whole hierarchy.
  GetObject()->ForEachInChildren<Item>([](Item& item) {
    if (item.GetComponentInParent<Hand>()) CutAt(item, kUncutHeight);
  });
}

void PlaysetObject::SetWaterShader(bool on) { ShowInWater(*this, on); }

// Sinking

void PlaysetObject::StartSinking(const Ref<SurfaceCollider>& water) {
  const float depth = water->GetWorldSurface()->WaterDepth;
  const Ref<Collider> shape = water->GetCollider2D();
  const float y = Position().y;
  // The position at which the thing's bottom touches the lowest edge of the water: an edge at -3
  // and an offset of -1 give -2.
  const float on_the_bed = shape->WorldBounds().Min().y - GroundBox()->GetOffsetToBottom().y;
  float end = IsInWater() ? y : y - depth;
  if (IsInWater()) {
    // It has stopped floating, and goes down until it lies the full depth under the surface.
    GetObject()->SetLocalEulerAngles(GetObject()->LocalEulerAngles().WithZ(SurfaceRotation));
    // The rays start one unit above the water's highest point, so they begin outside the shape and
    // meet its surface from above.
    const float above_water = shape->WorldBounds().Max().y + 1;
    for (const Vector2 corner : BottomCorners(*GroundBox())) {
      const RaycastHit hit = Physics::Raycast(shape, corner.WithY(above_water), Vector2::Down());
      if (hit) end = Min(end, hit.Point.y - depth);
    }
  }
  end = Max(end, on_the_bed);
  // The shorter time wins. Over a depth of 2, a speed of 10 gives 2.5 seconds against 5, so 2.5; a
  // speed of 2 gives 12.5 against 5, so 5. At speed zero the first is infinite and the depth
  // decides.
  StartCountedCoroutine(Sink(Min(kSinkSecondsTimesSpeed / curFallSpeed, Abs(y - end) * kSinkSecondsPerUnit), end));
}

// Moves fast at first and slows towards the end: at half the time the curve gives 1 - 0.125, so
// 0.875 of the way is done. Progress is kept in members so that BackButtonPressed can push it
// forward. A duration of zero skips the loop, and with it the division.
Routine PlaysetObject::Sink(float lerpTime, float endHeight) {
  Falling = true;
  sinkTimeCurrent = 0;
  sinkDuration = lerpTime;
  const float start = Position().y;
  while (sinkTimeCurrent < sinkDuration) {
    sinkTimeCurrent = Min(sinkTimeCurrent + Time::Delta(), sinkDuration);
    const double eased = std::pow(static_cast<double>(sinkTimeCurrent) / sinkDuration - 1, 3) + 1;
    SetPosition(Position().WithY(LerpUnclamped(start, endHeight, static_cast<float>(eased))));
    co_await NextFrame();
  }
  Falling = false;
}

void PlaysetObject::BackButtonPressed() { sinkTimeCurrent = sinkDuration - kLastSinkStep; }

// Leaving

void PlaysetObject::TryDetachingFromWater() {
  if (!IsInWater()) return;
  const Ref<Collider> water = AttachedToWaterSurface->GetCollider2D();
  const auto [left, right] = MeasureTurned([&] { return BottomCorners(*GroundBox()); });
  // One bottom corner outside the water is enough to detach.
  if (!water->OverlapPoint(left + kEdgeLift) || !water->OverlapPoint(right + kEdgeLift)) DetachFromWater(false, false);
}

void PlaysetObject::DetachFromWater(bool silently, bool immediately) {
  if (!IsInWater()) return;
  SetWaterShader(false);
  if (waterLineInstance) {
    // Without its parent the line is out of the thing's hierarchy at once, whatever the destroyer
    // does with it.
    if (immediately) waterLineInstance->SetParent(nullptr);
    ZellDestroyer::Destroy(waterLineInstance);
    waterLineAnimator = nullptr;
    waterLineInstance = nullptr;
  }
  // The splash and OnDetachedFromWater run while the surface is still stored; SplashOnLeaving
  // reads its collider.
  if (!silently) SplashOnLeaving();
  OnDetachedFromWater();
  AttachedToWaterSurface = nullptr;
  StopWaterDragSound();
  if (!IsBeingTouched()) return;
  AudioHelper::PlayEventSound(GetObject(), SoundEvents::Pickup, AudioType);
  // Lift doesn't bring a thing in water to the front, so this is made up for when a touched thing
  // comes out.
  DepthSorting.ForceToFront = true;
  DepthSorting.Sort();
}

void PlaysetObject::SplashOnLeaving() {
  const Ref<Collider> water = AttachedToWaterSurface->GetCollider2D();
  Vector3 place(WaterLineX(), GroundBox()->GetWorldCenter().y, prevWaterEffectPos.z);
  // If the chosen height is outside the water, the surface is looked for below the thing and then
  // above it. When neither ray hits, the splash stays at the height of the thing's centre.
  if (!water->OverlapPoint({Position().x, place.y})) {
    RaycastHit hit = Physics::Raycast(water, Position(), Vector2::Down());
    if (!hit) hit = Physics::Raycast(water, Position(), Vector2::Up());
    if (hit) place.y = hit.Point.y;
  }

  const Ref<ResourcePackageWater> effects = ResourcePackageWater::Instance();
  const Ref<GameObject> splash = Instantiate(effects->WaterLineDetach, place);
  splash->SetLocalScale(splash->LocalScale().WithX(GetHierarchyWidth()));
  if (waterTrailParticles) Destroy(waterTrailParticles->GetObject());
  Instantiate(effects->SplashRipple, place);

  const Ref<Item> item = Ref(this).As<Item>();
  // An item turns to its touch rotation, with the sign reversed when mirrored, so 15 becomes -15;
  // other things turn to 0.
  const float angle = !item ? 0 : ScaleComponent.Mirrored ? -item->TouchRotation : item->TouchRotation;
  StartCountedCoroutine(LerpAngle(angle, RotateLerpTime));
}

// Passengers

void PlaysetObject::UpdateWaterlineWhenThingAttach(const Ref<ComponentContainer>& addedThing) {
  if (IsInWater()) {
    ShowInWater(*addedThing, true);
    // In shallow water the added thing is left uncut; elsewhere it is cut at the line of the thing
    // that carries it.
    CutAt(*addedThing, AttachedToWaterSurface->isShallow ? kUncutHeight : waterLineHeight);
  }
  isCurrentlyFloatingOnWater = ShouldIFloat();
  if (IsInWater() && !isCurrentlyFloatingOnWater && !LoadingManager::ScreenIsFading) BoxCastDown();
}

void PlaysetObject::UpdateWaterStuffWhenDetachThing(const Ref<ComponentContainer>& removedThing) {
  const Ref<PlaysetObject> removed = removedThing.As<PlaysetObject>();
  if (!removed) {
    Raise("Expected PlaysetObject to be removed from parent in UpdateWaterStuffWhenDetachThing: {}",
          removedThing->Name());
  }
  // Needed apart from the detaching: a passenger may show the water shader without being attached
  // to water itself, and DetachFromWater then returns before it turns the shader off.
  removed->SetWaterShader(false);
  removed->DetachFromWater(true, false);
  // The thing drops only if this removal ended its floating, for example when the one floating
  // character left. One that was sinking already is not cast down again.
  const bool floated = std::exchange(isCurrentlyFloatingOnWater, ShouldIFloat());
  if (IsInWater() && floated && !isCurrentlyFloatingOnWater) BoxCastDown();
}

}  // namespace kivo
