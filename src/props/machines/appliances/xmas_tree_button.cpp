/*
 * Lets a tree and its decorations follow a button. Switching on takes effect when treeAnimator
 * completes: AnimationComplete then starts the decorations and glow, shows the lights and turns on
 * the tree's own tappable. Switching off puts out the lights and the tree at once through
 * TurnedOffButton. Start runs AnimationComplete too, so that a button that is already on needs no
 * animation first.
 */
#include "props/machines/appliances/xmas_tree_button.h"

#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(XmasTreeButton, Behaviour, buttonObject, treeAnimator, decorationsAnimator, glowAnimator,
                   lightsObjects, treeObject);
REGISTER_SWITCHES(XmasTreeButton, treeObject);

namespace {

// The tappable's own parser comes first, then one on the same object; the result can still be
// null.
Ref<TouchInputParser> TouchOf(const EffectObject& effect) {
  return effect.Tappable.TouchParser ? effect.Tappable.TouchParser : effect.GetComponent<TouchInputParser>();
}

}  // namespace

void XmasTreeButton::OnEnable() {
  if (treeAnimator) Subscribed.To(treeAnimator->OnPlayComplete, this, &XmasTreeButton::AnimationComplete);
  if (buttonObject) Subscribed.To(buttonObject->Tappable.OnTurnedOff, this, &XmasTreeButton::TurnedOffButton);
}

void XmasTreeButton::Start() { AnimationComplete(); }

void XmasTreeButton::AnimationComplete() {
  if (!buttonObject) return;
  const bool on = buttonObject->Tappable.IsOn();
  for (const Ref<MeshAnimator>& animator : {decorationsAnimator, glowAnimator}) {
    if (!animator) continue;
    if (on) {
      animator->Play(0, 1.0f);
    } else {
      // TurnedOffButton leaves these animators alone; they stop at a completion that finds the
      // button off.
      animator->Stop();
    }
  }
  if (on) {
    for (const Ref<GameObject>& light : lightsObjects) {
      if (light) light->SetActive(true);
    }
  }
  SetTreeOn(on);
}

void XmasTreeButton::TurnedOffButton(bool /*silently*/, bool /*remotely*/) {
  for (const Ref<GameObject>& light : lightsObjects) {
    if (light) light->SetActive(false);
  }
  SetTreeOn(false);
}

void XmasTreeButton::SetTreeOn(bool on) {
  if (!treeObject) return;
  treeObject->Tappable.SetState(TappableObject::StateFor(on), true, false);
  if (const Ref<TouchInputParser> touch = TouchOf(*treeObject)) touch->TouchBusy = !on;
}

}  // namespace kivo
