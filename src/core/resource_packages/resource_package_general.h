/*
 * Holds the references to sounds and effects shared between locations, reached through Instance()
 * of the base class once the package has awoken in the scene.
 */
#pragma once

#include "core/resource_packages/resource_package.h"

namespace kivo {

// Declarations are enough here, since the header holds no more than references to these types.
class Sprite;
class Texture;

/// The sounds and effects that every location shares.
class ResourcePackageGeneral : public ResourcePackage<ResourcePackageGeneral> {
 public:
  // The base class puts this name into its error when a scene has no such package.
  static constexpr const char* kName = "ResourcePackageGeneral";

  Ref<AudioClip> Sfx_AttachHat, Sfx_CashRegisterOpen, Sfx_CharacterGrabObject, Sfx_CharacterLieDown,
      Sfx_CharacterPickUp, Sfx_CharacterDrop, Sfx_CharacterWalkFast, Sfx_CharacterWalkSlow,
      Sfx_ChemicalReactionExplosion, Sfx_ChemicalReactionFizzing, Sfx_ChemicalReactionFoaming, Sfx_Chew, Sfx_ChewCrispy,
      Sfx_ChewSloppy, Sfx_ChewSwallow, Sfx_Drink, Sfx_Frying, Sfx_GUIButtonBack, Sfx_HairChange, Sfx_PickUpHard,
      Sfx_PickUpLight, Sfx_PickUpSoft, Sfx_PickUpWet, Sfx_PickUpGlassLike, Sfx_PutDownGlassLike, Sfx_Poof,
      Sfx_PourLiquid, Sfx_SidewalkShow, Sfx_SleepAdult, Sfx_SleepChild, Sfx_Sparkle, Sfx_Trash, Sfx_WrapUp, Sfx_Stain,
      Sfx_PartyPopper, Sfx_DiseaseInfect, Sfx_DiseaseCure, Sfx_PutInToilet;
  List<Ref<AudioClip>> Sfx_CropGrows, Sfx_Farts;
  Ref<GameObject> Pfx_Confetti, Pfx_PoofOnce, Pfx_FoodMush, Pfx_SparklePoofQuick, Pfx_HairCleaning, Pfx_DirtUpPoof,
      Pfx_SpawnProduce, Pfx_OneSparkleOnce, Pfx_PoopyPoof, Pfx_SparkleQuickGold, Pfx_Disease1, Pfx_Disease2,
      Pfx_Disease3, Pfx_Disease4, Pfx_Disease5, Pfx_Disease6, Pfx_Disease7, Pfx_SimpleSparklesOnce;

  /// Not loaded on a low-end device.
  static inline Ref<Sprite> SleepBubble;
  // Static, so it belongs to no single package and isn't cleared when OnDestroy of the base
  // empties `instance`.
  static inline Ref<Texture> MudMask;

 protected:
  // This replaces the base's Awake, which is where `instance` gets set; Instance() depends on that
  // assignment still taking place.
  void Awake() override;
};

}  // namespace kivo
