#pragma once

#include "engine/base/ordered_map.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class AudioClip;
class Character;
class CollisionArea;
class ParticleSystem;
class PlaysetObject;
class PolygonCollider;
class SurfaceCollider;
class WorldSurface;
struct RaycastHit;

/// A rink: what is let go on it glides on, bounces off the edges and pushes pucks along.
class IceSurface : public Behaviour {
 public:
  struct ObjectValues {
    bool CanSlide = false;
    bool overlappingBlocker = false;
    float WobbleTimer = 0;
  };

  static constexpr float VELOCITY_MIN = 0;
  static constexpr float VELOCITY_MAX = 40;

  enum class AddOrRemove { Add = 0, Remove = 1 };

  /// The things that push and those that are pushed on ice, while they are enabled.
  static inline List<Ref<PlaysetObject>> PusherObjects;
  static inline List<Ref<PlaysetObject>> PushableObjects;
  /// What a thing that pushes or is pushed joins when it is enabled, and leaves with its subscriptions: both lists, as
  /// far as it belongs in each.
  struct PushersAndPushables {
    static void Add(PlaysetObject* po);
    static void Remove(PlaysetObject* po);
  };
  static inline PushersAndPushables OnIce;

  /// The obstacles.
  List<Ref<PolygonCollider>> Colliders;
  /// The one on the same object unless set.
  Ref<WorldSurface> surface;
  Ref<ParticleSystem> iceParticlesRight;
  Ref<ParticleSystem> iceParticlesLeft;
  List<Ref<AudioClip>> iceSkateStopSounds;
  float iceSkateStopSoundVolume = 0.5f;

  /// Lets an object glide, or keeps track of its speed for when it is let go.
  static void HandleIceMovement(Ref<PlaysetObject> po, Vector2 lastFramePos);
  static void TryPushingPushables(Ref<PlaysetObject> pusher);
  static void TryAddOrRemoveFromPushersAndPushables(Ref<PlaysetObject> po, AddOrRemove change);
  static bool IsPlaysetObjectOnIceSurface(Ref<PlaysetObject> po, Ref<IceSurface>& iceSurface);
  static bool HasIceSkatesOn(Ref<Character> character);

  void MoveToIceCollider(Ref<PlaysetObject> po, Vector2 newPos);
  void TryDropOnIce(Ref<PlaysetObject> po, Ref<SurfaceCollider> movingToSurface);
  void BounceWhenDropped(Ref<PlaysetObject> po, Ref<SurfaceCollider> movingToSurface, float curFallSpeed);
  void HandleSliding(Ref<PlaysetObject> po);
  void CheckForIceBounceNextFrame(Ref<PlaysetObject> po, Ref<CollisionArea> groundCollision, float smoothedVelocity,
                                  Vector2 moveDirection);
  RaycastHit CheckForOverlap(Vector2 bottomLeft, Vector2 bottomRight, Vector2 velocity) const;
  void TouchObjectOnIce(Ref<PlaysetObject> po);
  void TryDetachingFromIce(Ref<PlaysetObject> po);
  void DetachFromIce(Ref<PlaysetObject> po);
  void AttachToIce(Ref<PlaysetObject> po);
  void OnAttachTo(Ref<PlaysetObject> po);

  /// Null unless the object is on this ice.
  const ObjectValues* GetObjectValues(const Ref<PlaysetObject>& po) const { return objectDictionary.Find(po); }
  Ref<SurfaceCollider> GetSurfaceCollider() const { return iceSurfaceCollider; }

 protected:
  void Awake() override;
  void OnEnable() override { Subscribed.Join(iceSurfacesInScene, this); }

 private:
  static void Wobble(PlaysetObject& po, ObjectValues& values);
  void SprayIce(Character& skater);

  static inline List<Ref<IceSurface>> iceSurfacesInScene;

  Ref<SurfaceCollider> iceSurfaceCollider;
  OrderedMap<Ref<PlaysetObject>, ObjectValues> objectDictionary;
};

}  // namespace kivo
