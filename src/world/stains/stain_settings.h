#pragma once

#include "engine/scene/asset.h"

namespace kivo {

class GameObject;
class Material;
class Sprite;

/// The shapes of all stains, and the splash that comes with one.
class StainSettings : public Asset {
 public:
  static Ref<StainSettings> Instance();

  Ref<Material> SpriteMaterial;
  List<Ref<Sprite>> DefaultSprites;
  Ref<GameObject> Particles;
};

}  // namespace kivo
