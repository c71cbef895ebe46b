#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Item;

/// One recipe: two ingredients, in either order, and the dish that they make.
struct CombineMap {
  KivoPrefabReference ComboObject1PrefabReference;
  KivoPrefabReference ComboObject2PrefabReference;
  KivoPrefabReference ResultPrefabReference;

  std::optional<KivoPrefabReference> GetResult(Ref<Item> item1, Ref<Item> item2) const;
};

/// The recipes of the world. Only the first table that starts in a run counts.
class CombinationTable : public Behaviour {
 public:
  static inline List<CombineMap> AllCombinations;

  List<CombineMap> Combinations;

  static std::optional<KivoPrefabReference> GetResult(Ref<Item> item1, Ref<Item> item2);

 protected:
  void Start() override;

 private:
  static inline bool initialised = false;
};

}  // namespace kivo
