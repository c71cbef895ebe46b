#pragma once

#include "characters/face/blinking.h"
#include "core/objects/component_container.h"
#include "creator/features/feature_categories.h"
#include "render/vector/svg_hardware_settings.h"

namespace kivo {

class CharacterItemHelper;
class CharacterPartHelper;
class CollisionArea;
class FaceAnimator;
class MeshAnimator;
struct CharacterFeatureSet;

/// The character that the creator dresses: a rig with a face that blinks, without a character's life in the world.
class AvatarMannequin : public ComponentContainer {
 public:
  static constexpr float RefreshSortingDelay = 0.01f;

  /// Started and stepped by the container, with the managed updates.
  Blinking BlinkBehaviour;
  Ref<kivo::FaceAnimator> FaceAnimator;
  // Found on the object, and below "ScaleTransform/HeadPivot", when the scene loads.
  Ref<kivo::CharacterPartHelper> CharacterPartHelper;
  Ref<kivo::CharacterItemHelper> CharacterItemHelper;
  Ref<GameObject> ScaleTransform;
  Ref<CollisionArea> blushArea;
  Ref<CollisionArea> eyebrowsArea;
  Ref<CollisionArea> noseArea;
  Ref<CollisionArea> mouthArea;
  Ref<CollisionArea> wrinklesArea;

  /// The depth is measured again a moment after the last change, once for all parts.
  void ScheduleRefreshDepthSorting();
  void SetSVGTolerance(SVGToleranceLevel tolerance);
  /// Poses the rig for the set's age and dresses it, hat and mask included.
  void ShowFeatureSet(const CharacterFeatureSet& featureSet);
  /// In the scale transform's space: how the palette frames a category. Zero bounds, with a warning, for others.
  Bounds GetBoundsForFeatureCategory(CharacterFeatureCategoryEnum category) const;
  Vector2 GetMouthCenter() const;
  static Bounds EncapsulateAnimator(Bounds bounds, const Ref<MeshAnimator>& animator);
  bool IsSortingRefreshScheduled() const { return shouldRefreshSorting; }

 protected:
  void Awake() override;
  void OnValidate() override;
  void OnEnable() override;
  void ManagedLateUpdate() override;

 private:
  void FindParts();

  bool shouldRefreshSorting = false;
  float timeToRefreshSorting = 0;
};

}  // namespace kivo
