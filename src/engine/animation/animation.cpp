/*
 * Turns requests by clip name into weighted runs, which the base class advances and blends on each
 * step. Begin finds or creates the run, and FadeTo sets how its weight moves; playing, blending
 * and cross-fading are combinations of the two.
 */
#include "engine/animation/animation.h"

#include "engine/base/log.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(Animation, ClipPlayer, Clips, PlayAutomatically);

namespace {

// Takes auto because the Run type is protected in ClipPlayer and cannot be named here. Going from
// 0.25 to 1 in 0.5 seconds gives 1.5 per second.
void FadeTo(auto& run, float weight, float seconds) {
  if (seconds <= 0) run.Weight = weight;
  run.TargetWeight = weight;
  run.WeightPerSecond = seconds > 0 ? Abs(weight - run.Weight) / seconds : 0;
}

}  // namespace

void Animation::OnEnable() {
  ClipPlayer::OnEnable();
  // Runs survive when only the component was disabled, and those carry on instead of starting
  // anew.
  if (PlayAutomatically && !IsPlaying()) Play();
}

std::string Animation::FullName(std::string_view name) const {
  return name.empty() && !Clips.empty() ? Clips.begin()->first : std::string(name);
}

Ref<AnimationClip> Animation::GetClip(std::string_view name) const {
  const Ref<AnimationClip>* clip = Clips.Find(FullName(name));
  return clip ? *clip : nullptr;
}

// The weight counts only for a new run. The pointer leads into runs_, so adding or removing runs
// can invalidate it. With a negative speed a 2 second clip starts at 2 and runs back.
ClipPlayer::Run* Animation::Begin(std::string_view name, float weight) {
  const std::string full_name = FullName(name);
  if (Run* running = FindRun(full_name)) return running;
  const Ref<AnimationClip> clip = GetClip(full_name);
  if (!clip) {
    Log::Warning("{} has no clip '{}'", GetObject()->HierarchyName(), full_name);
    return nullptr;
  }
  const float* set_speed = speeds_.Find(full_name);
  const float speed = set_speed ? *set_speed : 1;
  runs_.Add(
      {.Name = full_name, .Clip = clip, .Time = speed < 0 ? clip->Length() : 0, .Speed = speed, .Weight = weight});
  return &runs_.back();
}

void Animation::Play(std::string_view name) { CrossFade(name, 0); }

void Animation::Blend(std::string_view name, float weight, float fade_seconds) {
  if (Run* run = Begin(name, 0)) FadeTo(*run, weight, fade_seconds);
}

void Animation::CrossFade(std::string_view name, float fade_seconds) {
  const Run* chosen = Begin(name, 0);
  if (!chosen) return;
  for (Run& run : runs_) FadeTo(run, &run == chosen ? 1 : 0, fade_seconds);
  // With no fade the others are at 0 already and go here; otherwise Step drops them once they have
  // faded. This must follow the loop, as removal can move the run that chosen points to.
  runs_.RemoveIf([](const Run& run) { return run.Weight == 0 && run.TargetWeight == 0; });
}

void Animation::Stop(std::string_view name) {
  runs_.RemoveIf([full_name = FullName(name)](const Run& run) { return run.Name == full_name; });
}

void Animation::Rewind() {
  for (Run& run : runs_) run.Time = 0;
}

void Animation::SetSpeed(std::string_view name, float speed) {
  speeds_[FullName(name)] = speed;
  if (Run* run = FindRun(FullName(name))) run->Speed = speed;
}

}  // namespace kivo
