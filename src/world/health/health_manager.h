#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace kivo {

/// The colours that the seven illnesses give the skin.
class HealthManager : public Component {
 public:
  static Ref<HealthManager> Instance() { return instance; }

  Color SkinColor_Disease1;
  Color SkinColor_Disease2;
  Color SkinColor_Disease3;
  Color SkinColor_Disease4;
  Color SkinColor_Disease5;
  Color SkinColor_Disease6;
  Color SkinColor_Disease7;

 protected:
  void Awake() override { instance = this; }

 private:
  static inline Ref<HealthManager> instance;
};

}  // namespace kivo
