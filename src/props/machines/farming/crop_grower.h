#pragma once

#include "core/identity/id_component.h"
#include "core/objects/component_container.h"
#include "interactions/tappables/tappable_object.h"
#include "world/liquids/liquid_container.h"

namespace kivo {

class Container;
class Item;
class MeshAnimator;
class PlaysetObject;
class TouchInputParser;
struct Crop;

/// A plant pot or a patch of field: a seed goes into its hole and grows a stage with every watering.
class CropGrower : public ComponentContainer {
 public:
  class SerializableCropGrower;

  static inline List<Ref<CropGrower>> AllGrowers;

  /// The hole: on is open.
  TappableObject Tappable;
  LiquidContainer LiquidHolder;
  Ref<Container> GrowContainer;
  Ref<TouchInputParser> TouchParser;
  Ref<TouchInputParser> JudgesTapsThrough() const override { return TouchParser; }
  Ref<MeshAnimator> CropAnimator;
  /// The points that bear produce; at least as many as the richest crop needs.
  List<Ref<ComponentContainer>> ProduceTransforms;
  int CropCacheIndex = -1;
  int CurrentGrowthStage = -1;
  bool hasBeenFertilized = false;

  bool CanBeSeeded() const;
  bool IsFullyGrown() const;
  bool IsTransferableBetweenLocations(bool recurse) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnPause(bool paused) override;

 private:
  void Touching();
  void OnRelease();
  void OnClosedHole();
  void OnOpenedHole();
  void OnAddedSeed(Ref<ComponentContainer> arrival);
  void OnSeedLanded(Ref<PlaysetObject> object);
  void OnRemovedSeed(Ref<ComponentContainer> leaver);
  void OnWatered();
  void OnWillSaveWorld();
  void OnPluck(Ref<ComponentContainer> produce);

  /// Null, with a warning, when the scene knows no such crop.
  const Crop* FindCrop(int index) const;
  void LoadNewCrop(bool with_effects, bool just_catching_up);
  void CorrectProduceTransforms(const Crop& crop);
  Routine GrowOneStep(bool with_effects, bool just_catching_up);
  void SpawnProduce(bool with_effects);
  Routine DetachWaitDestroySeed();
  void HideInvisibleProduce();
  void ClearCrop();
  void RestoreCrop(const List<bool>& plucked);

  Ref<Item> seed;
  /// Whatever comes into the hole is buried when it lands, once.
  Subscriptions landings_;
  bool originalState = true;
  std::optional<IDcomponent> seedID;
  List<bool> producePluckedStates;
  int amountPlucked = 0;
  int targetFrame = 0;
  int framesBetweenStates = 6;
  bool isGrowing = false;
  bool touchStarted = false;
  /// A save during a growth step stored one stage less; a resume gives it back.
  bool stageLoweredForSave = false;
};

}  // namespace kivo
