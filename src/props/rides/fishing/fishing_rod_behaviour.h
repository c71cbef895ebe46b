#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "props/rides/fishing/fishing_behaviour.h"

namespace kivo {

class Item;
class MeshAnimationAsset;
class MeshAnimator;

/// The fishing rod on the quay: a tap casts the line with the lure on its hook; when a fish likes the lure it bites
/// after a while and hangs on the hook in its place, and the next tap reels it in.
class FishingRodBehaviour : public FishingBehaviour {
 public:
  struct FishingCombination {
    KivoPrefabReference lurePrefab;
    KivoPrefabReference catchPrefab;
  };
  /// The frame of the reeling animation from which the hook follows its places.
  static constexpr int kReelFromFrame = 11;
  static constexpr float kMostPause = 1.25f;

  List<FishingCombination> fishingCombinations;
  Ref<MeshAnimator> animator;
  Ref<MeshAnimator> rippleAnimator;
  Ref<MeshAnimationAsset> DownAnimation;
  Ref<MeshAnimationAsset> BiteAnimation;
  Ref<MeshAnimationAsset> UpAnimation;
  Ref<MeshAnimationAsset> RippleAnimation;
  List<Ref<GameObject>> downPositions;
  List<Ref<GameObject>> upPositions;
  Ref<GameObject> hook;
  PlayRandomClip biteSound;

  Ref<Item> lure;
  KivoPrefabReference fish;
  float biteCounter = 0;
  float pauseCounter = 0;

  void ThrowLine();
  void ReelIn();
  void SpawnFish();
  void AdjustHookAndFish();
  KivoPrefabReference GetFishFromLure(const Ref<Item>& item) const;
  void Tapped() override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Update() override;
  void PlayOnRod(const Ref<MeshAnimationAsset>& animation);
  Ref<Item> OnHook() const;
  bool LureStillOnHook() const;
  void PutFishOnHook(const Ref<Item>& caught);
};

}  // namespace kivo
