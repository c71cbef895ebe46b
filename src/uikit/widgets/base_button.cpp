/*
 * Runs a world button's touch cycle around one flag that the finger handlers in the header set and
 * clear: OnRelease checks it before playing animation and sound and calling the subclass's Action,
 * and ManagedUpdate eases the scale towards the size it selects.
 */
#include "uikit/widgets/base_button.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_map.h"
#include "core/update/behaviour_updater.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "scenes/loading/loading_manager.h"

namespace kivo {

REGISTER_COMPONENT(BaseButton, ComponentContainer, overrideTapAudio);
REGISTER_STATE(BaseButton, hasTouch);
REGISTER_METHODS(BaseButton, OnPress, OnExit, OnRelease);

namespace {

constexpr float kScaleRate = 5;

}  // namespace

void BaseButton::Awake() {
  ComponentContainer::Awake();
  buttonAnimation = GetComponent<Animation>();
  DepthSorting.ForceToFront = true;
}

void BaseButton::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
}

void BaseButton::OnRelease() {
  // A finger that slid off has cleared hasTouch through OnExit, so letting go then does nothing.
  if (LoadingManager::LockGuiInteractions || !hasTouch) return;
  if (buttonAnimation) buttonAnimation->Play();
  if (overrideTapAudio) {
    AudioManager::Play(AudioParams::Create(overrideTapAudio));
  } else if (const Ref<ResourcePackageMap> sounds = ResourcePackageMap::Instance()) {
    AudioManager::Play(AudioParams::Create(sounds->GUIButtonBack));
  }
  Action();
}

void BaseButton::ManagedUpdate() {
  ComponentContainer::ManagedUpdate();
  const float target = hasTouch ? BIG_SCALE : DEFAULT_SCALE;
  const Ref<GameObject> object = GetObject();
  // A step of 0.02 seconds covers a tenth of the remaining distance, so 1.0 moves to 1.02 on the
  // way to 1.2.
  object->SetLocalScale(Lerp(object->LocalScale(), Vector3::One() * target, Time::Delta() * kScaleRate));
}

}  // namespace kivo
