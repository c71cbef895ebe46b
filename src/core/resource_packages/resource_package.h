#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class AudioClip;

/// Base of a scene's one set of shared sounds and effects.
template <class T>
class ResourcePackage : public Behaviour {
 public:
  /// None, with an error, in a scene without this package.
  static Ref<T> Instance() {
    if (!instance) Log::Error("Something is trying to access {}, but it's not included in this scene!", T::kName);
    return instance;
  }

 protected:
  void Awake() override { instance = static_cast<T*>(this); }
  void OnDestroy() override { instance = nullptr; }

  static inline Ref<T> instance;
};

}  // namespace kivo
