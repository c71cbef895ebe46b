/*
 * Registers the resource packages as components together with the names of their fields, and
 * completes the general package when it awakes. Awake loads the sleep bubble and the mud mask only
 * where those fields are still empty, so a reference that is already set wins. The snot texture
 * takes another path: it goes into a material that the third disease effect shares with other
 * users. A name in a registration has to match a field of its class, so renaming a field means
 * changing both places.
 */
#include "core/app/intro.h"
#include "core/audio/randomized_audio_clip.h"
#include "core/resource_packages/resource_package_field.h"
#include "core/resource_packages/resource_package_forest.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/resource_packages/resource_package_hairsalon.h"
#include "core/resource_packages/resource_package_map.h"
#include "core/resource_packages/resource_package_shop.h"
#include "core/resource_packages/resource_package_water.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "render/animation/mesh_animation_asset.h"

namespace kivo {

REGISTER_COMPONENT(ResourcePackageGeneral, Behaviour, Sfx_AttachHat, Sfx_CashRegisterOpen, Sfx_CharacterGrabObject,
                   Sfx_CharacterLieDown, Sfx_CharacterPickUp, Sfx_CharacterDrop, Sfx_CharacterWalkFast,
                   Sfx_CharacterWalkSlow, Sfx_ChemicalReactionExplosion, Sfx_ChemicalReactionFizzing,
                   Sfx_ChemicalReactionFoaming, Sfx_Chew, Sfx_ChewCrispy, Sfx_ChewSloppy, Sfx_ChewSwallow, Sfx_Drink,
                   Sfx_Frying, Sfx_GUIButtonBack, Sfx_HairChange, Sfx_PickUpHard, Sfx_PickUpLight, Sfx_PickUpSoft,
                   Sfx_PickUpWet, Sfx_PickUpGlassLike, Sfx_PutDownGlassLike, Sfx_Poof, Sfx_PourLiquid, Sfx_SidewalkShow,
                   Sfx_SleepAdult, Sfx_SleepChild, Sfx_Sparkle, Sfx_Trash, Sfx_WrapUp, Sfx_Stain, Sfx_PartyPopper,
                   Sfx_DiseaseInfect, Sfx_DiseaseCure, Sfx_PutInToilet, Sfx_CropGrows, Sfx_Farts, Pfx_Confetti,
                   Pfx_PoofOnce, Pfx_FoodMush, Pfx_SparklePoofQuick, Pfx_HairCleaning, Pfx_DirtUpPoof, Pfx_SpawnProduce,
                   Pfx_OneSparkleOnce, Pfx_PoopyPoof, Pfx_SparkleQuickGold, Pfx_Disease1, Pfx_Disease2, Pfx_Disease3,
                   Pfx_Disease4, Pfx_Disease5, Pfx_Disease6, Pfx_Disease7, Pfx_SimpleSparklesOnce);
// DragSoundLoop is the one entry here that holds its settings by value; the others are references
// and can be null.
REGISTER_COMPONENT(ResourcePackageWater, Behaviour, WaterLine, SplashRipple, DragRipples, WaterLineDetach,
                   PfxDragSplashing, PfxSplash, PfxSinkingBubbles, PfxTrailBubbles, PfxWaterPoof, PfxSinkingBubblesSort,
                   WaterLineDefault, WaterLineDrag, DropInWaterHard, DropInWaterLight, PickUpFromWater,
                   PickUpFromWaterBottom, JarFill, DragSoundLoop);
REGISTER_COMPONENT(ResourcePackageField, Behaviour, Sfx_AttachTractor, Pfx_RustyPoof);
REGISTER_COMPONENT(ResourcePackageForest, Behaviour, Sfx_MysterySparkle, Pfx_MysteryPoofOnceBig);
REGISTER_COMPONENT(ResourcePackageHairsalon, Behaviour, HairmachineScroll);
REGISTER_COMPONENT(ResourcePackageMap, Behaviour, TapLocation, ReleaseLocation, SelectLocation, GUIButtonBack,
                   GUIButtonReset, EnterLocation);
REGISTER_COMPONENT(ResourcePackageShop, Behaviour, Sfx_CartDudeCrash, Sfx_CartDudeLoading);

void ResourcePackageGeneral::Awake() {
  ResourcePackage::Awake();
  // On a low-end device the sprite is not loaded, so SleepBubble can stay null after Awake, and
  // code that shows it has to allow for that.
  if (!Intro::IsLowEndDevice && !SleepBubble) SleepBubble = Resources::Load<Sprite>("RasterGraphics/SleepBubble");
  if (!MudMask) MudMask = Resources::Load<Texture>("RasterGraphics/mud_mask");
  // Inactive children are searched too, since the renderer may sit on a part of the effect that is
  // switched off. Without the effect the result is null and the texture step is skipped.
  const Ref<Renderer> snot = Pfx_Disease3 ? Pfx_Disease3->GetComponentInChildren<Renderer>(Inactive::Include) : nullptr;
  if (snot && snot->SharedMaterial()) {
    // This changes the shared material, not a copy, so whatever else draws with it shows the new
    // texture too. It is set again on every Awake, whatever texture was there before.
    snot->SharedMaterial()->SetMainTexture(Resources::Load<Texture>("RasterGraphics/diseaseSnotAnimation"));
  }
}

}  // namespace kivo
