// What a hair spot's record of an older file takes from the shipped record of the same spot.

#include <cctype>

#include "characters/spots/hair_spot.h"
#include "creator/features/character_feature_asset.h"
#include "scenes/records/state_dict.h"

namespace kivo {
namespace {

/// Saves up to this one may hold hair numbered one below the shipped haircut.
constexpr int kLastVersionWithShiftedHair = 8;
constexpr int kFirstShiftedHair = 77;
constexpr int kLastShiftedHair = 80;

/// The first run of digits in the name; none, with a warning, when there is none.
std::optional<int> HairNumber(const CharacterFeatureAsset& hair) {
  const std::string& name = hair.Name();
  const auto first = std::ranges::find_if(name, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  if (first == name.end()) {
    Log::Warning("Failed to find index of hair asset: {}", name);
    return std::nullopt;
  }
  int number = 0;
  for (auto at = first; at != name.end() && std::isdigit(static_cast<unsigned char>(*at)); ++at) {
    number = number * 10 + (*at - '0');
  }
  return number;
}

}  // namespace

void HairSpot::SerializableHairSpot::Migrate(int fromVersion, const RecordPtr& originalSICC, PlaysetScene& scene,
                                             StateDict& activeStateDict) {
  SerializableInternalCC::Migrate(fromVersion, originalSICC, scene, activeStateDict);
  if (fromVersion > kLastVersionWithShiftedHair || !originalSICC) return;
  const auto active = activeStateDict.Get<SerializableHairSpot>(originalSICC->ID());
  const auto original = originalSICC->As<SerializableHairSpot>();
  if (!active || !original) return;
  const Ref<CharacterFeatureHairAsset> activeHair = FindHair(active->HairAssetID);
  const Ref<CharacterFeatureHairAsset> originalHair = FindHair(original->HairAssetID);
  if (!activeHair || !originalHair) return;
  const std::optional<int> activeNumber = HairNumber(*activeHair);
  const std::optional<int> originalNumber = HairNumber(*originalHair);
  if (!activeNumber || !originalNumber) return;
  if (*activeNumber >= kFirstShiftedHair && *activeNumber <= kLastShiftedHair && *originalNumber == *activeNumber + 1) {
    active->HairAssetID = original->HairAssetID;
  }
}

}  // namespace kivo
