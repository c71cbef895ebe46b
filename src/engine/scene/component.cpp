/*
 * Hands changes in a component's state to Lifecycle and turns Callback values into the matching
 * virtual calls.
 */
#include "engine/scene/component.h"

#include "engine/scene/lifecycle.h"

namespace kivo {

Ref<GameObject> Component::GetObject() const {
  RequireAlive();
  return object_;
}

void Component::SetEnabled(bool enabled) {
  RequireAlive();
  // Setting the same value again does nothing. Before the component wakes, only the flag changes.
  if (std::exchange(enabled_, enabled) != enabled && woke_) Lifecycle::Refresh(*this);
}

void Component::RunCallback(Callback callback) {
  switch (callback) {
    case Callback::Enable: return OnEnable();
    case Callback::Disable: return OnDisable();
    case Callback::Start: return Start();
    case Callback::Validate: return OnValidate();
    case Callback::Destroy: return OnDestroy();
  }
}

void Component::DestroyNow() { Lifecycle::DestroyComponent(*this); }

}  // namespace kivo
