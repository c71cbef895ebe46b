#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "core/audio/play_random_clip.h"
#include "core/identity/id_component.h"
#include "core/objects/kivo_component.h"
#include "engine/scene/routine.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class Animator;
class CollisionArea;
class Container;
class Item;
class MeshAnimationAsset;
class MeshAnimator;
class NumberAnimationController;
class ParticleSystem;
class ShakeBehaviour;
class WorldSurface;

/// Makes an item a box of things: it hands out one for each tap, or pours them when held over a container, and gets
/// back into its stock whatever is eaten or thrown away.
class ObjectSpawner : public KivoComponent {
 public:
  /// Its per-frame hooks do nothing while it is off.
  static constexpr bool kIdleWhileOff = true;
  enum class IdleAnimationTypeEnum { Loop, SingleFrame, FollowsForcedSpawnIndex };

  struct SerializableObjectSpawner {
    int NumberOfObjects = 0;
    int ForcedSpawnIndex = 0;
    List<int> SpawnedItemIndices;
    List<IDcomponent> SpawnedItemIDs;

    /// Loading also takes back what was thrown away while the spawner was elsewhere.
    DECLARE_KEPT_RECORD(SerializableObjectSpawner, ObjectSpawner);
    /// Takes back what was thrown away while the spawner was elsewhere.
    void TakeBackWhatWasGone(ObjectSpawner& spawner) const;
  };

  static constexpr float TILT_ANGLE = 45;
  static constexpr float POUR_TIME = 0.4f;

  bool SpawnOnTap = true;
  /// The least time from a request to the item's appearance.
  float delay = 0;

  // What is handed out
  List<KivoPrefabReference> SpawnObjectPrefabReferences;
  List<KivoPrefabReference> WrapperObjectPrefabReferences;
  int NumberOfObjects = 10;
  bool UseInstances = false;
  List<Ref<ComponentContainer>> SpawnObjectInstances;
  bool UniqueItems = false;
  bool OrderedSpawning = false;
  int forcedSpawnIndex = -1;

  // Where it goes
  Ref<GameObject> SpawnTransform;
  Ref<CollisionArea> RandomSpawnArea;
  Ref<Container> AttachToContainer;
  Ref<WorldSurface> AttachToSurface;

  // Pouring
  Ref<CollisionArea> ContainerDetectionArea;
  Ref<CollisionArea> ContainerDetectionAreaMirrored;
  bool FillAllContainersInArea = false;
  bool ShakeOnFoundContainers = false;
  bool OnlyFillGrowers = false;
  Ref<ParticleSystem> EmptySpawnParticles;

  // What is seen and heard
  IdleAnimationTypeEnum IdleAnimationType = IdleAnimationTypeEnum::Loop;
  Ref<MeshAnimator> Animator;
  Ref<MeshAnimationAsset> IdleAnimation, EmptyIdleAnimation, SpawnAnimation, EmptySpawnAnimation;
  PlayRandomClip EarlySpawnAudio, SpawnAudio, EmptySpawnAudio;
  Ref<ParticleSystem> SpawnParticles;
  bool ParticlesAreInHierarchy = false;
  float particleCooldown = 0.5f;
  Ref<GameObject> ParticleTransform;
  Ref<NumberAnimationController> NumberOfObjectsAnimator;
  Ref<GameObject> HideWhenEmptyTransform;
  List<Ref<GameObject>> ExtraHideWhenEmptyTransforms;
  List<Ref<GameObject>> ShowWhenEmptyTransforms;
  List<Ref<GameObject>> DummySpawnables;
  List<Ref<ShakeBehaviour>> ShakeBehaviours;

  Event<Ref<Item>> OnSpawnedItem;
  Event<> OnRestockedItem;
  Event<> OnLoadedObjectSpawner;

  Ref<Item> Owner;
  Ref<Item> latestSpawnedItem;
  int AmountOfTapsSinceLastSpawn = 0;
  List<int> SpawnedItemIndices;
  List<IDcomponent> SpawnedItemIDs;

  // The item's phases drive these.
  void Awake(const Ref<ComponentContainer>& container) override;
  /// A finger that holds the owner touches the spawner, and a moving one all the same.
  void OnOwnerHold() override { TiltAndPour(); }
  void OnOwnerMove() override { TiltAndPour(); }
  void OnOwnerRelease() override;
  void OnOwnerStart() override;
  void OnOwnerUpdate() override;
  /// The whole tap rule, with `SpawnOnTap` and tapping through the idle animation.
  void OnTap();

  void SpawnObject();
  void Restock(const Ref<Item>& item, bool logErrorIfRemoveFails);

  int GetRemainingSpawnCount() const { return UseInstances ? SpawnObjectInstances.Count() : NumberOfObjects; }
  int GetNumberOfObjects() const { return NumberOfObjects; }
  void SetNumberOfObjects(int number);
  int GetForcedSpawnIndex() const { return forcedSpawnIndex; }
  void SetForcedSpawnIndex(int index);

  void ToggleHideTransform();
  void TryAnimate();
  void AnimateRelativeToTapsSinceLastSpawn();

 private:
  /// Held long enough over a container that takes its things, it tilts and pours them in.
  void TiltAndPour();
  using Step = void (ObjectSpawner::*)();

  struct TrackedContainer {
    Ref<Container> container;
    float timeTracked = 0;
  };

  bool HasStock() const { return GetRemainingSpawnCount() > 0; }
  void RecountUniqueItems();
  void DoInstantiation();
  int ChooseTemplateIndex();
  void InstantiateObject();
  void Wrap(const Ref<Item>& item);
  void DispenseInstance();
  Routine DropNextFrame(Ref<Item> item);
  Vector2 GetSpawnPosition() const;

  void PlaySpawnParticles();
  void UpdateDummySpawnablesActiveAmount();
  bool IsTappedThrough() const;
  void AnimateIdle();
  void AnimateEmptyIdle();
  void StartAnimation(const Ref<MeshAnimationAsset>& asset);
  void StartAnimationSingleFrame(const Ref<MeshAnimationAsset>& asset, int frame);

  List<Ref<Item>> Candidates() const;
  void TrackContainers(const Ref<CollisionArea>& area);
  bool CanPourIntoContainer(const Ref<Container>& container) const;
  void PourInto(const Ref<Container>& container);
  Routine _TiltThenPour(Ref<Container> container);
  Routine _PourEnMasse();
  void StopRoutine(Routine& routine);
  void ResetAngle();
  void SetShaking(bool shaking);

  /// Runs once when `delayTimer` is down.
  Step postDelayDelegate = nullptr;
  float delayTimer = 0;
  bool lockedTouch = false;
  bool canPlayParticles = true;
  bool countParticleLockTime = false;
  float time = 0;

  float timeHeld = 0;
  float resetAngle = 0;
  Ref<class Animator> shakeAnimator;
  List<TrackedContainer> currentContainers;
  Routine pourRoutine;
  Routine tiltRoutine;
};

using SerializableObjectSpawner = ObjectSpawner::SerializableObjectSpawner;

}  // namespace kivo
