#pragma once

#include "engine/scene/component.h"

namespace kivo {

class RectTransform;

enum class PointerEventType { PointerDown, PointerUp, PointerEnter, PointerExit, PointerClick };

/// A finger as an interface element hears of it.
struct PointerEventData {
  int pointerId = 0;
  /// In screen pixels.
  Vector2 position;
};

/// An interface element that fingers can press: it takes the touches that begin on it away from the world.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  /// Whether a new finger at this world point would press it.
  virtual bool WantsPointer(Vector2 worldPoint) = 0;
  virtual void OnPointerDown(const PointerEventData& event) {}
  virtual void OnPointerUp(const PointerEventData& event) {}
  virtual void OnPointerEnter(const PointerEventData& event) {}
  virtual void OnPointerExit(const PointerEventData& event) {}
  virtual void OnPointerClick(const PointerEventData& event) {}
  /// Whether the finger is still over it.
  virtual bool Contains(Vector2 worldPoint) = 0;
};

/// Calls a method by name on an object when a finger does something to this element: how scenes bind buttons.
struct PointerBinding {
  PointerEventType eventID = PointerEventType::PointerClick;
  Ref<GameObject> target;
  std::string method;
  /// Handed to a method that takes one value.
  std::string argument;
  /// Added by code, called after the method; neither loaded nor cloned.
  List<std::function<void()>> callbacks;
};

/// Raises events for the fingers on its element: each entry of its kind, in order, calls its method and then its
/// callbacks.
class EventTrigger : public Component, public IPointerHandler {
 public:
  List<PointerBinding> triggers;

  bool WantsPointer(Vector2 worldPoint) override;
  bool Contains(Vector2 worldPoint) override;
  void OnPointerDown(const PointerEventData& event) override { Fire(PointerEventType::PointerDown); }
  void OnPointerUp(const PointerEventData& event) override { Fire(PointerEventType::PointerUp); }
  void OnPointerEnter(const PointerEventData& event) override { Fire(PointerEventType::PointerEnter); }
  void OnPointerExit(const PointerEventData& event) override { Fire(PointerEventType::PointerExit); }
  void OnPointerClick(const PointerEventData& event) override { Fire(PointerEventType::PointerClick); }

 private:
  void Fire(PointerEventType type);
};

struct EventTriggerExtensions {
  /// Adds the callback to the trigger's one entry for the event type, which is made and appended when there is none.
  /// Two entries for it raise, and nothing is added.
  static void AddEventListener(const Ref<EventTrigger>& trigger, PointerEventType eventType,
                               std::function<void()> callback);
};

/// Hands each finger that begins on an interface element to the front-most one, and keeps it from the world. Elements
/// shown by a camera of a later depth are in front of those of an earlier one. Of several, the one made last hands the
/// fingers out, and the one before takes over when it goes.
class CanvasInput : public Component {
 protected:
  void Awake() override;
  void OnDestroy() override;
  int ExecutionOrder() const override { return -900; }

 private:
  struct Press {
    int finger = 0;
    Ref<Component> handler;
    bool inside = true;
  };

  void Update() override;
  static IPointerHandler* FrontmostAt(Vector2 screenPoint, Ref<Component>& component);
  void Claim();

  List<Press> presses_;
  static inline List<Ref<CanvasInput>> live_;
};

/// In world units: whether the element's rectangle or collision area holds the point, and no scroll view above it
/// hides it there.
bool ElementContains(const Component& element, Vector2 worldPoint);
/// A screen point in the world of the camera that shows the element.
Vector2 ElementWorldPoint(const Component& element, Vector2 screenPoint);

}  // namespace kivo
