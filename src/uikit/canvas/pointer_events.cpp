/*
 * Routes fingers to interface elements and turns what they do into calls. The most recently made
 * live CanvasInput installs a claimer that takes a touch when some handler wants it. Its Update
 * then finds the front-most handler for a touch that began and records a press, and that finger's
 * later events go to this handler alone. Claiming and pressing both ask FrontmostAt, so they judge
 * by the same rules. An EventTrigger is one such handler and passes each event to its matching
 * bindings.
 */
#include "uikit/canvas/pointer_events.h"

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "uikit/canvas/canvas_scroll_view.h"
#include "uikit/canvas/rect_transform.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_STRUCT(PointerBinding, eventID, target, method, argument);
REGISTER_COMPONENT(EventTrigger, Component, triggers);
REGISTER_COMPONENT(CanvasInput, Component);

// Without a camera the point comes back unconverted, still in screen pixels.
Vector2 ElementWorldPoint(const Component& element, Vector2 screenPoint) {
  const Ref<Camera> camera = RectTransform::CameraFor(element);
  return camera ? camera->ScreenToWorldPoint(Vector3(screenPoint, 0)).XY() : screenPoint;
}

bool ElementContains(const Component& element, Vector2 worldPoint) {
  if (!element.IsActiveAndEnabled()) return false;
  if (!CanvasScrollView::ShowsAt(element, worldPoint)) return false;
  // A collision area decides alone: when it says no, the rectangle is not tried.
  if (const Ref<CollisionArea> area = element.GetComponent<CollisionArea>()) return area->Contains(worldPoint);
  if (const Ref<RectTransform> rect = element.GetComponent<RectTransform>()) {
    const Ref<GameObject> object = element.GetObject();
    const Ref<GameObject> parent = object->Parent();
    // A rectangle at the top is in the world; below another, in its parent's space.
    const bool at_top = !parent || !parent->GetComponent<RectTransform>();
    // GetRect answers in the parent's space when the parent has a RectTransform, so the point is
    // brought into that space before comparing.
    const Vector2 local = at_top ? worldPoint : parent->InverseTransformPoint(worldPoint).XY();
    const Rect box = rect->GetRect();
    // All four edges count as inside, so two elements that share an edge both hold a point on it
    // and FrontmostAt has to choose between them.
    return local.x >= box.x && local.x <= box.XMax() && local.y >= box.y && local.y <= box.YMax();
  }
  return false;
}

void EventTriggerExtensions::AddEventListener(const Ref<EventTrigger>& trigger, PointerEventType eventType,
                                              std::function<void()> callback) {
  PointerBinding* entry = nullptr;
  // The scan runs on after a match, so a second entry raises before the callback is added
  // anywhere.
  for (PointerBinding& each : trigger->triggers) {
    if (each.eventID != eventType) continue;
    if (entry) Raise("Sequence contains more than one matching element");
    entry = &each;
  }
  // The pointer leads into the list itself and holds only until the list next grows, so it is used
  // at once.
  if (!entry) entry = &trigger->triggers.emplace_back(PointerBinding{.eventID = eventType});
  entry->callbacks.Add(std::move(callback));
}

bool EventTrigger::WantsPointer(Vector2 worldPoint) { return Contains(worldPoint); }
bool EventTrigger::Contains(Vector2 worldPoint) { return ElementContains(*this, worldPoint); }

void EventTrigger::Fire(PointerEventType type) {
  // A copy: what is called may add entries or callbacks.
  for (const PointerBinding& binding : List(triggers)) {
    if (binding.eventID != type) continue;
    if (binding.target) binding.target->SendMessage(binding.method, binding.argument);
    for (const std::function<void()>& callback : binding.callbacks) callback();
  }
}

// Tests each component of the scene on every call. `component` is written only when a handler is
// found and then refers to the same object as the result; callers keep it because a raw handler
// pointer cannot show that its object is gone.
IPointerHandler* CanvasInput::FrontmostAt(Vector2 screenPoint, Ref<Component>& component) {
  const Ref<Camera> interface_camera = RectTransform::InterfaceCamera();
  IPointerHandler* best = nullptr;
  float best_depth = -kInfinity, best_z = kInfinity;
  for (const Ref<Component>& each : FindAllInScene<Component>()) {
    auto* handler = dynamic_cast<IPointerHandler*>(each.Get());
    if (!handler || !each->IsActiveAndEnabled()) continue;
    const Ref<Camera> camera = RectTransform::CameraFor(*each);
    // An element that no camera shows cannot be pressed.
    if (!camera) continue;
    if (!handler->WantsPointer(camera->ScreenToWorldPoint(Vector3(screenPoint, 0)).XY())) continue;
    // A later camera draws over an earlier one; under one camera smaller z is in front, and at equal z the later one
    // in the hierarchy is drawn over the earlier.
    const float depth = camera == interface_camera ? -kInfinity : camera->Depth;
    const float z = each->Position().z;
    // The interface camera counts as minus infinity, so an element under another camera of finite
    // depth wins whatever the z. The first interface element still gets in, through the
    // equal-depth branch with best_z at infinity. Of three under one camera at z 0, -1 and -1, the
    // third wins.
    if (depth > best_depth || (depth == best_depth && z <= best_z)) {
      best = handler, best_depth = depth, best_z = z, component = each;
    }
  }
  return best;
}

void CanvasInput::Claim() {
  // The claimer can be called after this component is gone, so it carries a handle to its life
  // rather than `this`. It only answers yes or no; the press is recorded later, in Update.
  Input::SetTouchClaimer([life = LifeHandle(&GetLife())](const Touch& touch) {
    if (!life.IsAlive()) return false;
    Ref<Component> found;
    return FrontmostAt(touch.Position, found) != nullptr;
  });
}

void CanvasInput::Awake() {
  // Joining and claiming go together: the last in the list is the one whose claimer is installed,
  // which OnDestroy and Update rely on.
  Subscribed.JoinForLife(live_, this);
  Claim();
}

void CanvasInput::OnDestroy() {
  // It leaves the list right after this; the one before it hands out the fingers in its place.
  live_.RemoveIf([](const Ref<CanvasInput>& each) { return !each; });
  // Only the last one owns the claimer, so the end of any other changes nothing.
  if (live_.empty() || live_.back().Get() != this) return;
  // The count still includes this one. With three live and the last going, index 1 claims next.
  if (live_.Count() == 1)
    Input::SetTouchClaimer(nullptr);
  else
    live_[live_.Count() - 2]->Claim();
}

void CanvasInput::Update() {
  live_.RemoveIf([](const Ref<CanvasInput>& each) { return !each; });
  if (live_.empty() || live_.back().Get() != this) return;
  for (const Touch& touch : Input::ClaimedTouches()) {
    const PointerEventData event{touch.FingerId, touch.Position};
    if (touch.Phase == TouchPhase::Began) {
      Ref<Component> component;
      if (IPointerHandler* handler = FrontmostAt(touch.Position, component)) {
        // Recorded as inside to match the enter sent next; later crossings are measured against
        // that.
        presses_.Add({touch.FingerId, component, true});
        handler->OnPointerEnter(event);
        handler->OnPointerDown(event);
      }
      continue;
    }
    const auto found = std::ranges::find(presses_, touch.FingerId, &Press::finger);
    const int index = found == presses_.end() ? -1 : static_cast<int>(found - presses_.begin());
    // No press is known when nothing was found as the finger began, or when it began under another
    // CanvasInput, since each keeps its own list.
    if (index < 0) continue;
    Press& press = presses_[index];
    auto* handler = press.handler ? dynamic_cast<IPointerHandler*>(press.handler.Get()) : nullptr;
    // The element went away under the finger: the press is dropped and no further events are sent
    // for it.
    if (!handler) {
      presses_.RemoveAt(index);
      continue;
    }
    // A cancelled touch counts as outside wherever it is, so it can give an exit but never a
    // click.
    const bool inside =
        touch.Phase != TouchPhase::Cancelled && handler->Contains(ElementWorldPoint(*press.handler, touch.Position));
    // Only crossings are reported. A plain tap gives enter, down, up, click, exit; a finger that
    // slides off and lifts gives enter, down, exit, up.
    if (inside != press.inside) {
      press.inside = inside;
      inside ? handler->OnPointerEnter(event) : handler->OnPointerExit(event);
    }
    if (!touch.IsOver()) continue;
    // Taken out first: a click may change the scene.
    presses_.RemoveAt(index);
    // `press` referred to the removed entry, so from here only the locals are used.
    handler->OnPointerUp(event);
    // A finger that scrolled a list clicks nothing in it.
    if (inside && !CanvasScrollView::Scrolled(touch.FingerId)) {
      handler->OnPointerClick(event);
      handler->OnPointerExit(event);
    }
  }
}

}  // namespace kivo
