#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "engine/scene/asset.h"

namespace kivo {

/// The few templates that several systems need.
class SharedPrefabReferences : public Asset {
 public:
  KivoPrefabReference DefaultClothesPrefabReference;
  KivoPrefabReference DefaultBabyClothesPrefabReference;
  KivoPrefabReference StaticSliceComboPrefabReference;

  /// None, with a warning, when the asset is missing.
  static Ref<SharedPrefabReferences> GetSharedInstance();

 private:
  static inline Ref<SharedPrefabReferences> instance;
};

}  // namespace kivo
