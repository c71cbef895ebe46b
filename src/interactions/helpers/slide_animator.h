#pragma once

#include "core/objects/component_container.h"

namespace kivo {

class WorldSurface;

/// A panel that slides out while something rests on a surface, and back when the surface is empty.
class SlideAnimator : public ComponentContainer {
 public:
  bool Active = false;
  /// Its own object when not set.
  Ref<GameObject> slidingObject;
  /// Local places.
  Vector2 ActivePosition;
  Vector2 InactivePosition;
  Ref<WorldSurface> TriggerSurface;

  void Toggle(bool active);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void OnAttached(Ref<ComponentContainer> thing);
  void OnDetached(Ref<ComponentContainer> thing);
};

}  // namespace kivo
