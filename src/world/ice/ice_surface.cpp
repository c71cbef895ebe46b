/*
 * Moves objects over the ice and turns them back at its edges and obstacles. HandleIceMovement has
 * two paths: an object that is held or off the ice gets its speed measured and passes it on to
 * pushables nearby, while one let go on the ice is handed to HandleSliding, which looks one step
 * ahead for a bounce, moves it and slows it down. Each rink keeps the state of its objects in
 * objectDictionary, and an object glides only after TryDropOnIce has set CanSlide there. The lists
 * of rinks, pushers and pushables are static and so shared by all rinks.
 */
#include "world/ice/ice_surface.h"

#include "characters/character/character.h"
#include "characters/spots/clothing_spot.h"
#include "core/audio/audio_helper.h"
#include "core/audio/audio_manager.h"
#include "core/items/item.h"
#include "core/tags/tag.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "world/collision/collision_area.h"
#include "world/collision/scene_blocker.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(IceSurface, Behaviour, Colliders, surface, iceParticlesRight, iceParticlesLeft, iceSkateStopSounds,
                   iceSkateStopSoundVolume);

namespace {

/// A corner on the very edge of the ice is tested this much higher.
constexpr Vector2 kEdgeLift{0, 0.05f};
constexpr float kEdgeMargin = 0.2f;
constexpr float kObstacleRayLength = 2;

constexpr float kSpeedPerStep = 40;
constexpr float kWeightOfNewSpeed = 0.1f;
constexpr float kSlowestGlide = 0.05f;
constexpr float kCharacterFriction = 1;
constexpr float kThingFriction = 0.5f;
constexpr float kWobbleFriction = 5;
constexpr float kWobbleSeconds = 0.05f;
constexpr float kWobbleDegrees = 15;

// The share of its speed that survives a bump.
constexpr float kKeptAtObstacle = 0.2f;
constexpr float kKeptByCharacter = 0.1f;
constexpr float kKeptByThing = 0.8f;

constexpr float kBounceTimePerSpeed = 0.014f;
constexpr float kBounceHeightPerSpeed = 0.055f;
constexpr float kSpraySpeed = 4;
constexpr float kSprayPitch = 1.1f;

}  // namespace

void IceSurface::Awake() {
  if (!surface) surface = GetComponent<WorldSurface>();
  iceSurfaceCollider = &surface->SurfaceCollider;
}

// Arriving and leaving

bool IceSurface::IsPlaysetObjectOnIceSurface(Ref<PlaysetObject> po, Ref<IceSurface>& iceSurface) {
  // The first rink whose collider holds the object's position wins; with none, the out parameter
  // is set to null.
  const auto found = std::ranges::find_if(iceSurfacesInScene, [&](const Ref<IceSurface>& ice) {
    return ice->iceSurfaceCollider->GetCollider2D()->OverlapPoint(po->Position());
  });
  iceSurface = found != iceSurfacesInScene.end() ? *found : nullptr;
  return static_cast<bool>(iceSurface);
}

// Overwrites any earlier entry, so the object cannot slide until TryDropOnIce allows it.
void IceSurface::AttachToIce(Ref<PlaysetObject> po) { objectDictionary[po] = {}; }

void IceSurface::MoveToIceCollider(Ref<PlaysetObject> po, Vector2 newPos) {
  po->SetMoveTo(newPos.x, newPos.y);
  // The whole entry is replaced: CanSlide falls back to false and the wobble timer to zero while
  // the object is being moved.
  objectDictionary[po] = {.overlappingBlocker =
                              SceneBlocker::DoesOverlapWithSceneBlockers(po->GroundBox(), Position().z)};
}

void IceSurface::TryDropOnIce(Ref<PlaysetObject> po, Ref<SurfaceCollider> movingToSurface) {
  if (!movingToSurface || movingToSurface->Type != SurfaceType::Ice) {
    DetachFromIce(po);
    return;
  }
  // Only CanSlide changes here, so an overlappingBlocker noted by MoveToIceCollider is still there
  // for BounceWhenDropped.
  objectDictionary[po].CanSlide = !po->HasTag(Tag::NoSlidingOnIce);
}

void IceSurface::BounceWhenDropped(Ref<PlaysetObject> po, Ref<SurfaceCollider> movingToSurface, float curFallSpeed) {
  // What lands on the ice is heard as on any other ground, whether it glides on or bounces.
  AudioHelper::PlayEventSound(po->GetObject(), SoundEvents::DropDown, po->AudioType);
  // What must not slide bounces in any case. The rest bounces only if it overlaps a blocker; a
  // fresh entry from AttachToIce, or none at all, counts as no overlap.
  if (!po->HasTag(Tag::NoSlidingOnIce)) {
    if (movingToSurface != iceSurfaceCollider) AttachToIce(po);
    if (!objectDictionary.GetOrDefault(po).overlappingBlocker) return;
  }
  // A fall speed of 10 asks for a bounce of 0.14 in time and 0.55 in height; the object's own
  // constants are the lower limits.
  po->StartCountedCoroutine(po->Bounce(movingToSurface->GetWorldSurface(),
                                       Max(PlaysetObject::kBounceTime, curFallSpeed * kBounceTimePerSpeed),
                                       Max(PlaysetObject::kBounceHeight, curFallSpeed * kBounceHeightPerSpeed)));
}

void IceSurface::TouchObjectOnIce(Ref<PlaysetObject> po) {
  const Ref<Character> skater = po.As<Character>();
  if (skater && GetObjectValues(po) && po->MoveVelocity > kSpraySpeed && HasIceSkatesOn(skater)) SprayIce(*skater);
}

void IceSurface::TryDetachingFromIce(Ref<PlaysetObject> po) {
  if (!GetObjectValues(po)) return;
  const Ref<Collider> ice = iceSurfaceCollider->GetCollider2D();
  // Both lower corners have to be over the ice; one of them outside is enough to detach the
  // object.
  if (!ice->OverlapPoint(po->GroundBox()->GetBottomLeftWorldPoint() + kEdgeLift) ||
      !ice->OverlapPoint(po->GroundBox()->GetBottomRightWorldPoint() + kEdgeLift)) {
    DetachFromIce(po);
  }
}

void IceSurface::DetachFromIce(Ref<PlaysetObject> po) {
  // The removal comes first in the condition, so an untouched object is taken off the ice too,
  // only without the sound and the sorting to the front.
  if (!objectDictionary.Remove(po) || !po->IsBeingTouched()) return;
  AudioHelper::PlayEventSound(GetObject(), SoundEvents::Pickup, po->AudioType);
  po->DepthSorting.ForceToFront = true;
  po->DepthSorting.Sort();
}

// Takes the object off the ice at a standstill and, unlike DetachFromIce, silently.
void IceSurface::OnAttachTo(Ref<PlaysetObject> po) {
  po->SetMovement({}, 0);
  objectDictionary.Remove(po);
}

// Gliding

void IceSurface::HandleIceMovement(Ref<PlaysetObject> po, Vector2 lastFramePos) {
  if (!po->IsBeingTouched() && po->IsOnIce()) {
    po->IceSurface->HandleSliding(po);
    return;
  }
  const Vector2 step = po->Position().XY() - lastFramePos;
  // The speed is a running mean that takes a tenth of each new sample. A step of 0.1 gives a
  // sample of 4, which lifts a speed of 0 to 0.4; after ten frames without movement about 35% of a
  // speed is left.
  const float sample = Clamp(step.Length() * kSpeedPerStep, VELOCITY_MIN, VELOCITY_MAX);
  po->SetMovement(step.Normalized(), Lerp(po->MoveVelocity, sample, kWeightOfNewSpeed));
  TryPushingPushables(po);
}

void IceSurface::HandleSliding(Ref<PlaysetObject> po) {
  ObjectValues* values = objectDictionary.Find(po);
  // Friction takes a share of the speed and so never brings it to zero; at 0.05 or less the glide
  // counts as over.
  if (!values || !values->CanSlide || po->MoveVelocity <= kSlowestGlide) return;
  const Ref<Character> character = po.As<Character>();
  if (character && !HasIceSkatesOn(character)) Wobble(*po, *values);
  if (!po->Falling) {
    // This has to run before the position is set, because it may change the direction and speed
    // that the move below uses.
    CheckForIceBounceNextFrame(po, po->GroundBox(), po->MoveVelocity, po->MoveDirection);
    po->CheckForEventAreas();
    po->SetPosition(po->Position() + Vector3(po->MoveDirection * po->MoveVelocity * Time::Delta()));
    po->DepthSorting.Sort(po->Position().y);
  }
  // In a frame of 0.02 seconds a speed of 10 drops to 9.8 for a character and to 9.9 for a thing.
  // This also happens while the object is falling and does not glide.
  po->MoveVelocity *= 1 - (character ? kCharacterFriction : kThingFriction) * Time::Delta();
}

// Without skates a character veers by up to 15 degrees to either side about every 0.05 seconds,
// and this friction comes on top of the usual one, so it slows about six times as fast as a
// skater.
void IceSurface::Wobble(PlaysetObject& po, ObjectValues& values) {
  values.WobbleTimer += Time::Delta();
  if (values.WobbleTimer >= kWobbleSeconds) {
    values.WobbleTimer = 0;
    po.MoveDirection = Rotated(po.MoveDirection, Random::Range(-kWobbleDegrees, kWobbleDegrees));
  }
  po.MoveVelocity *= 1 - kWobbleFriction * Time::Delta();
}

// Tests where the lower corners will be after this frame's step. The cases are tried in order and
// only the first that fits counts: upper edge, lower edge, left side, right side, obstacle.
void IceSurface::CheckForIceBounceNextFrame(Ref<PlaysetObject> po, Ref<CollisionArea> groundCollision,
                                            float smoothedVelocity, Vector2 moveDirection) {
  const Ref<Collider> ice = iceSurfaceCollider->GetCollider2D();
  const Bounds rink = ice->WorldBounds();
  const Vector2 step = moveDirection * smoothedVelocity * Time::Delta();
  const Vector2 left = groundCollision->GetBottomLeftWorldPoint() + step + kEdgeLift;
  const Vector2 right = groundCollision->GetBottomRightWorldPoint() + step + kEdgeLift;

  Vector2 direction = moveDirection;
  float speed = smoothedVelocity;
  if (right.y + kEdgeMargin > rink.Max().y) {
    // The sign is forced rather than flipped, so an object still beyond the edge in the next frame
    // is not sent back outwards.
    direction.y = -Abs(direction.y);
  } else if (right.y - kEdgeMargin < rink.Min().y) {
    po->SetPosition(po->Position() + Vector3(step / 2));
    direction.y = Abs(direction.y);
  } else if (ice->Position().x > left.x && !ice->OverlapPoint(left)) {
    // A direction of (-0.6, 0.8) becomes (0.6, 0.8). One that does not point left, such as (0, 1),
    // has nothing to mirror and is replaced by straight right.
    direction = direction.x < 0 ? direction.WithX(-direction.x) : Vector2::Right();
  } else if (ice->Position().x < right.x && !ice->OverlapPoint(right)) {
    direction = direction.x > 0 ? direction.WithX(-direction.x) : Vector2::Left();
  } else if (const RaycastHit obstacle = CheckForOverlap(left, right, step)) {
    direction = Reflect(direction, obstacle.Normal).Normalized();
    speed *= kKeptAtObstacle;
  } else {
    po->SetMovement(direction, speed);
    return;
  }

  const Ref<Character> character = po.As<Character>();
  if (character && HasIceSkatesOn(character)) SprayIce(*character);
  // From a speed of 10 a thing keeps 8 at an edge and 1.6 at an obstacle, where both factors
  // apply; a character keeps 1 and 0.2.
  po->SetMovement(direction, speed * (character ? kKeptByCharacter : kKeptByThing));
}

RaycastHit IceSurface::CheckForOverlap(Vector2 bottomLeft, Vector2 bottomRight, Vector2 velocity) const {
  const Vector2 up(0, kEdgeMargin);
  for (const Ref<PolygonCollider>& obstacle : Colliders) {
    if (!obstacle) continue;
    for (const Vector2 probe : {bottomLeft + up, bottomLeft, bottomRight + up, bottomRight}) {
      // The corners are already one step ahead, so the ray starts a step back and runs along the
      // movement to find the normal of the side that is hit.
      if (obstacle->OverlapPoint(probe))
        return Physics::Raycast(obstacle, probe - velocity, velocity, kObstacleRayLength);
    }
  }
  return {};
}

// Pushing

void IceSurface::TryAddOrRemoveFromPushersAndPushables(Ref<PlaysetObject> po, AddOrRemove change) {
  if (change == AddOrRemove::Remove) {
    // Both lists are cleared of the object without asking what it can do now, as that may differ
    // from when it was added.
    PushableObjects.Remove(po);
    PusherObjects.Remove(po);
    return;
  }
  if (po->CanBePushedOnIce()) PushableObjects.Add(po);
  if (po->CanPushOnIce()) PusherObjects.Add(po);
}

void IceSurface::PushersAndPushables::Add(PlaysetObject* po) {
  TryAddOrRemoveFromPushersAndPushables(po, AddOrRemove::Add);
}

void IceSurface::PushersAndPushables::Remove(PlaysetObject* po) {
  TryAddOrRemoveFromPushersAndPushables(po, AddOrRemove::Remove);
}

void IceSurface::TryPushingPushables(Ref<PlaysetObject> pusher) {
  if (!pusher->CanPushOnIce()) return;
  for (const Ref<PlaysetObject>& pushable : PushableObjects) {
    const Vector2 towards = pushable->Position().XY() - pusher->GetIcePushTransform()->Position().XY();
    // The range is compared with the squared distance: a range of 4 reaches 2 units.
    if (pushable == pusher || towards.LengthSquared() > pusher->GetIcePushRange()) continue;
    // A pusher without a direction gives 0 here and so does not stop the pushable.
    if (Dot(pusher->MoveDirection, towards.Normalized()) == 0) continue;
    pushable->SetMovement(pusher->MoveDirection, pusher->MoveVelocity);
  }
}

// Skates

bool IceSurface::HasIceSkatesOn(Ref<Character> character) {
  // A missing link anywhere on the way to the garment counts as wearing no skates.
  if (!character->MyClothingSpot || !character->MyClothingSpot->CurrentClothingObject) return false;
  const Ref<Item> garment = character->MyClothingSpot->CurrentClothingObject->GetComponent<Item>();
  return garment && garment->ClothingComponent.ClothesTag == Clothing::ClothesTagEnum::IceSkates;
}

void IceSurface::SprayIce(Character& skater) {
  // A direction straight up, down or zero uses the left particles. The sound below does not depend
  // on the particles being set.
  const Ref<ParticleSystem> spray = skater.MoveDirection.x > 0 ? iceParticlesRight : iceParticlesLeft;
  if (spray) Instantiate(spray, skater.Position(), Quaternion(), skater.GetObject());
  if (iceSkateStopSounds.empty()) return;
  AudioManager::Play(AudioParams::Create(Random::Pick(iceSkateStopSounds), skater.GetObject(),
                                         {.Volume = iceSkateStopSoundVolume, .Pitch = kSprayPitch}));
}

}  // namespace kivo
