/*
 * Counts time only while nothing plays on the Animation, then blends the clip in once the count
 * passes Delay.
 */
#include "render/animation/repeated_animation.h"

#include "engine/animation/animation.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "scenes/loading/loading_manager.h"

namespace kivo {
namespace {

constexpr float kBlendSeconds = 0.1f;

}  // namespace

REGISTER_STRUCT(RepeatedAnimation, Animation, AnimationName, Delay);

bool RepeatedAnimation::IsAnimationValid() const { return Animation && Animation->GetClip(AnimationName); }

void RepeatedAnimation::Update() {
  if (!IsAnimationValid() || Animation->IsPlaying()) return;
  timeSinceLastPlay += Time::Delta();
  // Time goes on counting while a scene loads, so an overdue clip starts once loading ends.
  if (timeSinceLastPlay <= Delay || LoadingManager::IsLoadingScene) return;
  Animation->Blend(AnimationName, 1, kBlendSeconds);
  timeSinceLastPlay = 0;
}

}  // namespace kivo
