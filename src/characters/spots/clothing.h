#pragma once

#include "characters/spots/clothing_animations.h"
#include "core/objects/kivo_component.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class CollisionArea;
class Item;

/// Makes an item a garment, which dresses the character that it is dropped on.
class Clothing : public KivoComponent {
 public:
  enum class ClothesTagEnum { None = 0, Skeleton = 1, Pregnant = 2, GlowInTheDark = 4, HideLegs = 5, IceSkates = 6 };

  /// A garment's part of its item's record.
  struct SerializableClothing {
    bool IsClothing = false;
    bool IsWorn = false;
    ClothesTagEnum ClothesTag = ClothesTagEnum::None;

    /// Saving stores a garment as worn where its item lies in the bake; loading lights a glowing garment's item.
    DECLARE_KEPT_RECORD_IN(SerializableClothing, Clothing, Item);
  };

  Ref<MeshAnimationAsset> ShirtAnimation;
  Ref<MeshAnimationAsset> LeftSleeveAnimation;
  Ref<MeshAnimationAsset> LeftPantAnimation;
  Ref<MeshAnimationAsset> RightSleeveAnimation;
  Ref<MeshAnimationAsset> RightPantAnimation;
  Ref<MeshAnimationAsset> BackClothesAnimation;
  ClothesTagEnum ClothesTag = ClothesTagEnum::None;
  /// Fits babies only; any other garment fits everyone else.
  bool ForBabies = false;
  bool IsWorn = false;
  Ref<Item> Owner;

  void Awake(const Ref<ComponentContainer>& owner) override;
  /// Starts with the attachable's detection area.
  void OnOwnerStart() override;
  /// Lights a glowing garment's item that was made during play.
  void OnOwnerLoadSync() override;

  /// Puts the garment on the front-most character that it touches and fits; returns whether there was one.
  bool Dress();
  void UnFold();
  void Fold();
  /// For a garment that goes into the pool, where it may become any other.
  void RemoveGlow();
  /// Lights the item of a glowing garment, which may not be awake yet.
  static void SetUpGlowInTheDark(const Ref<Item>& owner);

  ClothingAnimations GetClothingAnimations() const;
  void SetClothingAnimations(const ClothingAnimations& animations);

 private:
  Ref<CollisionArea> clothesDetectionArea;
};

}  // namespace kivo
