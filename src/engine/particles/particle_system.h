#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/animation/gradient.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_values.h"
#include "engine/scene/behaviour.h"

namespace kivo {

/// Whether a call also reaches the particle systems below.
enum class WithChildren : bool { No, Yes };

/// Emits and moves particles; a ParticleSystemRenderer beside it draws them. All settings may change at any time.
class ParticleSystem : public Behaviour {
 public:
  enum class EmitterShape { Point, Circle, Box };

  /// Seconds of one round of emitting.
  float Duration = 1;
  bool Loop = true;
  /// Plays whenever it is enabled.
  bool PlayOnAwake = true;
  /// Destroys the object once this system and those below it have run out.
  bool RemoveWhenDone = false;
  /// Whether live particles move along with the object.
  bool LocalSpace = false;
  int MaxParticles = 200;
  ParticleValue StartDelay;

  bool EmissionEnabled = true;
  ParticleValue RateOverTime;
  ParticleValue RateOverDistance;
  ParticleBursts Bursts;

  /// Where particles are born, in the object's own space. The size is the whole width and height.
  EmitterShape Shape = EmitterShape::Point;
  Vector2 ShapeSize = Vector2::One();
  /// Particles leave within half of Spread to either side of Direction, in degrees; 90 is up.
  float Direction = 90;
  float Spread = 360;

  ParticleValue StartLifetime = 1;
  ParticleValue StartSpeed;
  ParticleValue StartSize = 0.25f;
  ParticleValue StartRotation;
  ParticleValue Spin;
  ParticleColor StartColor;
  /// Times the world's gravity.
  ParticleValue GravityModifier;
  /// The share of its speed that a particle loses in a second.
  float Drag = 0;
  /// How fast particles drift from side to side.
  float Sway = 0;
  /// Factors over a particle's life, from 0 to 1; none without keys.
  AnimationCurve SizeOverLife;
  Gradient ColorOverLife;

  /// Starts a round, or goes on after a pause; a system that is emitting carries on.
  void Play(WithChildren reach = WithChildren::Yes);
  /// Live particles finish.
  void Stop(WithChildren reach = WithChildren::Yes);
  void Pause(WithChildren reach = WithChildren::Yes);
  void Clear(WithChildren reach = WithChildren::Yes);
  /// Runs ahead, and leaves the system paused.
  void Simulate(float seconds, WithChildren reach = WithChildren::Yes, bool restart = true);
  /// At once, whatever the state.
  void Emit(int count);

  /// True from Play until it is stopped or paused, or its last round's particles are gone.
  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }
  bool IsStopped() const { return state_ == State::Stopped; }
  bool IsEmitting() const { return IsPlaying() && emitting_; }
  /// Whether it has particles or will make some.
  bool IsAlive(WithChildren reach = WithChildren::Yes) const;
  int ParticleCount() const { return particles_.Count(); }
  /// The live particles, to read or change.
  List<Particle>& Particles() { return particles_; }

  float SizeOf(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };

  static void StepAll();
  void ForEachSystem(WithChildren reach, auto visit) const;
  void Rewind();
  void Advance(float seconds);
  void MoveParticles(float seconds);
  void EmitDue(float seconds);

  State state_ = State::Stopped;
  bool emitting_ = false;
  bool has_run_ = false;
  /// Within the round; negative during the start delay.
  float time_ = 0;
  float owed_particles_ = 0;
  std::optional<Vector2> last_position_;
  List<Particle> particles_;

  static const struct PhaseHook kStepHook;
};

}  // namespace kivo
