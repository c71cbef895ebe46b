/*
 * Runs the animations that add districts and buildings to the globe, one step at a time, with
 * touch input blocked meanwhile. Requests fill two queues or a flag for an immediate insertion.
 * LateUpdate does the work: it updates the running district animation first, then advances the
 * first pending insertion, and turns to building groups when no insertion is left. Both queues
 * move through the same three states, from idle through scrolling to waiting. Update announces
 * starts and finishes and carries out an immediate insertion.
 */
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/audio/randomized_audio_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/property_block.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scenes.h"
#include "interactions/motion/squash.h"
#include "navigation/map/globe_district.h"
#include "navigation/map/globe_map_controller.h"
#include "navigation/map/globe_map_scroller.h"
#include "navigation/map/map_animation.h"
#include "navigation/map/map_location_button.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {

namespace {

constexpr float kWidth = GlobeMapDistrictManager::DISTRICT_WIDTH;
// Practically no width, yet not zero, because a scale of zero has no inverse.
constexpr float kFlatScale = 0.000001f;
constexpr float kFirstBuildingDelay = 0.3f;
constexpr float kBuildingSpacing = 0.4f;
constexpr float kSmallSoundSpacing = 0.05f;

void BlockInputs(bool block) {
  // This is a plain flag and not a counter: a single call with false lifts the block, however many
  // calls with true came before. That is why the code below checks for remaining work before
  // unblocking.
  if (const Ref<TouchParserManager> touches = TouchParserManager::Instance()) touches->BlockAllInputs = block;
}

void Play2D(const Ref<AudioClip>& clip, int priority) {
  if (!clip) return;
  if (const Ref<AudioParams> params = AudioParams::Create(clip, nullptr, {.Priority = priority}))
    AudioManager::Play(params);
}

}  // namespace

REGISTER_COMPONENT(MapAnimation, Behaviour, Delay);
REGISTER_STATE(MapAnimation, hasPlayedSFX);
REGISTER_COMPONENT(MapAnimationManager, Behaviour, environmentAppearBig, environmentAppearSmall, skylineAudioClip,
                   animationCompleteAudioClip, BaseScaleUpSettings, BasePoofSettings, BaseLocationAnimationSettings,
                   ScaffoldAnimationPrefab, finishedParticles);
REGISTER_STATE(MapAnimationManager, isRunningAnimation, lastTimeSmallAppearSound, shouldRunImmediateDistrictInsertion,
               immediateInsertionOffset);
REGISTER_COMPONENT(MapAnimationDisabler, Behaviour, gameObjectsToDisable);

// MapAnimation

void MapAnimation::Finish() {
  // Walks over a copy, so a sub animation may change SubAnimations from its own Finish without
  // upsetting the loop.
  for (const Ref<MapAnimation>& sub : List<Ref<MapAnimation>>(SubAnimations)) {
    if (sub) sub->Finish();
  }
}

void MapAnimation::Randomize() { Delay = Random::Range(1.0f, 6.0f); }

bool MapAnimation::SubAnimationsComplete() {
  for (const Ref<MapAnimation>& sub : SubAnimations) {
    // Destroyed or unset entries count as complete, and so does an empty list. IsComplete calls
    // back into this method, so nested sub animations are waited for as well.
    if (sub && !sub->IsComplete()) return false;
  }
  return true;
}

// MapAnimationManager

void MapAnimationManager::Create() { Instance = this; }

void MapAnimationManager::OnDestroy() {
  // Create overwrites Instance, so a newer manager may already have taken over; an older one must
  // not clear it on its way out.
  if (Instance.Get() == this) Instance = nullptr;
}

// Looked up on the manager's own object, so both components have to sit on the same one.
Ref<GlobeMapDistrictManager> MapAnimationManager::Districts() const { return GetComponent<GlobeMapDistrictManager>(); }

Ref<GlobeMapScroller> MapAnimationManager::Scroller() const {
  const Ref<GlobeMapDistrictManager> districts = Districts();
  return districts ? districts->scroller : nullptr;
}

void MapAnimationManager::InsertDistricts(List<InsertionPtr> containers, DistrictInsertionComplete onComplete) {
  onDistrictInsertionComplete = std::move(onComplete);
  pendingInsertions = std::move(containers);
  // Blocks at once rather than at the next LateUpdate, so no touch slips in between the request
  // and the first step.
  DisableGlobalDependencies();
}

void MapAnimationManager::ScheduleImmediateMapInsertion(int districtOffset) {
  DisableGlobalDependencies();
  // Just notes the request, which Update carries out. There is room for one offset, so a second
  // call before then replaces the first.
  shouldRunImmediateDistrictInsertion = true;
  immediateInsertionOffset = districtOffset;
}

void MapAnimationManager::QueueBuildingAnimation(const Ref<MapLocationSlot>& slot,
                                                 const Ref<GlobeDistrict>& parentDistrict) {
  const Ref<MapLocationAnimation> animation = slot ? slot->GetComponent<MapLocationAnimation>() : nullptr;
  if (!animation) return;
  // Puts the building into its start state right away, as it may wait through other steps and a
  // scroll before its turn.
  animation->PrepareAnimation();
  GroupPtr group;
  // Buildings of one district share a group, so the globe scrolls there once for all of them. A
  // building may also join a group that is already playing.
  for (const GroupPtr& pending : pendingSoloLocationContainers) {
    if (pending->ParentDistrict == parentDistrict) {
      group = pending;
      break;
    }
  }
  if (!group) {
    group = std::make_shared<SoloLocationQueuableContainer>();
    group->ParentDistrict = parentDistrict;
    pendingSoloLocationContainers.Add(group);
  }
  // Uses the count before this animation is added, which staggers the group: the first building
  // waits 0.3 seconds, the second 0.7 and the third 1.1.
  animation->Delay = static_cast<float>(group->PendingAnimations.Count()) * kBuildingSpacing + kFirstBuildingDelay;
  group->PendingAnimations.Add(animation);
  DisableGlobalDependencies();
}

bool MapAnimationManager::IsRunningAnimationStep() {
  // Building groups are left out here, so code that asks whether everything is done has to check
  // pendingSoloLocationContainers too, as AdvanceGroup does.
  return !pendingInsertions.empty() || (runningAnimation && !runningAnimation->IsComplete());
}

bool MapAnimationManager::IsRunningAnimation() {
  return !pendingInsertions.empty() || !pendingSoloLocationContainers.empty() || IsRunningAnimationStep();
}

bool MapAnimationManager::ShouldControlSkyColor() const {
  return runningAnimation && dynamic_cast<ScaleUpDistrictAnimation*>(runningAnimation.Get()) != nullptr;
}

void MapAnimationManager::GetSkyColor(Color32& top, Color32& bottom) const {
  // A cast from null gives null, so unless a district is growing in, the caller's colours stay as
  // they were passed.
  if (auto* scaleUp = dynamic_cast<ScaleUpDistrictAnimation*>(runningAnimation.Get()))
    scaleUp->GetSkyColor(top, bottom);
}

void MapAnimationManager::PlayEnvironmentAppearSound(const Ref<GameObject>& soundSource, bool big) {
  if (!big) {
    // Thins out small sounds when many props pop up together. After one at 1.00 seconds, another
    // at 1.03 is dropped without moving the mark, and one at 1.06 plays. The initial -1 lets the
    // first through; big sounds neither check nor set the mark.
    if (lastTimeSmallAppearSound >= 0 && Time::Now() - lastTimeSmallAppearSound < kSmallSoundSpacing) return;
    lastTimeSmallAppearSound = Time::Now();
  }
  float volume = Random::Range(0.3f, 0.4f);
  if (big) volume *= 1.3f;
  const float pitch = Random::Range(0.98f, 1.02f);
  const Ref<RandomizedAudioClip>& clips = big ? environmentAppearBig : environmentAppearSmall;
  if (!clips || clips->AvailableClips.empty()) return;
  const Ref<AudioParams> params = AudioParams::Create(clips->GetClip(), soundSource,
                                                      {.Volume = volume, .Pitch = pitch, .Priority = big ? 50 : 128});
  if (params) AudioManager::Play(params);
}

void MapAnimationManager::PlaySkylineSound() { Play2D(skylineAudioClip, 1); }

void MapAnimationManager::DisableGlobalDependencies() { BlockInputs(true); }

void MapAnimationManager::EnableGlobalDependencies() {
  Play2D(animationCompleteAudioClip, 0);
  // Comes before the particle checks, so input opens even when there is no effect or no camera and
  // the method returns early.
  BlockInputs(false);
  if (!finishedParticles) return;
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  for (const Ref<Squash>& squash : FindAllInScene<Squash>()) {
    if (!squash->IsEnabled()) continue;
    const Ref<GameObject> object = squash->GetObject();
    const Vector3 viewport = camera->WorldToViewportPoint(object->Position());
    // Skips objects beyond the left and right screen edges, as the viewport runs from 0 to 1: an x
    // of 1.2 is 0.7 from the middle and drops out. Height is not tested.
    if (Abs(viewport.x - 0.5f) > 0.5f) continue;
    const Ref<CollisionArea> area = object->GetComponentInChildren<CollisionArea>(Inactive::Include);
    const Vector2 centre = area ? area->GetWorldCenter() : Vector2(object->Position().x, object->Position().y);
    const Ref<ParticleSystem> particles = Instantiate(finishedParticles, Vector3(centre.x, centre.y, 0));
    const Ref<GameObject> made = particles->GetObject();
    made->SetParent(object);
    const Vector3 at = made->Position();
    // Set after parenting, so the depth is a world position next to the camera whatever the
    // parent's own depth is.
    made->SetPosition({at.x, at.y, camera->Position().z + 1});
  }
}

void MapAnimationManager::ScrollUpdate() {
  if (const Ref<GlobeMapScroller> scroller = Scroller()) scroller->UpdateScroll();
  // Follows the scroll, so that looping works from the position just reached.
  if (const Ref<GlobeMapDistrictManager> districts = Districts()) districts->LoopIfNeeded();
}

void MapAnimationManager::Update() {
  const bool running = IsRunningAnimation();
  // Compares with the last Update, so the events fire on changes and not every frame. Work ended
  // in LateUpdate is announced by the next Update, and an immediate insertion made below is
  // announced one Update later.
  if (running != isRunningAnimation) {
    isRunningAnimation = running;
    if (running) {
      AnimationStarted();
    } else {
      AnimationFinished();
    }
  }
  if (!shouldRunImmediateDistrictInsertion) return;
  // Cleared ahead of the early returns, so a request is tried once and not repeated every frame.
  shouldRunImmediateDistrictInsertion = false;
  const Ref<GlobeMapDistrictManager> districts = Districts();
  if (!districts) return;
  districts->ScrollToLocalPosition(static_cast<float>(immediateInsertionOffset) * kWidth, false);
  districts->LoopIfNeeded();
  // Read after scrolling and looping, because the middle entry is taken as the district to grow
  // and the outer two as its neighbours.
  const auto& shown = districts->GetShownDistricts();
  if (!shown[0] || !shown[1] || !shown[2]) return;
  shown[1]->District->GetObject()->SetLocalScale({kFlatScale, 1, 1});
  InsertDistrict(shown[1]->District, shown[0]->District, shown[2]->District);
}

void MapAnimationManager::InsertDistrict(const Ref<GlobeDistrict>& center, const Ref<GlobeDistrict>& left,
                                         const Ref<GlobeDistrict>& right) {
  Ref<ScaleUpDistrictAnimation> animation = center->GetComponent<ScaleUpDistrictAnimation>();
  // A district that already carries the animation keeps its own settings and delay; the defaults
  // apply just to one added here.
  if (!animation) {
    animation = center->GetObject()->AddComponent<ScaleUpDistrictAnimation>();
    animation->Settings = BaseScaleUpSettings;
    animation->Delay = kDefaultInsertionDelay;
  }
  runningAnimation = animation;
  animation->Run(left, right);
  DisableGlobalDependencies();
}

void MapAnimationManager::LateUpdate() {
  if (runningAnimation) {
    DisableGlobalDependencies();
    // Held in a local because Finish may start another animation. The member is then cleared only
    // if it still names the one that ended.
    const Ref<MapAnimation> running = runningAnimation;
    running->UpdateAnimation();
    if (running->IsComplete()) {
      running->Finish();
      if (runningAnimation == running) runningAnimation = nullptr;
    }
    if (!IsRunningAnimationStep()) {
      if (const Ref<GlobeMapScroller> scroller = Scroller()) scroller->EnableScrollHint();
      // If building groups are still waiting, the branch further down blocks input again within
      // this same call.
      EnableGlobalDependencies();
    }
  }
  if (runningAnimation) return;
  // Insertions go before buildings, and just the first entry of a queue is advanced, so two
  // scrolls never compete.
  if (!pendingInsertions.empty()) {
    DisableGlobalDependencies();
    AdvanceInsertion(pendingInsertions[0]);
  } else if (!pendingSoloLocationContainers.empty()) {
    DisableGlobalDependencies();
    AdvanceGroup(pendingSoloLocationContainers[0]);
  }
}

void MapAnimationManager::AdvanceInsertion(const InsertionPtr& container) {
  const Ref<GlobeMapScroller> scroller = Scroller();
  const Ref<GlobeMapDistrictManager> districts = Districts();
  switch (container->CurrentState) {
    case ContainerState::Idle: {
      DisableGlobalDependencies();
      if (scroller) {
        // Aims at the seam and not at a district's middle: index 2 gives 1.5 widths, halfway
        // between districts 1 and 2.
        scroller->ScrollToLocalPosition(static_cast<float>(container->InsertionIndex) * kWidth - kWidth / 2,
                                        kScrollSeconds, false, true);
      }
      container->CurrentState = ContainerState::Scrolling;
      const Ref<GameObject> district = container->Container->District->GetObject();
      const Vector3 at = district->Position();
      district->SetPosition({0, at.y, at.z});
      district->SetLocalScale({kFlatScale, 1, 1});
      break;
    }
    case ContainerState::Scrolling: {
      ScrollUpdate();
      DisableGlobalDependencies();
      // Waits for the scroll to come to rest; without a scroller there is nothing to wait for and
      // the step goes on.
      if (scroller && !scroller->IsIdle()) break;
      if (!districts) break;
      const auto& list = districts->GetDistricts();
      if (list.empty()) break;
      const int n = list.Count();
      // The globe is a ring, so the neighbours wrap around. With five districts, index 0 and index
      // 5 both give 4 on the left and 0 on the right, while index 2 gives 1 and 2.
      const int leftIndex = container->InsertionIndex - 1 < 0 ? n - 1 : container->InsertionIndex - 1;
      const int rightIndex = container->InsertionIndex >= n ? 0 : container->InsertionIndex;
      InsertDistrict(container->Container->District, list[leftIndex]->District, list[rightIndex]->District);
      container->CurrentState = ContainerState::WaitingForRunningAnimations;
      break;
    }
    case ContainerState::WaitingForRunningAnimations: {
      // LateUpdate clears runningAnimation once the district and its sub animations are complete,
      // which is the signal to go on.
      if (runningAnimation) break;
      // Called while the container is still queued, so IsRunningAnimation stays true for the
      // callback.
      if (onDistrictInsertionComplete) onDistrictInsertionComplete(*container);
      pendingInsertions.Remove(container);
      if (!IsRunningAnimationStep()) EnableGlobalDependencies();
      break;
    }
  }
}

void MapAnimationManager::AdvanceGroup(const GroupPtr& group) {
  const Ref<GlobeMapScroller> scroller = Scroller();
  switch (group->CurrentState) {
    case ContainerState::Idle: {
      const Ref<GlobeMapDistrictManager> districts = Districts();
      if (scroller && districts) {
        scroller->ScrollToLocalPosition(districts->GetOffsetOfGlobeDistrict(group->ParentDistrict), kScrollSeconds,
                                        false, true);
      }
      group->CurrentState = ContainerState::Scrolling;
      DisableGlobalDependencies();
      break;
    }
    case ContainerState::Scrolling:
      if (scroller && !scroller->IsIdle()) break;
      group->CurrentState = ContainerState::WaitingForRunningAnimations;
      DisableGlobalDependencies();
      break;
    case ContainerState::WaitingForRunningAnimations: {
      DisableGlobalDependencies();
      int done = 0;
      for (const Ref<MapLocationAnimation>& animation : group->PendingAnimations) {
        // A building destroyed in the meantime counts as done, so it cannot hold up the group for
        // good.
        if (!animation) {
          ++done;
          continue;
        }
        // Buildings are driven from here and not through runningAnimation, all in the same frame,
        // with their staggered delays setting them apart.
        animation->UpdateAnimation();
        if (animation->Progress() >= 1) ++done;
      }
      // Finish waits for the slowest building. The count is read afresh each frame, so one queued
      // late keeps the group open.
      if (done < group->PendingAnimations.Count()) break;
      for (const Ref<MapLocationAnimation>& animation : group->PendingAnimations) {
        if (animation) animation->Finish();
      }
      pendingSoloLocationContainers.Remove(group);
      if (pendingSoloLocationContainers.empty() && !IsRunningAnimationStep()) EnableGlobalDependencies();
      break;
    }
  }
}

// MapAnimationDisabler

void MapAnimationDisabler::OnEnable() {
  const Ref<GlobeMapController> controller = GlobeMapController::GetInstance();
  const Ref<MapAnimationManager> manager = controller ? controller->AnimationManager : nullptr;
  // Without a controller or its manager nothing is subscribed, and the listed objects stay as they
  // are.
  if (!manager) return;
  Subscribed.To(manager->AnimationStarted, this, &MapAnimationDisabler::MapAnimationsStarted);
  Subscribed.To(manager->AnimationFinished, this, &MapAnimationDisabler::MapAnimationsFinished);
}

void MapAnimationDisabler::MapAnimationsStarted() {
  for (const Ref<GameObject>& object : gameObjectsToDisable) {
    if (object) object->SetActive(false);
  }
}

void MapAnimationDisabler::MapAnimationsFinished() {
  for (const Ref<GameObject>& object : gameObjectsToDisable) {
    // Activates the objects whatever their state was before the animation, so the list should hold
    // just those meant to be visible afterwards.
    if (object) object->SetActive(true);
  }
}

}  // namespace kivo
