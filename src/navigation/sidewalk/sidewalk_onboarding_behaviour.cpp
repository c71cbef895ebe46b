/*
 * Decides from a visit count whether the street-view button starts flattened and whether it then
 * pops up, and plays that pop-up. Awake settles two flags and Start acts on them, so a decision
 * must be in place before Start runs. The pop-up is one sequence: a wait, the anchor growing with
 * a puff and a sound, then a punch on the button itself.
 */
#include "navigation/sidewalk/sidewalk_onboarding_behaviour.h"

#include "analytics/metrics/local_app_metrics.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/particles/particle_system.h"
#include "frontend/onboarding/onboarding.h"

namespace kivo {
namespace {

/// The button appears from the third visit of a location on.
constexpr int kHiddenBelowLoads = 3;
constexpr int kShownAtLoads = 2;
constexpr float kPoofAbove = 1.5f;
constexpr float kNearClipMargin = 0.01f;
constexpr float kPunch = 1.05f;
constexpr int kPunchVibrato = 3;

}  // namespace

REGISTER_COMPONENT(SidewalkOnboardingBehaviour, Behaviour, _sidewalkButtonAnchor, _sidewalkButton, _appearPoof);
REGISTER_STATE(SidewalkOnboardingBehaviour, _shouldHideButton, _shouldShowButton);

void SidewalkOnboardingBehaviour::Awake() {
  // The button hides on the first visits only while the first-time flow plays, which this game keeps off.
  if (Onboarding::ShouldPlayFTUE()) DecideForLoadCount(LocalAppMetrics::LocationLoadCount());
}

void SidewalkOnboardingBehaviour::DecideForLoadCount(int locationLoads) {
  // Counts 0 and 1 only hide the button. Count 2 sets both flags, so it starts flat and grows.
  // From 3 on neither is set and the button stays as the scene placed it.
  _shouldHideButton = locationLoads < kHiddenBelowLoads;
  _shouldShowButton = locationLoads == kShownAtLoads;
}

void SidewalkOnboardingBehaviour::Start() {
  if (!_sidewalkButton || !_sidewalkButtonAnchor) return;
  if (_shouldHideButton) {
    // Only the height goes to zero, because the pop-up tweens Y alone and would not bring back a
    // lost width.
    const Vector3 scale = _sidewalkButtonAnchor->LocalScale();
    _sidewalkButtonAnchor->SetLocalScale({scale.x, 0, scale.z});
  }
  if (!_shouldShowButton) return;
  _tween = Tweens::NewSequence(this);
  _tween.AppendInterval(ShowDelay);
  // Growth starts after the 2 second wait, and Poof hangs on its start so that puff and sound
  // don't come early. The whole sequence takes 2 + 0.25 + 0.2 = 2.45 seconds.
  Tween grow = Tweens::ScaleY(_sidewalkButtonAnchor, 1, ShowDuration);
  grow.SetEase(Ease::OutBack).OnStart(this, [this] { Poof(); });
  _tween.Append(grow);
  _tween.Append(Tweens::PunchScale(_sidewalkButton, Vector3(kPunch, kPunch, kPunch), PunchDuration,
                                   {.Vibrato = kPunchVibrato, .Elasticity = 1}));
}

void SidewalkOnboardingBehaviour::Poof() {
  if (_appearPoof) {
    const Ref<GameObject> original = _appearPoof->GetObject();
    const Ref<GameObject> puff =
        Instantiate(original, _sidewalkButtonAnchor->Position() + Vector3(0, kPoofAbove, 0), original->LocalRotation());
    // The depth comes from the camera, not the button: 0.01 past the near plane.
    if (const Ref<Camera> camera = Camera::Main()) {
      puff->SetLocalPosition(
          puff->LocalPosition().WithZ(camera->Position().z + camera->NearClipPlane + kNearClipMargin));
    }
    if (const Ref<ParticleSystem> particles = puff->GetComponent<ParticleSystem>()) particles->Play();
  }
  if (const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance()) {
    AudioManager::Play(AudioParams::Create(sounds->Sfx_HairChange));
  }
}

void SidewalkOnboardingBehaviour::OnDestroy() {
  // The sequence works on this object and the button, so it must not outlive them.
  if (_tween.IsPlaying()) _tween.Kill();
}

}  // namespace kivo
