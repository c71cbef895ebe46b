#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

/// Marks the place where the thrown-away belongings of characters come back.
class RecycleContainerSurface : public Behaviour {
 public:
  static Ref<RecycleContainerSurface> GetInstance() { return instance_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Ref<RecycleContainerSurface> instance_;
};

}  // namespace kivo
