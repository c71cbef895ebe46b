#pragma once

#include "engine/scene/component.h"

namespace kivo {

/// Gives the camera of a place the range of depths that its things are sorted into.
class PlaySceneCamera : public Component {
 protected:
  void Awake() override;
};

/// Marks the camera that draws the buttons and the loading overlay.
class GUICamera : public Component {
 public:
  /// The first in the scene on an active object. Buttons ask for it in every step, so the search is kept until a
  /// mark is enabled or disabled.
  static Ref<GUICamera> Find();

 protected:
  void OnEnable() override { searched = false; }
  void OnDisable() override { searched = false; }

 private:
  static inline Ref<GUICamera> found;
  static inline bool searched = false;
};

}  // namespace kivo
