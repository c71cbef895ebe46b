#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class Renderer;

/// The start screen's patterned sky, drifting slowly behind the logo.
class StartScreenBackground : public Behaviour {
 public:
  /// In texture units a second.
  Vector2 scrollSpeed;
  Vector2 scrollOffset;

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<Renderer> ren;
};

}  // namespace kivo
