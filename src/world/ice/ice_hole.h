#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "core/containers/container.h"
#include "puzzles/secrets/easter.h"

namespace kivo {

/// A hole in the ice: what is dropped in goes under with a splash and comes up frozen in a block.
class IceHole : public Container {
 public:
  static constexpr float ARBITRARY_MINIMUM_JUMP_HEIGHT = 4;

  /// The ice blocks, of which one is picked for each item.
  List<KivoPrefabReference> WrappingPrefabReferences;
  /// The secret's hat and the ice wrapper of what its wearer holds.
  List<KivoPrefabReference> easterPrefabReferences;
  /// The stack that turns into the secret: the identity hashes of its things, bottom to top, as one text.
  std::string easterTriggerText = Easter::kDefaultTriggerText;

  static bool IsIceWrapper(const Ref<ComponentContainer>& obj);

  void AddContent(Ref<ComponentContainer> arrival) override;
  void RemoveContent(Ref<ComponentContainer> leaver) override;
  Vector2 CalculateContainedPosition(Ref<Item> item) override;
  bool IsWideEnoughToContain(Ref<PlaysetObject> object) override;
  // The splash comes when the item meets the water, not when its arc ends.
  void PlayOnReceiveSound() override {}
  void SpawnParticles(Ref<PlaysetObject> /*thing*/) override {}

 private:
  float WaterLevel() const;
  Routine SpawnParticlesWhenItemHitsWater(Ref<Item> item);
  void Freeze(Ref<PlaysetObject> object);

  Ref<Item> lastCreatedWrapper;
  /// What is in the hole freezes whenever it lands in it.
  Subscriptions landings_;
};

}  // namespace kivo
