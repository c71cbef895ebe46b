/*
 * Recolours a particle system by a routine that runs until its component is destroyed, and
 * switches an object on and off by noise. The first keeps its state in the routine's own
 * variables. The second computes its state anew each frame from the time since it was enabled, so
 * it has only a start time to keep.
 */
#include "interactions/effects/rainbow_particles.h"

#include <array>

#include "engine/data/register.h"
#include "engine/math/noise.h"
#include "engine/particles/particle_system.h"

namespace kivo {
namespace {

constexpr float kFull = 255;
/// Seconds between steps.
constexpr float kStepSeconds = 0.1f;

}  // namespace

REGISTER_COMPONENT(RainbowParticles, Behaviour, Speed);
REGISTER_COMPONENT(Flicker, Component, target, noiseSeed, loopTime, timeScale1, timeScale2, blend, threshold, offset);
REGISTER_STATE(Flicker, startTime);

void RainbowParticles::Start() {
  particleSys = GetComponent<ParticleSystem>();
  if (!particleSys) return Log::Error("{} is missing a particle system for RainBowParticles to work!", Name());
  enumerator = StartRoutine(Cycle(this));
}

void RainbowParticles::OnDestroy() { enumerator.Stop(); }

void RainbowParticles::Show(float r, float g, float b) const {
  // Only the hue changes: the alpha is read back from the present start colour and put in again.
  const float alpha = particleSys->StartColor.Max.a;
  particleSys->StartColor = Color(r / kFull, g / kFull, b / kFull, alpha);
}

Routine RainbowParticles::Cycle(Ref<RainbowParticles> self) {
  struct Ramp {
    float* channel;
    bool rising;
  };
  // The ramps point at these three, which live as long as the routine does, across its waits too.
  float r = kFull, g = 0, b = kFull;
  // Magenta, blue, cyan, green, yellow, red, and from magenta again.
  const std::array<Ramp, 5> ramps{{{&r, false}, {&g, true}, {&b, false}, {&r, true}, {&g, false}}};
  while (true) {
    r = kFull, g = 0, b = kFull;
    for (const Ramp& ramp : ramps) {
      // One channel moves at a time. At Speed 20 a ramp takes 13 steps, as 255 / 20 is 12.75, so
      // the five ramps last about 6.5 seconds while playing.
      while (ramp.rising ? *ramp.channel < kFull : *ramp.channel > 0) {
        if (!self->particleSys->IsPlaying()) co_await NextFrame();
        *ramp.channel += ramp.rising ? self->Speed : -self->Speed;
        self->Show(r, g, b);
        co_await Seconds(kStepSeconds);
      }
    }
  }
}

void Flicker::OnEnable() { startTime = Time::Now(); }

void Flicker::Update() {
  if (!target) return;
  // The noise is read at the same places in each loop, which makes the pattern repeat: with
  // loopTime 10 and no offset, 23 seconds reads the same as 3.
  const float p = Repeat(Time::Now() - startTime + offset, loopTime);
  const float q1 = PerlinNoise(p * timeScale1, noiseSeed);
  const float q2 = PerlinNoise(p * timeScale2, noiseSeed);
  // A blend of 0 uses the first layer alone and 1 the second. A higher threshold means more time
  // off.
  const bool on = Lerp(q1, q2, blend) > threshold;
  if (target->ActiveSelf() != on) target->SetActive(on);
}

}  // namespace kivo
