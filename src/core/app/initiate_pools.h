#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

/// Has characters and clothes ready before a scene needs them.
class InitiatePools : public Behaviour {
 public:
  static void InitPools();

 protected:
  void Start() override { InitPools(); }
};

/// Makes the pools of characters and clothes, once in a run.
class PoolObjectInstantiator : public Behaviour {
 public:
  Ref<GameObject> characterPool;
  Ref<GameObject> clothesPool;

 protected:
  void Awake() override;

 private:
  static inline bool awakened = false;
};

}  // namespace kivo
