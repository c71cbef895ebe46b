#pragma once

#include "creator/avatars/avatar_feature_set.h"

namespace kivo {

class AvatarFeatureCategory;

/// Told each time the creator's mannequin shows a changed character.
class IAvatarMannequinListener {
 public:
  virtual ~IAvatarMannequinListener() = default;
  virtual void OnMannequinChanged(const AvatarFeatureSet& featureSet) = 0;
};

/// Told each time the creator opens another category of its menu.
class IAvatarFeatureCategoryListener {
 public:
  virtual ~IAvatarFeatureCategoryListener() = default;
  virtual void OnFeatureCategorySelected(const Ref<AvatarFeatureCategory>& category, bool colorPicker) = 0;
};

}  // namespace kivo
