/*
 * Small components that time, spawn and clear away effects, each working by itself on its own
 * object. Awake or Start looks up what a component drives, and Update then polls it each frame.
 * The tap spawner has no Update and acts on a tap event instead. The lookups can come back empty,
 * so the results are tested before use.
 */
#include "interactions/effects/particle_helpers.h"

#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"

namespace kivo {
namespace {

// Zero counts as positive, so the result is 1 or -1 and a cloud has a direction even when its two
// ends are equal.
int SignOf(float value) { return value >= 0 ? 1 : -1; }

}  // namespace

REGISTER_COMPONENT(RandomlyEmitParticles, Component, RandomInterval);
REGISTER_STATE(RandomlyEmitParticles, currentWaitingTime, lastTimeEmitted);
REGISTER_COMPONENT(SpawnParticleObjectOnTap, Component, particlePrefab, spawnTransform, button);
REGISTER_COMPONENT(AutoKillAnimation, Component);
REGISTER_COMPONENT(AutoKillParticleSystem, Component, KillThisInstead);
REGISTER_COMPONENT(SimpleCloud, Component, speedX, moveStartX, moveEndX);
REGISTER_STATE(SimpleCloud, moveDirectionX);

void RandomlyEmitParticles::Awake() {
  if ((particles = GetComponent<ParticleSystem>())) particles->Loop = false;
}

void RandomlyEmitParticles::Update() {
  // A last time of 0 means no puff yet, so the first Update plays at once.
  if (lastTimeEmitted != 0 && Time::Now() - lastTimeEmitted < currentWaitingTime) return;
  if (particles) particles->Play();
  lastTimeEmitted = Time::Now();
  currentWaitingTime = Random::Range(RandomInterval.x, RandomInterval.y);
}

void SpawnParticleObjectOnTap::OnEnable() {
  if (button) Subscribed.To(button->StatelessTappable.OnTapped, this, &SpawnParticleObjectOnTap::SprayWater);
}

void SpawnParticleObjectOnTap::SprayWater() {
  if (!particlePrefab) return;
  const Ref<GameObject> at = spawnTransform ? spawnTransform : GetObject();
  Instantiate(particlePrefab, at->Position(), Quaternion{}, spawnTransform);
}

void AutoKillAnimation::Awake() {
  meshAnimator = GetComponent<MeshAnimator>();
  if (!meshAnimator) meshAnimator = GetComponentInChildren<MeshAnimator>(Inactive::Include);
}

void AutoKillAnimation::Update() {
  if (meshAnimator && !meshAnimator->IsPlaying) Destroy(GetObject());
}

void AutoKillParticleSystem::Start() {
  particleSystem = GetComponent<ParticleSystem>();
  if (Name().find("SimplePoof") != std::string::npos) {
    Log::Warning("{} may be a redundant particle system! Contact your local Orvel for further information! D:", Name());
  }
}

void AutoKillParticleSystem::Update() {
  // Particles already out can outlive the playing, in child systems too, so both tests must pass
  // before anything is destroyed.
  if (particleSystem && !particleSystem->IsPlaying() && !particleSystem->IsAlive(WithChildren::Yes)) Kill();
}

void AutoKillParticleSystem::OnDisable() { Kill(); }

void AutoKillParticleSystem::Kill() { Destroy(KillThisInstead ? KillThisInstead : GetObject()); }

void SimpleCloud::Start() {
  speedX = Abs(speedX);
  moveDirectionX = SignOf(moveEndX - moveStartX);
  const Vector3 at = GetObject()->Position();
  const float x = Clamp(at.x, Min(moveStartX, moveEndX), Max(moveStartX, moveEndX));
  GetObject()->SetPosition(at.WithX(x));
}

void SimpleCloud::Update() {
  const Ref<GameObject> object = GetObject();
  const Vector3 at = object->Position();
  // With ends -10 and 10, speed 2 and a frame of 0.02 s, a cloud at 9.99 gets next = 10.03. The
  // end then lies behind it, the sign no longer matches moveDirectionX, and x goes back to -10.
  const float next = at.x + Time::Delta() * speedX * static_cast<float>(moveDirectionX);
  // Past the end it starts over.
  object->SetPosition(at.WithX(SignOf(moveEndX - next) == moveDirectionX ? next : moveStartX));
}

}  // namespace kivo
