/*
 * Takes a bed from seed through watering, growth and harvest back to empty, and rebuilds it after
 * a load. Events drive it: a seed that enters makes the bed fillable, the first watering loads the
 * crop, and later ones play the next stretch of a single animation. Its last frame brings the
 * produce, and once all of that is plucked the bed is cleared. CurrentGrowthStage and targetFrame
 * have to advance together: stage n ends on frame (n + 1) * frames per stage - 1, a relation that
 * both growing and restoring rely on.
 */
#include "props/machines/farming/crop_grower.h"

#include "core/audio/audio_manager.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/update/behaviour_updater.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "props/machines/farming/crop_cache.h"
#include "props/machines/farming/serializable_crop_grower.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "scenes/world/zell_destroyer.h"
#include "scenes/world/zell_extensions.h"
#include "scenes/world/zell_serialization.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(CropGrower, ComponentContainer, Tappable, LiquidHolder, GrowContainer, TouchParser, CropAnimator,
                   ProduceTransforms, CropCacheIndex, CurrentGrowthStage, hasBeenFertilized);
REGISTER_STATE(CropGrower, seed, originalState, producePluckedStates, amountPlucked, targetFrame, framesBetweenStates,
               isGrowing);

namespace {

/// A release sooner than this after the finger came down opens or closes the hole.
constexpr float kTapSeconds = 0.1f;
// Shifts an effect along z alone, so that it stays at the x and y of the spot it marks.
constexpr Vector3 kEffectAhead = {0, 0, -1};

// Looks among inactive children too, so produce on a point that is switched off is also reached;
// an object without a renderer is left as it is.
void SetFirstRendererEnabled(const Ref<GameObject>& object, bool enabled) {
  if (const Ref<MeshRenderer> renderer = object->GetComponentInChildren<MeshRenderer>(Inactive::Include)) {
    renderer->SetEnabled(enabled);
  }
}

void Play2D(const Ref<AudioClip>& clip, bool allow_duplicates) {
  if (!clip) return;
  AudioManager::Play(AudioParams::Create(clip), allow_duplicates);
}

}  // namespace

// The crop catches up after its hole and its water have started.
PHASE_ORDER(CropGrower, Start, Tappable, LiquidHolder, Start, DepthSorting);
PHASE_ORDER(CropGrower, Destroy, LiquidHolder, OnDestroy, DepthSorting);
// OnRelease runs this phase by hand, for taps and long holds alike.
PHASE_ORDER(CropGrower, Release, LiquidHolder);

// Life

void CropGrower::Awake() {
  if (DepthSorting.SortingType != SortType::Internal) Log::Error("{} must be set to sorting type Internal!", Name());
  ComponentContainer::Awake();
}

// All produce points share one OnPluck handler, which works out for itself which point was
// emptied.
void CropGrower::OnEnable() {
  Subscribed.To(TouchParser->OnHold, this, &CropGrower::Touching);
  Subscribed.To(TouchParser->OnRelease, this, &CropGrower::OnRelease);
  Subscribed.To(Tappable.OnTurnedOff, this, &CropGrower::OnClosedHole);
  Subscribed.To(Tappable.OnTurnedOn, this, &CropGrower::OnOpenedHole);
  Subscribed.To(GrowContainer->DepthSorting.OnAttachPost, this, &CropGrower::OnAddedSeed);
  Subscribed.To(GrowContainer->DepthSorting.OnDetachPost, this, &CropGrower::OnRemovedSeed);
  Subscribed.To(LiquidHolder.OnFilled, this, &CropGrower::OnWatered);
  Subscribed.To(ZellSerialization::GoingToSaveWorld, this, &CropGrower::OnWillSaveWorld);
  for (const Ref<ComponentContainer>& point : ProduceTransforms) {
    Subscribed.To(point->DepthSorting.OnDetachPost, this, &CropGrower::OnPluck);
  }
  Subscribed.Join(AllGrowers, this);
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
}

void CropGrower::Start() {
  if (originalState) {
    // A crop set in the scene catches up silently, once.
    originalState = false;
    // The flag is stored with the grower, so this block is meant for beds whose crop and stage
    // come from the scene. Both numbers must be set; -1 in either means there is nothing to catch
    // up.
    if (CropCacheIndex >= 0 && CurrentGrowthStage >= 0) {
      LoadNewCrop(false, true);
      // LoadNewCrop has already grown one step, so stage 2 needs two more: at 6 frames a stage the
      // target goes 5, 11, 17. Catching up leaves CurrentGrowthStage alone, which keeps this
      // loop's bound fixed.
      for (int step = 0; step < CurrentGrowthStage; ++step) StartCountedCoroutine(GrowOneStep(false, true));
      Tappable.MyEnabled = false;
    }
  }
  if (CropCacheIndex >= 0) HideInvisibleProduce();
}

// Questions

bool CropGrower::CanBeSeeded() const {
  // The container is asked as well as the seed, because an item that is no seed also occupies the
  // hole.
  return !seed && GrowContainer->ListContents().empty() && CurrentGrowthStage == -1;
}

bool CropGrower::IsFullyGrown() const {
  // The animation is checked first: an empty bed has none and counts as not grown.
  return CropAnimator->Animation() && CropAnimator->CurrentFrame == CropAnimator->LastFrame();
}

// The bed has no say of its own: the item it sits in decides, and a bed outside any item stays
// put.
bool CropGrower::IsTransferableBetweenLocations(bool recurse) const {
  const Ref<Item> item = GetComponentInParent<Item>();
  return item && item->IsTransferableBetweenLocations(recurse);
}

const Crop* CropGrower::FindCrop(int index) const {
  const Ref<CropCache> cache = CropCache::Instance();
  if (!cache) {
    Log::Error("{} found no crop cache in its scene", Name());
    return nullptr;
  }
  if (!cache->AllCrops.HasIndex(index)) {
    Log::Warning("{} knows no crop {}", Name(), index);
    return nullptr;
  }
  // Points into the cache's own list, so use it at once rather than storing it.
  return &cache->AllCrops[index];
}

// The hole

void CropGrower::Touching() {
  // OnHold may come repeatedly during one touch; the flag lets the animation start once until the
  // release resets it.
  if (touchStarted) return;
  touchStarted = true;
  Tappable.BecomeActiveAnimation();
}

void CropGrower::OnRelease() {
  // A release without a hold before it never switches.
  if (touchStarted && TouchParser->IsTap(kTapSeconds)) Tappable.SwitchState(false);
  RunPhase(PartPhase::Release);
  touchStarted = false;
}

void CropGrower::OnClosedHole() { GrowContainer->SetContentsActive(false, false, false); }

void CropGrower::OnOpenedHole() { GrowContainer->SetContentsActive(true, false, false); }

// Planting

void CropGrower::OnAddedSeed(Ref<ComponentContainer> arrival) {
  const Ref<Item> item = arrival.As<Item>();
  if (!item) return;
  // An item put in again before it has landed keeps its first subscription, so it is not buried
  // twice. This comes before the seed check because other items are buried too.
  if (!landings_.Has(item.Get())) landings_.OnceFor(item.Get(), item->PostArc, this, &CropGrower::OnSeedLanded);
  if (!item->Seed.Enabled) return;
  // The latest seed to enter replaces an earlier one and decides which crop will grow.
  seed = item;
  LiquidHolder.Unfillable = false;
}

void CropGrower::OnSeedLanded(Ref<PlaysetObject> /*object*/) {
  if (Tappable.IsOn()) return;
  // Into a closed hole: buried at once.
  GrowContainer->SetContentsActive(false, false, false);
  if (const Ref<GameObject> poof = ResourcePackageGeneral::Instance()->Pfx_DirtUpPoof) {
    Instantiate(poof, Position() + kEffectAhead, Quaternion());
  }
}

void CropGrower::OnRemovedSeed(Ref<ComponentContainer> leaver) {
  // From stage 0 on the reference must outlive the seed's stay in the hole: SpawnProduce still
  // records the produce on it, and DetachWaitDestroySeed takes it out while the crop stands.
  if (CurrentGrowthStage >= 0 || !seed || leaver != seed) return;
  seed = nullptr;
  LiquidHolder.Unfillable = true;
}

// Growing

void CropGrower::OnWatered() {
  if (Tappable.IsOn()) Tappable.TurnOff(true, false);
  // Whether the animator holds an animation is what tells a fresh bed from a planted one, which is
  // why ClearCrop has to take it away.
  if (!CropAnimator->Animation()) {
    if (!seed) return;
    CropCacheIndex = seed->Seed.CropCacheIndex;
    // The id is copied because the seed itself is destroyed once the produce has appeared, and the
    // saved record holds just the id.
    seedID = seed->ID();
    LoadNewCrop(true, false);
    // The hole stays locked while the crop stands; OnPluck unlocks it after the last piece is
    // taken.
    Tappable.MyEnabled = false;
  } else {
    StartCountedCoroutine(GrowOneStep(true, false));
  }
}

void CropGrower::LoadNewCrop(bool with_effects, bool just_catching_up) {
  const Crop* crop = FindCrop(CropCacheIndex);
  if (!crop) return;
  CropAnimator->GetObject()->SetActive(true);
  // Each piece of produce needs its own point, so a crop with more places than the bed has points
  // is refused before any growth state changes.
  if (crop->ProduceTransforms.Count() > ProduceTransforms.Count()) {
    Log::Error(
        "A crop had more produce than CropGrowers support! CropGrowers must have the highest possible amount of "
        "SpawnTransforms!");
    return;
  }
  GrowContainer->SetContentsActive(false, false, false);
  framesBetweenStates = crop->FramesPerStep;
  CorrectProduceTransforms(*crop);
  producePluckedStates.assign(ProduceTransforms.Count(), false);
  amountPlucked = 0;
  CropAnimator->SetAnimation(crop->Animation);
  CropAnimator->Jump(0);
  // Starting one before the first frame makes the first stage end on its own last frame: -1 + 6 =
  // 5.
  targetFrame = -1;
  StartCountedCoroutine(GrowOneStep(with_effects, just_catching_up));
  DepthSorting.CalculateBaseThickness();
}

// Uses the first points in order and switches the rest off. SpawnProduce skips inactive points, so
// the indexes of the plucked flags match those of the points.
void CropGrower::CorrectProduceTransforms(const Crop& crop) {
  for (int i = 0; i < ProduceTransforms.Count(); ++i) {
    const Ref<GameObject> point = ProduceTransforms[i]->GetObject();
    const bool used = i < crop.ProduceTransforms.Count();
    point->SetActive(used);
    if (!used) continue;
    const Crop::SerializedTransform& place = crop.ProduceTransforms[i];
    // Only x, y and the turn around z come from the crop; depth is reset to 0 and the other two
    // angles are kept.
    point->SetLocalPosition({place.LocalPosition.x, place.LocalPosition.y, 0});
    const Vector3 angles = point->LocalEulerAngles();
    point->SetLocalEulerAngles({angles.x, angles.y, place.LocalRotation});
  }
}

// Advances stage and target frame, plays or jumps to that frame, and spawns the produce if it is
// the last. Without effects it never waits for a frame. A fully grown crop is left untouched, so
// its produce is not spawned twice.
Routine CropGrower::GrowOneStep(bool with_effects, bool just_catching_up) {
  if (IsFullyGrown()) co_return;
  isGrowing = true;
  const int last = CropAnimator->LastFrame();
  // A damaged record may say that a stage has no frames.
  const int perStage = Max(framesBetweenStates, 1);
  if (!just_catching_up) {
    // Fertiliser skips to the final stage: 24 frames at 6 a stage give 24 / 6 - 1 = 3. When
    // catching up, the stage is already right and only the frame has to follow.
    CurrentGrowthStage = hasBeenFertilized ? CropAnimator->FrameCount() / perStage - 1 : CurrentGrowthStage + 1;
  }
  // The clamp lets a last stage be shorter: with 20 frames at 6 a stage the targets are 5, 11, 17
  // and then 19 instead of 23.
  targetFrame = hasBeenFertilized ? last : Clamp(targetFrame + perStage, 0, last);
  // No water is taken during a step, so a second step cannot be started by watering while this one
  // plays.
  LiquidHolder.Unfillable = true;
  if (with_effects) {
    const List<Ref<AudioClip>>& sounds = ResourcePackageGeneral::Instance()->Sfx_CropGrows;
    // A stage without its own sound grows silently.
    if (sounds.HasIndex(CurrentGrowthStage)) Play2D(sounds[CurrentGrowthStage], false);
    CropAnimator->Play(1.0f);
    while (CropAnimator->CurrentFrame < targetFrame) co_await NextFrame();
    CropAnimator->Stop();
  }
  // Playback may run past the target within one frame, and the silent path has not moved at all;
  // both end exactly here.
  CropAnimator->Jump(targetFrame);
  // Must come before SpawnProduce, which closes the bed to water again for as long as the produce
  // hangs.
  LiquidHolder.Unfillable = false;
  if (IsFullyGrown()) SpawnProduce(with_effects);
  isGrowing = false;
}

void CropGrower::SpawnProduce(bool with_effects) {
  LiquidHolder.Unfillable = true;
  const Crop* crop = FindCrop(CropCacheIndex);
  if (!crop) return;
  const Ref<GameObject> produce = crop->ProducePrefabReference.GetPrefab();
  if (!produce) {
    Log::Error("{} found no produce template for crop {}", Name(), CropCacheIndex);
    return;
  }
  const Ref<GameObject> effect = ResourcePackageGeneral::Instance()->Pfx_SpawnProduce;
  int spawned = 0;
  for (const Ref<ComponentContainer>& point : ProduceTransforms) {
    if (!point->GetObject()->ActiveInHierarchy()) continue;
    const Ref<GameObject> copy = ZellExtensions::SpawnUnique(produce, point->Position(), point->GetObject()->Rotation(),
                                                             crop->ProducePrefabReference.KivoPrefabGUID);
    const Ref<Item> item = copy->GetComponent<Item>();
    ++spawned;
    if (!item) continue;
    item->DepthSorting.AttachToParentDepthSorter(point->GetObject(), false, -1);
    // It hangs on the plant until it is picked: a fresh copy would settle at its start onto whatever lies below, such
    // as a trailer passing under the bed, and the bed would never count it as picked nor be sown again.
    item->LoadedThis = LoadType::LOADED;
    item->GrownFromSeed_ID = seedID;
    // After a load there may be an id but no seed object, hence the check here and before the seed
    // is destroyed.
    if (seed) seed->Seed.ProduceHashes.Add(item->ID());
    if (crop->InvisibleProduce) SetFirstRendererEnabled(copy, false);
    if (with_effects && effect) Instantiate(effect, item->Position() + kEffectAhead, effect->Rotation());
  }
  if (seed) StartCountedCoroutine(DetachWaitDestroySeed());
  if (with_effects) Play2D(ResourcePackageGeneral::Instance()->Sfx_Sparkle, true);
  // Sized by what was spawned, not by the number of points: a crop with 4 places on a bed with 6
  // points is done after 4 plucks.
  producePluckedStates.assign(spawned, false);
}

Routine CropGrower::DetachWaitDestroySeed() {
  // The coroutine holds its own reference, since ClearCrop may reset the member during the frame
  // it waits.
  const Ref<Item> used = seed;
  used->DepthSorting.DetachFromParentDepthSorter();
  GrowContainer->RemoveContent(used);
  co_await NextFrame();
  if (used) ZellDestroyer::Destroy(used->GetObject());
}

void CropGrower::HideInvisibleProduce() {
  const Crop* crop = FindCrop(CropCacheIndex);
  if (!crop || !crop->InvisibleProduce) return;
  for (const Ref<ComponentContainer>& point : ProduceTransforms) SetFirstRendererEnabled(point->GetObject(), false);
}

// Harvest

void CropGrower::OnPluck(Ref<ComponentContainer> produce) {
  // Flags are empty when no crop is loaded, so something leaving a point then cannot clear the
  // bed.
  if (!produce || producePluckedStates.empty()) return;
  // The produce has already left when this runs, so its former parent identifies the point. A
  // parent that is not one of the points yields no valid index and is not counted.
  const int index = ProduceTransforms.IndexOf(produce->DepthSorting.GetPrevParentCC());
  // A point counts once, even if something is hung on it and taken off again.
  if (producePluckedStates.HasIndex(index) && !producePluckedStates[index]) {
    producePluckedStates[index] = true;
    ++amountPlucked;
  }
  // Undoes the hiding done for crops with invisible produce, so the piece can be seen once it is
  // off the plant.
  SetFirstRendererEnabled(produce->GetObject(), true);
  if (amountPlucked < producePluckedStates.Count()) return;
  Tappable.MyEnabled = true;
  ClearCrop();
}

void CropGrower::ClearCrop() {
  LiquidHolder.Unfillable = true;
  CropCacheIndex = -1;
  CurrentGrowthStage = -1;
  seedID.reset();
  seed = nullptr;
  producePluckedStates.clear();
  amountPlucked = 0;
  hasBeenFertilized = false;
  CropAnimator->Jump(0);
  CropAnimator->SetAnimation(nullptr);
  CropAnimator->GetObject()->SetActive(false);
  GrowContainer->SetContentsActive(true, false, false);
  GrowContainer->SetEnabled(true);
  DepthSorting.CalculateBaseThickness();
}

// Saving

void CropGrower::OnWillSaveWorld() {
  if (!isGrowing) return;
  LiquidHolder.Unfillable = false;
  // The half-grown step is not stored; a half-grown first stage is stored as stage 0.
  stageLoweredForSave = CurrentGrowthStage > 0;
  // A step from stage 1 to 2 is stored as 1, the last stage that was completed.
  if (stageLoweredForSave) --CurrentGrowthStage;
  // The waiting growth coroutine is not ended; it idles below its target frame until OnPause
  // starts playback again.
  CropAnimator->Stop();
}

void CropGrower::OnPause(bool paused) {
  ComponentContainer::OnPause(paused);
  if (paused || !isGrowing) return;
  if (stageLoweredForSave) ++CurrentGrowthStage;
  stageLoweredForSave = false;
  CropAnimator->Play(1.0f);
  LiquidHolder.Unfillable = true;
}

void CropGrower::RestoreCrop(const List<bool>& plucked) {
  if (!Tappable.IsOn()) GrowContainer->SetContentsActive(false, CurrentGrowthStage >= 0, false);
  if (CurrentGrowthStage >= 0) {
    // Without the scene's crops nothing can be shown, but the crop is kept for a scene that has them.
    if (!CropCache::Instance()) {
      FindCrop(CropCacheIndex);
      producePluckedStates = plucked;
      DepthSorting.CalculateBaseThickness();
      return;
    }
    const Crop* crop = FindCrop(CropCacheIndex);
    if (!crop) {
      // A damaged record: better an empty pot than a broken one.
      ClearCrop();
      Tappable.MyEnabled = true;
      return;
    }
    // The same frame on which growth ends this stage: stage 2 at 6 frames gives 6 * 3 - 1 = 17.
    // With targetFrame set to it, the next watering aims for 23.
    const int frame = crop->FramesPerStep * (CurrentGrowthStage + 1) - 1;
    CropAnimator->SetAnimation(crop->Animation);
    CropAnimator->Jump(frame);
    targetFrame = frame;
    CropAnimator->GetObject()->SetActive(true);
    CorrectProduceTransforms(*crop);
    producePluckedStates = plucked;
    while (producePluckedStates.Count() < crop->ProduceTransforms.Count()) producePluckedStates.Add(false);
    // Recounted from the flags, so the number of pieces still to pluck agrees with them; the list
    // is padded first because a record may hold fewer flags than the crop has places.
    amountPlucked = static_cast<int>(std::ranges::count(producePluckedStates, true));
    if (crop->InvisibleProduce) HideInvisibleProduce();
  }
  DepthSorting.CalculateBaseThickness();
}

}  // namespace kivo
