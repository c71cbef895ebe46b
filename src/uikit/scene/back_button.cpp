#include "uikit/scene/back_button.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/animation/animation.h"
#include "engine/data/register.h"
#include "engine/input/input.h"
#include "interactions/motion/wait_for_scene.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/world/zell_serialization.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {

REGISTER_COMPONENT(BackButton, Behaviour);
REGISTER_STATE(BackButton, hasTouch, backButtonPressed);
REGISTER_METHODS(BackButton, OnEnter, OnExit, OnRelease);

namespace {

constexpr float kScaleRate = 5;
/// Longer than anything should take to come to rest before the place is saved.
constexpr float kLongestSettling = 3;

}  // namespace

void BackButton::Awake() { buttonAnimation = GetComponent<Animation>(); }

void BackButton::OnRelease() {
  if (LoadingManager::LockGuiInteractions || !hasTouch) return;
  BackButtonPressed();
  StaticBackButtonPressed();
  backButtonPressed = true;
  if (buttonAnimation) buttonAnimation->Play();
  if (const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance())
    AudioManager::Play(AudioParams::Create(sounds->Sfx_GUIButtonBack));
  Leave();
}

void BackButton::Update() {
  const float target = hasTouch ? BIG_SCALE : DEFAULT_SCALE;
  const Ref<GameObject> object = GetObject();
  object->SetLocalScale(Lerp(object->LocalScale(), Vector3::One() * target, Time::Delta() * kScaleRate));
  // The key is refused during another scene change, as the button is: leaving twice would save a place that is
  // already saved, or not yet loaded.
  if (!backButtonPressed && !LoadingManager::LockGuiInteractions && Input::KeyWentDown(Key::Escape)) {
    backButtonPressed = true;
    Leave();
  }
}

void BackButton::Leave() { LoadingManager::Transition(LeaveRoutine(), false); }

Routine BackButton::LeaveRoutine() {
  TouchParserManager::Instance()->ReleaseAll();
  co_await NextFrame();
  co_await WaitForScene(kLongestSettling);
  ZellSerialization::Instance()->SaveWorld(false);
  LoadingManager::Load(kMapScene);
  co_await NextFrame();
}

}  // namespace kivo
