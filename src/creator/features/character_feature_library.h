#pragma once

#include "characters/spots/hair_manager.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/asset.h"

namespace kivo {

class AvatarColorSwatch;
class CharacterFeatureAsset;
class CharacterFeatureClothesAsset;
class CharacterFeatureHairAsset;
class CharacterFeatureItemAsset;

/// Every feature and colour swatch by id, and fresh ids for new ones.
class CharacterFeatureLibrary : public Asset {
 public:
  static constexpr const char* RESOURCE_PATH = "Data/Character/CharacterFeatureLibrary";

  List<Ref<CharacterFeatureAsset>> CharacterFeatures;
  List<Ref<AvatarColorSwatch>> ColorSwatches;
  Ref<CharacterFeatureHairAsset> StubbleHairFeature;
  Ref<CharacterFeatureHairAsset> BaldHairFeature;

  static Ref<CharacterFeatureLibrary> GetSharedInstance();

  void RebuildGUIDLookup();
  static int GetRandomID();
  /// Both log and give -1 when they find no free id.
  int GenerateUniqueID() const;
  int GenerateUniqueColorID() const;
  /// Look-ups by id find it only after a rebuild.
  void AddCharacterFeature(const Ref<CharacterFeatureAsset>& asset);

  Ref<CharacterFeatureAsset> GetCharacterFeature(int id) const;
  Ref<CharacterFeatureHairAsset> GetCharacterFeatureHair(HairManager::Style style, int index) const;
  Ref<CharacterFeatureClothesAsset> GetCharacterFeatureClothes(std::string_view path) const;
  Ref<CharacterFeatureItemAsset> GetCharacterFeatureItem(std::string_view path) const;
  List<Ref<CharacterFeatureAsset>>& GetAllCharacterFeatures() { return CharacterFeatures; }
  Ref<AvatarColorSwatch> GetColorSwatch(int id) const;

 private:
  OrderedMap<int, Ref<CharacterFeatureAsset>> guidLookup;
  OrderedMap<int, Ref<AvatarColorSwatch>> colorGuidLookup;
  static inline Ref<CharacterFeatureLibrary> instance;
};

}  // namespace kivo
