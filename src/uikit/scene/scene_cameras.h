#pragma once

#include "engine/scene/component.h"

namespace kivo {

/// Gives the camera of a place the range of depths that its things are sorted into.
class PlaySceneCamera : public Component {
 protected:
  void Awake() override;
};

/// Marks the camera that draws the buttons and the loading overlay.
class GUICamera : public Component {};

}  // namespace kivo
