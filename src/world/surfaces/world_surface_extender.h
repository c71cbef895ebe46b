#pragma once

#include "engine/scene/component.h"

namespace kivo {

class Item;
class WorldSurface;

/// Switches an item on or off as things come onto the surface beside it, and back as they go.
class WorldSurfaceExtender : public Component {
 public:
  enum class BoolEnum { Nope, True, False };

  Ref<Item> ItemToAffect;
  /// What attaching switches the item to.
  BoolEnum SetTappable = BoolEnum::Nope;
  float ParticleOffsetY = 0;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Switch(bool attached) const;

  Ref<WorldSurface> thisSurface;
};

}  // namespace kivo
