/*
 * Emits, moves and retires particles. StepAll advances the enabled systems that are not paused:
 * Advance moves the live particles, lets EmitDue add what time, distance and bursts call for, and
 * marks a system with nothing left as stopped. Two things are tracked apart: state_ tells whether
 * the system is stopped, playing or paused, and emitting_ whether its rounds still run, so
 * particles can outlive both a Stop and the last round.
 */
#include "engine/particles/particle_system.h"

#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics/physics.h"
#include "engine/scene/application.h"

namespace kivo {

REGISTER_COMPONENT(ParticleSystem, Behaviour, Duration, Loop, PlayOnAwake, RemoveWhenDone, LocalSpace, MaxParticles,
                   StartDelay, EmissionEnabled, RateOverTime, RateOverDistance, Bursts, Shape, ShapeSize, Direction,
                   Spread, StartLifetime, StartSpeed, StartSize, StartRotation, Spin, StartColor, GravityModifier, Drag,
                   Sway, SizeOverLife, ColorOverLife);
REGISTER_STATE(ParticleSystem, state_, emitting_);

namespace {

constexpr float kSwaysPerSecond = 0.6f;
constexpr float kSimulationStep = 1.0f / 30;

List<ParticleSystem*> enabled_systems;

}  // namespace

const PhaseHook ParticleSystem::kStepHook(Phase::Animation, &ParticleSystem::StepAll, 2);

void ParticleSystem::StepAll() {
  for (ParticleSystem* system : enabled_systems) {
    if (!system->IsPaused()) system->Advance(Time::Delta());
    // IsAlive reaches the systems below as well, so a parent waits for its children's last
    // particles; has_run_ spares a system that has not yet played or emitted.
    if (system->RemoveWhenDone && system->has_run_ && !system->IsAlive()) Destroy(system->GetObject());
  }
}

void ParticleSystem::OnEnable() {
  Subscribed.Join(enabled_systems, this);
  if (PlayOnAwake) Play(WithChildren::No);
}

void ParticleSystem::OnDisable() {
  Stop(WithChildren::No);
  particles_.clear();
}

void ParticleSystem::ForEachSystem(WithChildren reach, auto visit) const {
  if (reach == WithChildren::Yes) return GetObject()->ForEachInChildren<ParticleSystem>(visit);
  RequireAlive();
  visit(const_cast<ParticleSystem&>(*this));
}

void ParticleSystem::Rewind() {
  time_ = -StartDelay.Pick();
  owed_particles_ = 0;
  last_position_.reset();
  emitting_ = has_run_ = true;
}

void ParticleSystem::Play(WithChildren reach) {
  ForEachSystem(reach, [](ParticleSystem& system) {
    if (!system.GetObject()->ActiveInHierarchy()) return;
    // A paused system keeps its clock and owed fraction, and so does one in the middle of a round.
    // Only the others start afresh, and even they keep the particles still alive.
    if (!system.IsPaused() && !system.emitting_) system.Rewind();
    system.state_ = State::Playing;
  });
}

void ParticleSystem::Stop(WithChildren reach) {
  ForEachSystem(reach, [](ParticleSystem& system) {
    // StepAll passes over paused systems only, so live particles go on to their end after this,
    // even if the system was paused before.
    system.state_ = State::Stopped;
    system.emitting_ = false;
  });
}

void ParticleSystem::Pause(WithChildren reach) {
  ForEachSystem(reach, [](ParticleSystem& system) {
    if (system.IsPlaying()) system.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(WithChildren reach) {
  ForEachSystem(reach, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Simulate(float seconds, WithChildren reach, bool restart) {
  ForEachSystem(reach, [=](ParticleSystem& system) {
    if (restart) {
      system.particles_.clear();
      system.Rewind();
    }
    // Advance moves particles before it adds new ones, so these stay at their birthplace until the
    // next step: a single step of 2 seconds would leave all that it emits at the emitter. Here
    // 0.05 seconds run as 1/30 and then 1/60.
    for (float left = seconds; left > 0; left -= kSimulationStep) system.Advance(Min(left, kSimulationStep));
    system.state_ = State::Paused;
  });
}

bool ParticleSystem::IsAlive(WithChildren reach) const {
  bool alive = false;
  // Rewind sets emitting_ at once, so a system still waiting out its start delay counts as alive.
  ForEachSystem(reach, [&](ParticleSystem& system) { alive |= system.emitting_ || !system.particles_.empty(); });
  return alive;
}

void ParticleSystem::Emit(int count) {
  const Ref<GameObject> object = GetObject();
  has_run_ = true;
  // Culling keeps the bounds of a renderer without particles.
  if (particles_.empty() && Min(count, MaxParticles) > 0) {
    if (const Ref<ParticleSystemRenderer> renderer = GetComponent<ParticleSystemRenderer>()) renderer->BoundsChanged();
  }
  // With 195 of 200 particles alive, a count of 10 makes 5; the other 5 are dropped, not owed.
  for (count = Min(count, MaxParticles - particles_.Count()); count > 0; --count) {
    Vector2 offset;
    if (Shape == EmitterShape::Circle) offset = Random::InsideUnitCircle() / 2;
    if (Shape == EmitterShape::Box) offset = {Random::Value() - 0.5f, Random::Value() - 0.5f};
    const Vector2 heading = Rotated(Vector2::Right(), Direction + Random::Range(-Spread, Spread) / 2);
    Particle particle{.Position = Multiply(offset, ShapeSize),
                      .Velocity = heading,
                      .Rotation = StartRotation.Pick(),
                      .Spin = Spin.Pick(),
                      .StartSize = StartSize.Pick(),
                      .StartColor = StartColor.Pick(),
                      .StartLifetime = StartLifetime.Pick(),
                      .Gravity = GravityModifier.Pick(),
                      .Phase = Random::Value()};
    if (!LocalSpace) {
      particle.Position = object->TransformPoint(particle.Position);
      // Normalized before the speed is applied, so that the object's scale does not change how
      // fast particles fly.
      particle.Velocity = object->TransformVector(particle.Velocity).Normalized();
    }
    particle.Velocity *= StartSpeed.Pick();
    particle.RemainingLifetime = particle.StartLifetime;
    particles_.Add(particle);
  }
}

void ParticleSystem::Advance(float seconds) {
  MoveParticles(seconds);
  if (emitting_) EmitDue(seconds);
  if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::MoveParticles(float seconds) {
  for (Particle& particle : particles_) {
    particle.RemainingLifetime -= seconds;
    particle.Velocity.y += Physics::kGravity.y * particle.Gravity * seconds;
    // The clamp lets a long step or a strong drag stop a particle but not turn it back: a Drag of
    // 2 keeps 0.8 of the velocity over 0.1 seconds, and none of it over 1 second.
    particle.Velocity *= Clamp01(1 - Drag * seconds);
    particle.Position += particle.Velocity * seconds;
    particle.Position.x +=
        Sway * seconds * std::sin(2 * kPi * (particle.Phase + particle.RemainingLifetime * kSwaysPerSecond));
    particle.Rotation += particle.Spin * seconds;
  }
  particles_.RemoveIf([](const Particle& particle) { return particle.RemainingLifetime <= 0; });
}

void ParticleSystem::EmitDue(float seconds) {
  const Vector2 position = Position();
  const float travelled = (position - last_position_.value_or(position)).Length();
  last_position_ = position;
  const float before = std::exchange(time_, time_ + seconds);
  if (time_ <= 0) return;

  if (EmissionEnabled) {
    for (const ParticleBursts::Burst& burst : Bursts.All) {
      // The start of a step counts and its end does not, so a burst on the border between two
      // steps goes off once, in the later one, and a burst at 0 goes off in the first step that
      // ends past 0.
      if (burst.Time >= before && burst.Time < time_) Emit(RoundToInt(burst.Count.Pick()));
    }
    owed_particles_ += RateOverTime.Pick() * seconds + RateOverDistance.Pick() * travelled;
    // At 10 per second, a step of 0.25 seconds owes 2.5 particles: 2 are made now and 0.5 is
    // carried to the next step.
    const int due = ToInt(owed_particles_);
    owed_particles_ -= due;
    Emit(due);
  }
  if (time_ < Duration) return;
  time_ = 0;
  emitting_ = Loop;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  return particle.StartSize * (SizeOverLife.Keys().empty() ? 1 : SizeOverLife.Evaluate(particle.Age()));
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  return particle.StartColor * ColorOverLife.Evaluate(particle.Age());
}

}  // namespace kivo
