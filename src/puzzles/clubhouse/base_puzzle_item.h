#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class Character;
class ComponentContainer;
class Item;
class WorldSurface;

namespace Tuft {

/// A thing that one of the club's friends wishes for.
class BasePuzzleItem : public Behaviour {
 public:
  /// The first eight are the first things of their pairs.
  enum class ID {
    BlackSunglasses,
    Binoculars,
    RedRose,
    SaladHead,
    ToiletPaperRoll,
    PurpleOctopus,
    PinkPillow,
    GoldController,
    YellowPhone,
    BlackCamera,
    PizzaSlice,
    DiscoLamp,
    GoldPoop,
    Football,
    GreenDiamond,
    Chips,
  };

  ID ItemID = ID::BlackSunglasses;
  Ref<Item> item;
  Ref<Character> listenerCharacter;
  /// To the character that holds the item, until it lets go or the item is gone.
  Subscriptions characterListened_;

  bool IsPrimaryItemInPair() const { return static_cast<int>(ItemID) < 8; }
  void ItemAttachedTo(Ref<ComponentContainer> container);
  void ItemDetachedFrom(Ref<ComponentContainer> container);
  void TryParseCharacter(bool attachListener);
  void SetupCharacterListener(const Ref<Character>& character);
  void ClearCharacterListener();
  void OnHoldingCharacterAttached(Ref<ComponentContainer> container);
  void OnHoldingCharacterLandedOnSurface(Ref<WorldSurface> surface);

 protected:
  void Awake() override;
};

/// Marks a brick of the club's builds.
class CombinationPuzzleItem : public Behaviour {};

}  // namespace Tuft
}  // namespace kivo
