#include "uikit/canvas/pointer_events.h"

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "uikit/canvas/rect_transform.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_STRUCT(PointerBinding, eventID, target, method);
REGISTER_COMPONENT(EventTrigger, Component, triggers);
REGISTER_COMPONENT(CanvasInput, Component);

bool ElementContains(const Component& element, Vector2 worldPoint) {
  if (!element.IsActiveAndEnabled()) return false;
  if (const Ref<CollisionArea> area = element.GetComponent<CollisionArea>()) return area->Contains(worldPoint);
  if (const Ref<RectTransform> rect = element.GetComponent<RectTransform>()) {
    const Ref<GameObject> object = element.GetObject();
    const Ref<GameObject> parent = object->Parent();
    const Vector2 local = parent ? parent->InverseTransformPoint(worldPoint).XY() : worldPoint;
    const Rect box = rect->GetRect();
    return local.x >= box.x && local.x <= box.XMax() && local.y >= box.y && local.y <= box.YMax();
  }
  return false;
}

void EventTrigger::AddEventListener(PointerEventType type, std::function<void()> callback) {
  listeners_.Add({type, std::move(callback)});
}

bool EventTrigger::WantsPointer(Vector2 worldPoint) { return Contains(worldPoint); }
bool EventTrigger::Contains(Vector2 worldPoint) { return ElementContains(*this, worldPoint); }

void EventTrigger::Fire(PointerEventType type) {
  for (const auto& [kind, callback] : List(listeners_)) {
    if (kind == type) callback();
  }
  for (const PointerBinding& binding : triggers) {
    if (binding.eventID == type && binding.target) binding.target->SendMessage(binding.method);
  }
}

IPointerHandler* CanvasInput::FrontmostAt(Vector2 worldPoint, Ref<Component>& component) {
  IPointerHandler* best = nullptr;
  float best_z = kInfinity;
  for (const Ref<Component>& each : FindAllInScene<Component>()) {
    auto* handler = dynamic_cast<IPointerHandler*>(each.Get());
    if (!handler || !each->IsActiveAndEnabled() || !handler->WantsPointer(worldPoint)) continue;
    // Smaller z is in front; at equal z the later one in the hierarchy is drawn over the earlier.
    if (const float z = each->Position().z; z <= best_z) {
      best = handler, best_z = z, component = each;
    }
  }
  return best;
}

void CanvasInput::Awake() {
  Input::SetTouchClaimer([life = LifeHandle(&GetLife())](const Touch& touch) {
    if (!life.IsAlive()) return false;
    const Ref<Camera> camera = RectTransform::InterfaceCamera();
    if (!camera) return false;
    Ref<Component> found;
    return FrontmostAt(camera->ScreenToWorldPoint(Vector3(touch.Position, 0)).XY(), found) != nullptr;
  });
}

void CanvasInput::OnDestroy() { Input::SetTouchClaimer(nullptr); }

void CanvasInput::Update() {
  const Ref<Camera> camera = RectTransform::InterfaceCamera();
  if (!camera) return;
  for (const Touch& touch : Input::ClaimedTouches()) {
    const Vector2 world = camera->ScreenToWorldPoint(Vector3(touch.Position, 0)).XY();
    const PointerEventData event{touch.FingerId, touch.Position};
    if (touch.Phase == TouchPhase::Began) {
      Ref<Component> component;
      if (IPointerHandler* handler = FrontmostAt(world, component)) {
        presses_.Add({touch.FingerId, component, true});
        handler->OnPointerEnter(event);
        handler->OnPointerDown(event);
      }
      continue;
    }
    const auto found = std::ranges::find(presses_, touch.FingerId, &Press::finger);
    const int index = found == presses_.end() ? -1 : static_cast<int>(found - presses_.begin());
    if (index < 0) continue;
    Press& press = presses_[index];
    auto* handler = press.handler ? dynamic_cast<IPointerHandler*>(press.handler.Get()) : nullptr;
    if (!handler) {
      presses_.RemoveAt(index);
      continue;
    }
    const bool inside = touch.Phase != TouchPhase::Cancelled && handler->Contains(world);
    if (inside != press.inside) {
      press.inside = inside;
      inside ? handler->OnPointerEnter(event) : handler->OnPointerExit(event);
    }
    if (!touch.IsOver()) continue;
    // Taken out first: a click may change the scene.
    presses_.RemoveAt(index);
    handler->OnPointerUp(event);
    if (inside) {
      handler->OnPointerClick(event);
      handler->OnPointerExit(event);
    }
  }
}

}  // namespace kivo
