#pragma once

#include "core/objects/kivo_component.h"
#include "engine/math/color.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class CollisionArea;
class Item;
class Mouth;
class ParticleSystem;
struct CollisionHit;

/// Lets an item be thrown away, eaten or paid with.
class TrashableComponent : public KivoComponent {
 public:
  enum class EatTypeEnum { Normal, Crispy, Slushy, Swallow };

  /// Keeps the colours that a stack of slices took from its food.
  struct SerializableTrashableComponent {
    Color SliceComboFoodPrimaryColor;
    Color SliceComboFoodSecondaryColor;

    DECLARE_KEPT_RECORD(SerializableTrashableComponent, TrashableComponent);
  };

  Ref<Item> owner;
  Ref<CollisionArea> trashDetectionArea;
  bool Edible = false;
  Color FoodPrimary = Color::White();
  Color FoodSecondary = Color::White();
  Ref<ParticleSystem> PostEatParticles;
  EatTypeEnum EatType = EatTypeEnum::Normal;
  bool Cashable = false;
  bool TrashOnTap = false;

  void Awake(const Ref<ComponentContainer>& container) override;
  /// Starts with the attachable's detection area.
  void OnOwnerStart() override;

  /// Flies a copy of the item into the bin, mouth or till on `goal`.
  void ThrowAway(Ref<GameObject> goal, bool destroy);
  /// Feeds the released item to a mouth or a till that it touches; true when one took it.
  bool Attach();
  /// Sends a falling item into a bin or a till that its cast found; true when it did.
  bool FindSpecialSurface(const List<CollisionHit>& hits, bool going_up);
  bool ContainsUnthrowable() const;
  void OnTap();

 private:
  void BeEatenBy(Ref<Mouth> mouth);
  /// A scene blocker in front of the target covers the bottom of the item.
  bool IsBlocked(const ComponentContainer& target) const;
};

}  // namespace kivo
