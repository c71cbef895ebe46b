/*
 * Finds character features by number, name or template path. The hub is loaded once and shared.
 * Look-ups by number go through guidLookup, a map built from items on the first such call; the
 * others scan items in list order through FindFirst, so the earliest match wins and their cost
 * grows with the list.
 */
#include "core/assets/character_feature_hub.h"

#include "core/assets/scriptable_object_utils.h"
#include "core/identity/random_id_utils.h"
#include "creator/features/character_feature_asset.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_ASSET(CharacterFeatureHub, BaseHub, items, StubbleHairFeature, BaldHairFeature);

namespace {

// Kind narrows the search: a feature of another type turns into null in As and is skipped before
// matches sees it, so the predicate may use the members of Kind.
template <class Kind = CharacterFeatureAsset>
Ref<Kind> FindFirst(const List<Ref<CharacterFeatureAsset>>& features, auto matches) {
  for (const Ref<CharacterFeatureAsset>& feature : features) {
    const Ref<Kind> candidate = feature.As<Kind>();
    if (candidate && matches(*candidate)) return candidate;
  }
  return nullptr;
}

}  // namespace

Ref<CharacterFeatureHub> CharacterFeatureHub::GetSharedInstance() {
  if (!instance)
    instance = ScriptableObjectUtils::GetScriptableObjectFromResourcePath<CharacterFeatureHub>(RESOURCE_PATH);
  return instance;
}

// Goes through the whole list before raising, so that one run reports every clash. Three features
// with ID 5 give two clashes, each naming the first as the one kept. The map is stored only when
// there are none, so after a failure the next look-up by number builds and raises again.
void CharacterFeatureHub::BuildGuidLookup() {
  OrderedMap<int, Ref<CharacterFeatureAsset>> lookup;
  std::string clashes;
  for (const Ref<CharacterFeatureAsset>& feature : items) {
    Ref<CharacterFeatureAsset>& kept = lookup[feature->ID];
    if (!kept) {
      kept = feature;
      continue;
    }
    const auto clash =
        fmt::format("Two assets with the same ID {}: {} and {}", feature->ID, feature->Name(), kept->Name());
    Log::Error("{}", clash);
    clashes += clash + ". ";
  }
  if (!clashes.empty()) Raise("An item with the same key has already been added {}", clashes);
  guidLookup = std::move(lookup);
}

Ref<CharacterFeatureAsset> CharacterFeatureHub::GetCharacterFeature(int id) {
  // An empty map means not built yet. Once filled it is not refreshed, so features added to items
  // later are not found by number.
  if (guidLookup.empty()) BuildGuidLookup();
  return guidLookup.GetOrDefault(id);
}

Ref<CharacterFeatureAsset> CharacterFeatureHub::GetCharacterFeature(std::string_view bodyType, std::string_view name,
                                                                    std::string_view category) const {
  // The texts are joined with no separator, in the order body type, name, category; the asset's
  // name has to equal the whole result.
  const std::string wanted = ToLower(fmt::format("{}{}{}", bodyType, name, category));
  return FindFirst(items, [&](const Asset& feature) { return ToLower(feature.Name()) == wanted; });
}

Ref<CharacterFeatureHairAsset> CharacterFeatureHub::GetCharacterFeatureHair(CharacterHairCategoryEnum style,
                                                                            int index) const {
  // Pads the index to three digits: 7 becomes 007, and 1234 stays as it is. Unlike the look-up by
  // three texts, this comparison heeds letter case.
  const std::string wanted = fmt::format("{}{:03}", EnumName(style), index);
  const auto found = FindFirst(items, [&](const Asset& feature) { return feature.Name() == wanted; });
  if (found && !found.Is<CharacterFeatureHairAsset>()) Raise("The feature {} is not hair", wanted);
  return found.As<CharacterFeatureHairAsset>();
}

Ref<CharacterFeatureClothesAsset> CharacterFeatureHub::GetCharacterFeatureClothes(std::string_view path) const {
  return FindFirst<CharacterFeatureClothesAsset>(
      items, [&](const auto& clothes) { return clothes.PrefabReference.GetPath() == path; });
}

Ref<CharacterFeatureItemAsset> CharacterFeatureHub::GetCharacterFeatureItem(std::string_view path) const {
  return FindFirst<CharacterFeatureItemAsset>(items,
                                              [&](const auto& item) { return item.PrefabReference.GetPath() == path; });
}

// Only the name is lowered here, so ending must be passed in lower case. With "Slime" and "mask",
// a feature called "Green_Slime_Mask" matches and "Slime_Mask_Old" does not.
Ref<CharacterFeatureAsset> CharacterFeatureHub::FindWorn(std::string_view name, std::string_view ending) const {
  const std::string wanted = ToLower(name);
  return FindFirst(items, [&](const Asset& feature) {
    const std::string its_name = ToLower(feature.Name());
    return Contains(its_name, wanted) && its_name.ends_with(ending);
  });
}

int CharacterFeatureHub::MakeRandomUniqueID() const {
  return RandomIDUtils::MakeRandomUniqueID(items,
                                           [](const Ref<CharacterFeatureAsset>& feature) { return feature->ID; });
}

}  // namespace kivo
