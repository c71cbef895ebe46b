#pragma once

#include <array>

#include "core/assets/kivo_prefab_reference.h"
#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/combining/combine_id.h"
#include "core/objects/component_container.h"
#include "engine/animation/tween.h"
#include "render/vector/svg_mesh_resource.h"

namespace kivo {

class Container;
class GameObject;
class Item;
class MeshAnimator;
class ParticleSystem;
class SvgMeshInterface;
class TextMesh;
class TouchInputParser;
class WorldSurface;
struct VTouch;

/// The café's food machine: what a child lays on its zone is matched against its recipes, its screens show the dish
/// and what is still missing, and the make button sucks the ingredients up its pipe and puts the dish on the belt.
class FoodProductMachine : public ComponentContainer {
 public:
  class SerializableFoodProductMachine;

  enum class SuckingZonePlatformState { Off = 0, Success = 1, Error = 2 };
  enum class SmallScreenLightState { Gray = 0, Yellow = 1, Green = 2 };
  enum class Direction { Prev = -1, Next = 1 };

  /// One food that a recipe asks for, and its picture on a small screen.
  struct FoodProductIngredient {
    CombineIDEnum CombineID = CombineIDEnum::None;
    SVGMeshResource::Reference SVGReference;
  };

  /// What the machine makes from one or two ingredients.
  struct FoodProductRecipe;

  /// Which items on the zone satisfy a recipe, and which of them production sucks in.
  struct FoodProductRecipeMatch {
    const FoodProductRecipe* Recipe = nullptr;
    std::array<Ref<Item>, 2> IngredientMatches;
    List<Ref<Item>> ItemsToSuck;

    /// Slots that hold an item that still exists.
    int MatchCount() const;
    bool IsFullMatch() const;
  };

  struct FoodProductRecipe {
    /// One or two; a match keeps two slots and the machine has two ingredient screens.
    List<FoodProductIngredient> Ingredients;
    KivoPrefabReference EndProductPrefabReference;
    SVGMeshResource::Reference EndProductSVGReference;

    /// Matches the items, touching none of them.
    FoodProductRecipeMatch Match(const List<Ref<Item>>& itemsInZone) const;

   private:
    bool Check(const Ref<Item>& item, bool suck, int ingredient, FoodProductRecipeMatch& match) const;
  };

  // The zone and the recipes
  Ref<WorldSurface> SuckingZone;
  List<FoodProductRecipe> Recipes;
  Ref<GameObject> SuckingZonePlatform_Success;
  Ref<GameObject> SuckingZonePlatform_Error;

  // The screens, buttons and production
  Ref<GameObject> ShakableParts;
  Ref<GameObject> OutputPositionTransform;
  Ref<TouchInputParser> NextButton;
  Ref<TouchInputParser> PrevButton;
  Ref<GameObject> NextButtonLight;
  Ref<GameObject> PrevButtonLight;
  Ref<GameObject> MakeProductButtonUnpressed;
  Ref<GameObject> MakeProductButtonPressed;
  Ref<GameObject> ExtraPipeMakeProductButton;
  Ref<GameObject> SuckingDestination;
  Ref<MeshAnimator> PipeAnimator;
  Ref<ParticleSystem> SmokeParticles;
  Ref<ParticleSystem> Sparkles;
  Ref<GameObject> GrayOverlayMainScreen;
  List<Ref<GameObject>> GrayOverlaySmallScreens;
  Ref<GameObject> MainScreenBackground;
  Ref<ParticleSystem> MakeButtonSparkleParticles;
  Ref<TextMesh> NumOfRecipesOnScreenText;
  Ref<SvgMeshInterface> SelectedProductMesh;
  List<Ref<SvgMeshInterface>> IngredientMeshes;
  List<Ref<SvgMeshInterface>> RecipeLights_Gray;
  List<Ref<SvgMeshInterface>> RecipeLights_Yellow;
  List<Ref<SvgMeshInterface>> RecipeLights_Green;
  Ref<WorldSurface> ConveyorBeltSurface;

  // Its sounds, in the order in which they join the machine
  PlayRandomClip AudioClip_SuckingPipe;
  PlaySoundLoop AudioClip_MachineEngineLoop;
  PlayRandomClip AudioClip_TopLight;
  PlayRandomClip AudioClip_SuckingZoneAccept;
  PlayRandomClip AudioClip_SuckingZoneDenied;
  PlayRandomClip AudioClip_FinalLight;
  PlayRandomClip AudioClip_ButtonClick;
  PlayRandomClip AudioClip_Sparkle;
  PlayRandomClip AudioClip_SmokePuff;
  PlayRandomClip AudioClip_EndLight;
  PlaySoundLoop AudioClip_MidMeterLoop;

  // While it runs
  List<Ref<Item>> itemsOnSuckZone;
  List<FoodProductRecipeMatch> recipeMatches;
  int selectedRecipeIndex = -1;
  /// The recipe shown last, kept across recalculations.
  const FoodProductRecipe* selectedRecipe = nullptr;
  bool isRunning = false;
  Ref<Item> lastItemAdded;
  Tween suckingPlatformDelayedState;
  int serializedRecipeIndex = 0;
  bool playMakeButtonSparkles = true;
  Ref<Item> ProducedItem;
  float SparklesActivatedAt = 0;

  // What the zone tells it
  void PutItemInZone(Ref<ComponentContainer> thing);
  void RemoveItemFromZone(Ref<ComponentContainer> thing);
  void OnAddedContentToContainerOnSuckingZone(Ref<ComponentContainer> thing);
  void OnRemovedContentFromContainerOnSuckingZone(Ref<ComponentContainer> thing);
  void UpdateFoodMachineOnContainerItemsActiveUpdate(Ref<Container> container, bool active);
  void RecursivelyAttachContainerDelegates(const Ref<Item>& item);
  void RecursivelyDetachContainerDelegates(const Ref<Item>& item);

  void CalculateMatchesAndUpdateMachine();
  void CalculateMatches();
  void SetSuckingZonePlatformState(SuckingZonePlatformState state, bool playSfx);

  // The screens
  void UpdateMachine(int index);
  void SetSmallScreenLightState(int index, SmallScreenLightState state);
  void SetMakeButtonEnabled(bool enable);
  void SetRecipeButtonsEnabled(bool enable);
  void RotateSelectedRecipe(Direction direction);
  void SetProductAndIngredientMeshesActive(bool active);
  void TurnOfSmallIngredientScreens();

  // Touches
  void PressDownNextButton(const VTouch& touch, bool insideTouchArea);
  void PressDownPrevButton(const VTouch& touch, bool insideTouchArea);
  void SelectNextRecipe(const VTouch& touch, bool insideTouchArea);
  void SelectPrevRecipe(const VTouch& touch, bool insideTouchArea);
  void StartMachine(const VTouch& touch, bool insideTouchArea);

  // What the production animation and the controls call by name
  void ForceSelectNext();
  void ForceStartMachine();
  void TriggerRecipeButtonsBlink();
  void TriggerSuckingPipeSound();
  void TriggerSuckingPipeAnimation();
  void PlayAudioClip_TopLight(float pitch);
  void PlayAudioClip_EndLight(float pitch);
  void PlayAudioClip_FinalLight();
  void PlayAudioClip_Sparkle();
  void PlayAudioClip_SmokePuff();
  void SetShakingOfMachineEnabled(int enabled);
  void MachineFinishedProduct();
  void SetMachineReady();
  bool IsCurrentSelectionMatching() const;

  void OnWillSaveWorld(bool pauseSaving);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Produce();
  void FinalizeIngredientItemAndChildToProduce(const Ref<Item>& item);
  Routine Suck(Ref<Item> item, FoodProductRecipeMatch match, int k);
  Routine BlinkRecipeButtons();
  Routine EnableMakeButtonSoon(bool enable);
  Routine FollowProductWithSparkles(Ref<Item> product);
  Routine RestoreSelectionSoon();
  int FindPreviouslySelectedRecipeIndex() const;
  void WatchContainers(const Ref<Item>& item, bool watch);

  /// The containers of each item on the zone, and of what lies in them, watched from the item's arrival to its
  /// leaving, apart from the disable.
  Subscriptions watchedContainers_;
  /// Each item on the zone is matched again whenever it is filled, from its arrival to its leaving the zone; neither
  /// the disable nor its leaving a watched container ends that.
  Subscriptions zoneFillings_;
  /// The product of this run is on the belt already: it goes there once.
  bool productOnBelt_ = false;
  /// The make button's pending switch after the last selection.
  Routine makeButtonSoon_;
};

}  // namespace kivo
