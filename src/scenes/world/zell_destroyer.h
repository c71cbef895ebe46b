#pragma once

#include "engine/scene/game_object.h"

namespace kivo {

/// Destroys what is eaten, used up or thrown away, so that the saved world knows of it.
class ZellDestroyer {
 public:
  static void Destroy(const Ref<GameObject>& obj);
};

}  // namespace kivo
