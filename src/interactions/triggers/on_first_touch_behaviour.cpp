/*
 * Runs the one-time effects of an owner's first touch, with the owner's Touched flag as the memory
 * of it. OnOwnerStart prepares the state that fits the flag, and OnTouch plays the effects and
 * sets it. Without a PlaysetObject as owner, both do nothing.
 */
#include "interactions/triggers/on_first_touch_behaviour.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/particles/particle_system.h"
#include "render/animation/mesh_animator.h"

namespace kivo {
namespace {

/// Just in front of everything.
constexpr float kInFrontOfNearPlane = 0.01f;

}  // namespace

REGISTER_SUBCOMPONENT(OnFirstTouchBehaviour, KivoComponent, HideAfterFirstTouch, OnTouchAnimator, TriggerParticles,
                      SetCombinableTrue, ignoreDraggableRequirement);

void OnFirstTouchBehaviour::Awake(const Ref<ComponentContainer>& container) {
  owner = container.As<PlaysetObject>();
  if (!owner) Log::Error("Non-playsetobject sent into constructor of OnFirstTouchBehaviour!");
  KivoComponent::Awake(container);
}

void OnFirstTouchBehaviour::OnOwnerStart() {
  if (!Enabled || !owner) return;
  if (HideAfterFirstTouch) hideAfterFirstTouchRenderer = HideAfterFirstTouch->GetComponent<Renderer>();
  if (!owner->Touched) {
    // Combining stays off until OnTouch allows it; an owner already touched is left as it is.
    if (SetCombinableTrue) SetCombinable(false);
  } else if (hideAfterFirstTouchRenderer) {
    hideAfterFirstTouchRenderer->SetEnabled(false);
  }
}

void OnFirstTouchBehaviour::OnTouch() {
  if (!Enabled || !owner || owner->Touched) return;
  if (TriggerParticles) {
    const Ref<Camera> camera = Camera::Main();
    Vector3 at = owner->Position();
    // With a near plane at 0.3 the particles get a z of 0.31; without a camera they keep the
    // owner's z.
    if (camera) at.z = camera->NearClipPlane + kInFrontOfNearPlane;
    Instantiate(TriggerParticles, at, Quaternion())->Play();
  }
  if (SetCombinableTrue) SetCombinable(true);
  if (hideAfterFirstTouchRenderer) hideAfterFirstTouchRenderer->SetEnabled(false);
  if (OnTouchAnimator) OnTouchAnimator->Play(1.0f);
  // From here on the test at the top turns further touches away.
  owner->Touched = true;
}

void OnFirstTouchBehaviour::SetCombinable(bool combinable) {
  // An owner that is no Item has nothing to combine and is passed over.
  if (const Ref<Item> item = owner.As<Item>()) item->Combine.Enabled = combinable;
}

}  // namespace kivo
