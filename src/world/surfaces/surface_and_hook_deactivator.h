#pragma once

#include "engine/scene/component.h"

namespace kivo {

class EffectObject;
class Hook;
class WorldSurface;

/// Shelves and hooks that only take things while a prop is on, as behind a cupboard's door.
class SurfaceAndHookDeactivator : public Component {
 public:
  Ref<EffectObject> activator;
  List<Ref<WorldSurface>> surfaces;
  List<Ref<Hook>> hooks;

  void AllowItems() { SetAllowed(true); }
  void DisallowItems() { SetAllowed(false); }

 protected:
  void OnEnable() override;

 private:
  void SetAllowed(bool allowed) const;
};

}  // namespace kivo
