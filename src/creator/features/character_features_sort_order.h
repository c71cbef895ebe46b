#pragma once

#include "engine/scene/asset.h"

namespace kivo {

class CharacterFeatureAsset;

/// The order in which the creator's palette shows features.
class CharacterFeaturesSortOrder : public Asset {
 public:
  List<int> sortOrder;

  /// Negative when `a` comes first. Features that are not listed come last.
  int SortComparer(const Ref<CharacterFeatureAsset>& a, const Ref<CharacterFeatureAsset>& b) const;
};

}  // namespace kivo
