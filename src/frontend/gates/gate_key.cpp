/*
 * Turns raw touches into key presses and shows or hides what a gate displays. An enabled key
 * claims a finger that goes down in its area and shrinks; if that finger lifts there, the target
 * gets the bound method by name. Release is the way back to the unpressed state, for a lifted
 * finger as for a disabled key.
 */
#include "frontend/gates/gate_key.h"

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(GateKey, Behaviour, area, target, method, argument);
REGISTER_COMPONENT(GateCanvas, Behaviour);

void GateCanvas::SetShown(bool shown) {
  SetEnabled(shown);
  for (const Ref<GameObject>& child : GetObject()->Children()) child->SetActive(shown);
}

void GateKey::OnValidate() {
  if (!area) area = GetObject()->GetComponent<CollisionArea>();
}

void GateKey::Awake() { scale_ = GetObject()->LocalScale(); }

// Switching off in mid-press forgets the finger, so that its lift cannot fire the key later.
void GateKey::OnDisable() { Release(); }

bool GateKey::Holds(Vector2 screenPoint) const {
  const Ref<Camera> camera = Camera::Main();
  return area && camera && area->Contains(camera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 0)));
}

void GateKey::Release() {
  if (finger_ < 0) return;
  finger_ = -1;
  GetObject()->SetLocalScale(scale_);
}

void GateKey::Update() {
  for (const Touch& touch : Input::Touches()) {
    if (finger_ < 0 && touch.Phase == TouchPhase::Began && Holds(touch.Position)) {
      finger_ = touch.FingerId;
      GetObject()->SetLocalScale(scale_ * kPressedScale);
      continue;
    }
    if (touch.FingerId != finger_ || !touch.IsOver()) continue;
    const bool on = touch.Phase == TouchPhase::Ended && Holds(touch.Position);
    // Released before the call, because the target may disable this key from there, as the keypad
    // does after the last digit.
    Release();
    if (on && target) target->SendMessage(method, argument);
  }
}

}  // namespace kivo
