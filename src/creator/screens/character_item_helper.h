#pragma once

#include "creator/screens/avatar_item_cache.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class CharacterFeatureItemAsset;
struct CharacterFeatureSet;

/// Puts the hat and the mask of a creator's character on its rig: on the mannequin and on every copy of it.
class CharacterItemHelper : public Behaviour {
 public:
  /// The objects named "HatSpot" and "MaskSpot" below when not authored.
  Ref<GameObject> HatSpotObject;
  Ref<GameObject> MaskSpotObject;

  void ApplyItemsFromFeatureSet(const CharacterFeatureSet& featureSet, bool showHat, bool showMask);
  /// The item to wear for that asset, reusing or parking the one worn.
  static AvatarItemPtr UpdatedAvatarItem(const Ref<CharacterFeatureItemAsset>& itemAsset,
                                         const AvatarItemPtr& currentItem);
  void AttachToHierarchy();
  void DetachFromHierarchy();
  /// Hat and mask go back to the creator's cache.
  void ReturnItems();
  bool ShouldShowHairAndEars() const;
  /// Zero bounds for what it does not wear.
  Bounds GetHatBounds() const;
  Bounds GetMaskBounds() const;
  void SetSVGTolerance(SVGToleranceLevel toleranceLevel);
  void UpdateMasking(bool useMasking, int stencilReference);
  void SetLayer(int layer);
  const AvatarItemPtr& HatInstance() const { return hatInstance; }
  const AvatarItemPtr& MaskInstance() const { return maskInstance; }

 protected:
  void Awake() override;
  void OnValidate() override;

 private:
  void FindSpots();

  AvatarItemPtr hatInstance;
  AvatarItemPtr maskInstance;
};

}  // namespace kivo
