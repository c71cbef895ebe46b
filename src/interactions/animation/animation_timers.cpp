/*
 * Small components that change animations, sprites and positions with time, music beats, day and
 * night, or the frames of another animation. Those with an Update poll the clock or the sun, while
 * the beat ones wait until the music they registered with calls Beat. Due times, sprite indices
 * and the comet's progress stay in fields between calls. The repeated clip is a plain struct, so
 * its owner has to call its Update.
 */
#include "interactions/animation/animation_timers.h"

#include "engine/animation/animation.h"
#include "engine/data/register.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/math/random.h"
#include "engine/scene/scenes.h"
#include "render/animation/mesh_animator.h"
#include "render/daynight/sun.h"
#include "scenes/loading/loading_manager.h"

namespace kivo {
namespace {

/// Seconds over which a repeated clip blends in.
constexpr float kBlendSeconds = 0.1f;

// Steps first and shows after: from index 0, three frames appear as 1, 2, 0. The index moves on
// even without a renderer.
void ShowNext(const List<Ref<Sprite>>& frames, int& index, const Ref<SpriteRenderer>& renderer) {
  if (frames.empty()) return;
  index = (index + 1) % frames.Count();
  if (renderer) renderer->Sprite = frames[index];
}

}  // namespace

REGISTER_COMPONENT(FollowAnimationBehaviour, Component, animator, positions, followingTransform, startAtFrame);
REGISTER_COMPONENT(NightAnimationSwitcher, Component, nightAnimation);
REGISTER_COMPONENT(PlayAnimationRandomly, Component, timeIntervalMin, timeIntervalMax);
REGISTER_STATE(PlayAnimationRandomly, nextTimeToAnimate);
REGISTER_STRUCT(RepeatedAnimation, Animation, Delay, AnimationName);
REGISTER_STATE(RepeatedAnimation, timeSinceLastPlay);
REGISTER_COMPONENT(PlayAnimationOnBeat, Component, music, everyNthBeat, beatOffset, animation);
REGISTER_COMPONENT(SpriteAnimation, Component, frames, frameDuration, spriteRenderer);
REGISTER_STATE(SpriteAnimation, currentFrameIndex, nextFrameTime);
REGISTER_COMPONENT(SpriteAnimationOnBeat, Component, frames, mapMusic, everyNthBeat, spriteRenderer);
REGISTER_STATE(SpriteAnimationOnBeat, currentFrameIndex);
REGISTER_COMPONENT(SpaceWorldBuildingAnimation, Component, CometCrater, cometCraterCurve, cometCraterSpeed,
                   cometCraterBottom, cometCraterTop, cometCraterDelay);
REGISTER_STATE(SpaceWorldBuildingAnimation, cometCraterPercent, cometCraterTimer);

void FollowAnimationBehaviour::OnEnable() {
  if (animator) Subscribed.To(animator->OnSwitchFrame, this, &FollowAnimationBehaviour::OnSwitchFrame);
}

void FollowAnimationBehaviour::OnSwitchFrame(int frame) {
  // With startAtFrame 10, frame 12 takes positions[2]; frames before the first place or past the
  // last leave the part where it is.
  const int index = frame - startAtFrame;
  if (startAtFrame == -1 || index < 0 || index >= positions.Count() || !followingTransform) return;
  const Ref<GameObject>& place = positions[index];
  if (!place) return;
  const Vector3 at = place->Position();
  // Only x and y follow the place; the part keeps its own z, and so its depth.
  followingTransform->SetPosition({at.x, at.y, followingTransform->Position().z});
  followingTransform->SetRotation(place->Rotation());
}

void NightAnimationSwitcher::OnEnable() {
  animator = GetComponent<MeshAnimator>();
  // Before the animator has woken, its animation is still only authored.
  if (animator) dayAnimation = animator->Animation() ? animator->Animation() : animator->AnimationAsset;
}

// With two different animations, each switch makes its own test fail, so the animation is set once
// per change and not again on every update.
void NightAnimationSwitcher::Update() {
  if (!animator) return;
  const Ref<MeshAnimationAsset>& shown = animator->Animation();
  // Another animation that other code gave it is left alone.
  if (!Sun::IsDay() && shown == dayAnimation) {
    animator->SetAnimation(nightAnimation);
  } else if (Sun::IsDay() && shown == nightAnimation) {
    animator->SetAnimation(dayAnimation);
  }
}

void PlayAnimationRandomly::Awake() { animator = GetComponent<MeshAnimator>(); }

// From now on, not from the start of the run: a scene entered later would otherwise replay it every frame.
void PlayAnimationRandomly::OnEnable() { nextTimeToAnimate = Time::Now(); }

void PlayAnimationRandomly::Update() {
  if (const Ref<Sun> sun = Sun::GetInstance()) {
    const float turned = sun->GetDayToNightLerp();
    // Strictly between 0 and 1 the sky is turning. The due time is left as it is, so an animation
    // that fell due meanwhile plays once the turn is over.
    if (turned != 0 && turned != 1) return;
  }
  if (Time::Now() < nextTimeToAnimate) return;
  nextTimeToAnimate = Time::Now() + Random::Range(timeIntervalMin, timeIntervalMax);
  if (animator) animator->Play(0, 1.0f);
}

bool RepeatedAnimation::IsAnimationValid() const {
  return Animation && static_cast<bool>(Animation->GetClip(AnimationName));
}

// Counts rest only while nothing plays on the animation, so Delay runs from the end of a clip, not
// from its start.
void RepeatedAnimation::Update() {
  if (!IsAnimationValid() || Animation->IsPlaying()) return;
  timeSinceLastPlay += Time::Delta();
  // Time goes on counting while a scene loads; only the playing is held back, so a clip that is
  // due starts on the first update after loading.
  if (timeSinceLastPlay <= Delay || LoadingManager::IsLoadingScene) return;
  Animation->Blend(AnimationName, 1, kBlendSeconds);
  timeSinceLastPlay = 0;
}

void PlayAnimationOnBeat::OnEnable() {
  if (!music) music = FindInScene<MusicBeats>();
  if (music) music->AddListener(this, Subscribed);
}

void PlayAnimationOnBeat::Beat(int beatCount) {
  // Max keeps a zero setting from dividing by zero. With everyNthBeat 4 and beatOffset 1, beats 1,
  // 5 and 9 play; an offset of 4 or more would never match.
  if (beatCount % Max(everyNthBeat, 1) == beatOffset && animation) animation->Play();
}

// A due time already in the past lets the first update flip a picture at once instead of waiting a
// full duration.
void SpriteAnimation::Start() { nextFrameTime = Time::Now() - frameDuration; }

void SpriteAnimation::Update() {
  // One picture a frame at most, so a pace faster than the frames falls behind rather than skips.
  if (Time::Now() <= nextFrameTime) return;
  // Adding to the due time, not to the current time, keeps lateness from piling up: due at 2.0 and
  // shown at 2.03, the next is due at 2.1, not 2.13.
  nextFrameTime += frameDuration;
  ShowNext(frames, currentFrameIndex, spriteRenderer);
}

void SpriteAnimationOnBeat::OnEnable() {
  if (mapMusic) mapMusic->AddListener(this, Subscribed);
}

void SpriteAnimationOnBeat::Beat(int beatCount) {
  if (beatCount % Max(everyNthBeat, 1) == 0) ShowNext(frames, currentFrameIndex, spriteRenderer);
}

// Runs a cycle of rise, return to the bottom and pause. The timer is above 0 only during the
// pause, and the rise goes on in the update after it has run out.
void SpaceWorldBuildingAnimation::Update() {
  if (cometCraterTimer > 0) {
    cometCraterTimer -= Time::Delta();
    return;
  }
  if (!CometCrater || !cometCraterBottom || !cometCraterTop) return;
  // Clamping makes the end exactly 1, whatever the frame time. At speed 0.5 a rise takes two
  // seconds.
  cometCraterPercent = Clamp01(cometCraterPercent + cometCraterSpeed * Time::Delta());
  const Vector3 bottom = cometCraterBottom->LocalPosition();
  CometCrater->SetLocalPosition(
      Lerp(bottom, cometCraterTop->LocalPosition(), cometCraterCurve.Evaluate(cometCraterPercent)));
  if (cometCraterPercent < 1) return;
  cometCraterPercent = 0;
  cometCraterTimer = cometCraterDelay;
  CometCrater->SetLocalPosition(bottom);
}

}  // namespace kivo
