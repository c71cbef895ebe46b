#pragma once

#include <mutex>

#include "engine/scene/behaviour.h"
#include "engine/scene/scenes.h"

namespace kivo {

/// Base of a service that exists once: the scene's, or else one made on first use that outlives scenes.
/// Register the derived class with Behaviour as its base.
template <class T>
class Singleton : public Behaviour {
 public:
  /// None for good once any T was destroyed.
  static Ref<T> I() {
    if (applicationIsQuitting) return nullptr;
    const std::scoped_lock lock(_lock);
    if (!_instance) FindOrCreate();
    return _instance;
  }
  static Ref<T> Instance() { return I(); }

 protected:
  void OnDestroy() override {
    applicationIsQuitting = true;
    _instance = nullptr;
  }

 private:
  static void FindOrCreate() {
    const List<Ref<T>> found = FindAllInScene<T>();
    if (found.Count() > 1) {
      Log::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
          "Reopening the scene might fix it.");
    }
    if (!found.empty()) {
      _instance = found[0];
      return;
    }
    const Ref<GameObject> object = GameObject::Create();
    _instance = object->AddComponent<T>();
    object->SetName("(singleton) " + _instance->ClassName());
    object->KeepAcrossScenes();
  }

  static inline Ref<T> _instance;
  /// Recursive, because a service may ask for itself while it wakes.
  static inline std::recursive_mutex _lock;
  static inline bool applicationIsQuitting = false;
};

}  // namespace kivo
