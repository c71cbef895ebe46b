/*
 * Compares two features by where their ids stand in a stored list, for use as a sorting rule.
 */
#include "creator/features/character_features_sort_order.h"

#include "creator/features/character_feature_asset.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_ASSET(CharacterFeaturesSortOrder, Asset, sortOrder);

int CharacterFeaturesSortOrder::SortComparer(const Ref<CharacterFeatureAsset>& a,
                                             const Ref<CharacterFeatureAsset>& b) const {
  const auto place = [&](const Ref<CharacterFeatureAsset>& feature) {
    const int index = sortOrder.IndexOf(feature->ID);
    // With the list 30, 10, 20, id 10 gets place 1 and an unlisted id gets 3, behind every listed
    // one. Two unlisted features tie, and the result is 0.
    return index < 0 ? sortOrder.Count() : index;
  };
  const int ia = place(a);
  const int ib = place(b);
  return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

}  // namespace kivo
