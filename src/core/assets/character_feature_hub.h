#pragma once

#include "core/assets/hub.h"
#include "engine/base/ordered_map.h"

namespace kivo {

class CharacterFeatureAsset;
class CharacterFeatureClothesAsset;
class CharacterFeatureHairAsset;
class CharacterFeatureItemAsset;
enum class CharacterHairCategoryEnum;

/// Every body part, haircut, garment, hat and mask that a character can have. Look-ups answer none for no match.
class CharacterFeatureHub : public TypedHub<CharacterFeatureAsset> {
 public:
  static constexpr const char* RESOURCE_PATH = "Data/Character/CharacterFeatureHub";

  Ref<CharacterFeatureHairAsset> StubbleHairFeature;
  Ref<CharacterFeatureHairAsset> BaldHairFeature;

  static Ref<CharacterFeatureHub> GetSharedInstance();

  /// Raises when two features share a number.
  Ref<CharacterFeatureAsset> GetCharacterFeature(int id);
  /// By the three texts joined, in any letter case.
  Ref<CharacterFeatureAsset> GetCharacterFeature(std::string_view bodyType, std::string_view name,
                                                 std::string_view category) const;
  /// By a name such as "Short007".
  Ref<CharacterFeatureHairAsset> GetCharacterFeatureHair(CharacterHairCategoryEnum style, int index) const;
  // By the path of their template.
  Ref<CharacterFeatureClothesAsset> GetCharacterFeatureClothes(std::string_view path) const;
  Ref<CharacterFeatureItemAsset> GetCharacterFeatureItem(std::string_view path) const;
  // By a piece of their name.
  Ref<CharacterFeatureAsset> GetCharacterFeatureMask(std::string_view name) const { return FindWorn(name, "mask"); }
  Ref<CharacterFeatureAsset> GetCharacterFeatureHat(std::string_view name) const { return FindWorn(name, "hat"); }

  const List<Ref<CharacterFeatureAsset>>& GetAllCharacterFeatures() const { return items; }
  int MakeRandomUniqueID() const;

 private:
  void BuildGuidLookup();
  Ref<CharacterFeatureAsset> FindWorn(std::string_view name, std::string_view ending) const;

  static inline Ref<CharacterFeatureHub> instance;
  OrderedMap<int, Ref<CharacterFeatureAsset>> guidLookup;
};

}  // namespace kivo
