#pragma once

#include <memory>
#include <string>

#include "engine/base/list.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"

namespace kivo {

/// Base of what the engine can destroy: game objects, components and assets.
class Object : public Tracked {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Answered from the object itself: engine objects never share another's lifetime, so only being destroyed ends it.
  bool IsAlive() const { return !destroyed_; }
  void ShareLifetimeOf(const Tracked& owner) = delete;
  /// The exact class, without namespace.
  std::string ClassName() const;
  /// Unique within a run.
  int InstanceId() const { return instance_id_; }

 protected:
  /// Raises when this object is destroyed.
  void RequireAlive() const {
    if (!IsAlive()) RaiseDestroyed();
  }
  void MarkDestroyed() {
    destroyed_ = true;
    GetLife().state = Life::State::Destroyed;
  }

 private:
  friend class Lifecycle;
  friend void DestroyImmediate(const Ref<Object>& object);

  virtual void DestroyNow() = 0;
  [[noreturn]] void RaiseDestroyed() const;
  static int NextInstanceId();

  int instance_id_ = NextInstanceId();
  /// Mirrors the state that references read, so that checks on the object itself stay within its own memory.
  bool destroyed_ = false;
};

/// Destroys at the end of the frame, or of the frame in which `delay` seconds have passed. A game object takes its
/// components and children along. None, and asking twice, are harmless.
void Destroy(const Ref<Object>& object, float delay = 0);
void DestroyImmediate(const Ref<Object>& object);

}  // namespace kivo
