/*
 * Counts releases on a touch parser and plays particles when the count is reached in time, while
 * Update watches the particle count to give their deaths a sound.
 */
#include "interactions/triggers/secret_tap.h"

#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(SecretTap, Component, TouchParser, TimesToTap, TimeWindow, PlayParticles, OnParticleDeathAudio);
REGISTER_STATE(SecretTap, timeFirstTap, timesTapped);

void SecretTap::OnEnable() {
  if (TouchParser) Subscribed.To(TouchParser->OnRelease, this, &SecretTap::OnRelease);
}

void SecretTap::OnRelease() {
  if (timesTapped == 0) timeFirstTap = Time::Now();
  ++timesTapped;
  const float since = Time::Now() - timeFirstTap;
  // With TimesToTap 3 and TimeWindow 2, releases at 0, 0.8 and 1.5 seconds succeed. The equality
  // keeps a fourth from revealing it again.
  if (timesTapped == TimesToTap && (TimeWindow < 0 || since < TimeWindow)) return RevealTheSecret();
  // Too slow: the next tap begins a new count.
  if (TimeWindow >= 0 && since > TimeWindow) timesTapped = 0;
}

void SecretTap::RevealTheSecret() {
  if (PlayParticles) PlayParticles->Play();
}

void SecretTap::Update() {
  if (!PlayParticles || !OnParticleDeathAudio.Enabled) return;
  const int count = PlayParticles->ParticleCount();
  // A fall from 10 to 7 between two frames plays one sound, not three.
  if (count < prevParticleCount) OnParticleDeathAudio.Play(-1, false);
  prevParticleCount = count;
}

}  // namespace kivo
