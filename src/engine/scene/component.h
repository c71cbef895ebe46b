#pragma once

#include "engine/base/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace kivo {

class Camera;

/// A piece of a game object that the engine calls back. An exception ends only the callback that it came from.
class Component : public Object {
 public:
  /// Raises once this component is destroyed.
  Ref<GameObject> GetObject() const;
  /// The same without a reference to hold, for use within the call: whatever keeps the object beyond it takes
  /// GetObject.
  GameObject& Holder() const {
    RequireAlive();
    return *object_;
  }

  const std::string& Name() const { return Holder().Name(); }
  Vector3 Position() const { return Holder().Position(); }
  void SetPosition(Vector3 position) { Holder().SetPosition(position); }

  bool IsEnabled() const { return enabled_; }
  /// Runs OnEnable or OnDisable inside the call. A disabled component still answers calls and runs its routines.
  void SetEnabled(bool enabled);
  /// False once destroyed.
  bool IsActiveAndEnabled() const { return running_; }

  /// What OnEnable subscribes or joins here ends after OnDisable, and with the component; what it joins for life, after
  /// OnDestroy.
  Subscriptions Subscribed;

  template <class T>
  Ref<T> GetComponent() const {
    return Holder().GetComponent<T>();
  }
  template <class T>
  Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    return Holder().GetComponentInChildren<T>(inactive);
  }
  template <class T>
  Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
    return Holder().GetComponentInParent<T>(inactive);
  }
  template <class T>
  List<Ref<T>> GetComponents() const {
    return Holder().GetComponents<T>();
  }
  template <class T>
  List<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    return Holder().GetComponentsInChildren<T>(inactive);
  }
  template <class T>
  List<Ref<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
    return Holder().GetComponentsInParent<T>(inactive);
  }

 protected:
  /// Lower orders wake, start and update first.
  virtual int ExecutionOrder() const { return 0; }
  /// For a class that starts at another place in the order than it wakes and updates.
  virtual int StartOrder() const { return ExecutionOrder(); }

  /// Once the authored fields of a whole template or scene are loaded, before any wake; not again on clones.
  virtual void OnValidate() {}
  /// Once, when the object is first active, even if this component is disabled.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Once, before the first update.
  virtual void Start() {}
  virtual void OnDisable() {}

  /// How the engine calls the three above, the validation and the destruction. A class with parts of its own to call
  /// overrides it to run them in order around its own callbacks.
  enum class Callback : unsigned char { Enable, Disable, Start, Validate, Destroy };
  virtual void RunCallback(Callback callback);
  /// Only if it woke. References to it still test as true here.
  virtual void OnDestroy() {}

  // These reach every component that woke on an active object.
  virtual void OnPause(bool paused) {}
  virtual void OnFocus(bool focused) {}
  virtual void OnQuit() {}

  // For the enabled components beside a renderer that the camera sees, and beside the camera itself.
  /// An override must not call the version here: reaching it spares the component this call from then on.
  virtual void OnWillRender(Camera& camera) { Decline(kWillRender); }
  virtual void OnPreRender(Camera& camera) {}
  virtual void OnPostRender(Camera& camera) {}

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Loader;
  friend class Cloner;

  /// The first four have lists of their own.
  enum Call : unsigned char { kUpdate, kLateUpdate, kFixedUpdate, kImmediatePass, kWillRender };

  // Override these freely. They are private because reaching the version here takes the component off that list.
  virtual void Update() { Decline(kUpdate); }
  virtual void LateUpdate() { Decline(kLateUpdate); }
  virtual void FixedUpdate() { Decline(kFixedUpdate); }
  virtual void OnImmediatePass() { Decline(kImmediatePass); }

  /// The object went inactive, or this component is going for good.
  virtual void OnSuspended(bool for_good) {}

  void Decline(Call call) { declined_ |= 1 << call; }
  void DestroyNow() final;

  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool woke_ = false;
  bool running_ = false;
  bool started_ = false;
  bool awaiting_start_ = false;
  bool destroying_ = false;
  /// One bit for each Call.
  unsigned char declined_ = 0;
  unsigned char listed_ = 0;
};

/// Clones the component's whole object and returns the copy's counterpart. Takes what the GameObject forms take.
template <class T, class... Placement>
  requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const Ref<T>& original, const Placement&... placement) {
  const Ref<GameObject> object = static_cast<const Component&>(*original).GetObject();
  const int index = object->GetComponents<T>().IndexOf(original);
  return Instantiate(object, placement...)->template GetComponents<T>()[index];
}

}  // namespace kivo
