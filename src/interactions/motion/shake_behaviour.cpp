/*
 * Jolts the listed transforms about their rest poses, moving them from rest to a random goal in
 * each interval. OnEnable records the rest poses, which are matched to the transforms by index and
 * serve both the drawing of goals and the final reset. Update calls Shake each frame until a
 * positive duration has run out, then StopShaking; without one, the shake lasts until StopShaking
 * is called.
 */
#include "interactions/motion/shake_behaviour.h"

#include "engine/data/register.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"

namespace kivo {

REGISTER_COMPONENT(ShakeBehaviour, Component, shakeTransforms, duration, moveStrengthMod, rotationStrengthMod,
                   strengthModOverTime, shakeInterval, onStartSound, whileShakingSound, onEndSound);

namespace {

/// How far a transform strays from rest at full strength, in world units and degrees.
constexpr float kMoveReach = 0.05f;
constexpr float kTurnReach = 1.5f;

}  // namespace

void ShakeBehaviour::OnEnable() {
  rest_.clear();
  for (const Ref<GameObject>& shaken : shakeTransforms) {
    rest_.Add({shaken->LocalPosition().XY(), shaken->LocalEulerAngles().z});
  }
}

// A transform added after OnEnable has no rest pose yet, so the index loops pass over it until
// OnEnable runs again.
void ShakeBehaviour::SetThisTransform() { shakeTransforms.Add(GetObject()); }

void ShakeBehaviour::DrawGoals() {
  float strength = moveStrengthMod;
  float turn = rotationStrengthMod;
  if (duration > 0) {
    const float over_time = strengthModOverTime.Evaluate(timeShaken / duration);
    strength *= over_time;
    turn *= over_time;
  }
  goals_.clear();
  for (const Pose& rest : rest_) {
    // Goals are offsets from rest, not from the last goal, so they never add up. A strength of 2
    // allows up to 0.1 units and 3 degrees either way.
    goals_.Add({rest.position + Random::InsideUnitCircle() * (kMoveReach * strength),
                rest.angle + turn * Random::Range(-kTurnReach, kTurnReach)});
  }
}

void ShakeBehaviour::ShowPose(float towards_goal) {
  // The three lists can differ in length, so only indexes present in all of them are used.
  const int count = std::min({shakeTransforms.Count(), rest_.Count(), goals_.Count()});
  for (int i = 0; i < count; ++i) {
    const Ref<GameObject>& shaken = shakeTransforms[i];
    if (!shaken) continue;
    const Vector2 position = Lerp(rest_[i].position, goals_[i].position, towards_goal);
    shaken->SetLocalPosition(shaken->LocalPosition().WithX(position.x).WithY(position.y));
    const float angle = LerpUnclamped(rest_[i].angle, goals_[i].angle, towards_goal);
    shaken->SetLocalEulerAngles(shaken->LocalEulerAngles().WithZ(angle));
  }
}

void ShakeBehaviour::ShakeForDuration() {
  timeShaken = 0;
  // With the flag already set, the next Shake skips its first branch, and with it the start sound.
  isShaking = true;
  DrawGoals();
}

void ShakeBehaviour::Shake() {
  if (!isShaking) {
    timeShaken = 0;
    isShaking = true;
    DrawGoals();
    onStartSound.Play();
  } else if (!whileShakingSound.IsPlaying()) {
    whileShakingSound.Play(-1, true);
  }
  timeShaken += Time::Delta();
  timeSinceLastInterval += Time::Delta();
  // The remainder is carried over: from 0, a frame of 0.12 s with an interval of 0.05 draws twice
  // and leaves 0.02, so the pose is shown 0.4 of the way to its goal. Without a positive interval
  // the loop must not run, and the goals drawn at the start are held in full.
  while (shakeInterval > 0 && timeSinceLastInterval >= shakeInterval) {
    timeSinceLastInterval -= shakeInterval;
    DrawGoals();
  }
  // Each interval starts again from rest, so the parts tremble in place rather than wander off.
  ShowPose(shakeInterval > 0 ? std::min(timeSinceLastInterval / shakeInterval, 1.0f) : 1.0f);
}

void ShakeBehaviour::Update() {
  if (!isShaking) return;
  // Tested before the step, so the last step may pass the duration, and the parts return to rest a
  // frame later.
  if (duration <= 0 || timeShaken < duration) {
    Shake();
  } else {
    StopShaking();
  }
}

void ShakeBehaviour::StopShaking() {
  // A silent switch-off (every load of a prop that is off) stops nothing, so it says nothing either.
  const bool was_shaking = isShaking;
  isShaking = false;
  const int count = std::min(shakeTransforms.Count(), rest_.Count());
  for (int i = 0; i < count; ++i) {
    const Ref<GameObject>& shaken = shakeTransforms[i];
    if (!shaken) continue;
    shaken->SetLocalPosition(shaken->LocalPosition().WithX(rest_[i].position.x).WithY(rest_[i].position.y));
    shaken->SetLocalEulerAngles(shaken->LocalEulerAngles().WithZ(rest_[i].angle));
  }
  if (onStartSound.IsPlaying()) onStartSound.Stop();
  if (whileShakingSound.IsPlaying()) whileShakingSound.Stop();
  if (was_shaking) onEndSound.Play();
}

}  // namespace kivo
