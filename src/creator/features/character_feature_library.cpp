/*
 * Finds features and colour swatches by id, name or prefab path, and draws ids for new ones.
 * Searches by id go through two lookup maps, which RebuildGUIDLookup derives from the asset's
 * lists, while those by name or path walk the feature list itself. The maps are not among the
 * registered fields, so they have to be rebuilt after loading and after a change to the lists.
 */
#include "creator/features/character_feature_library.h"

#include "core/assets/scriptable_object_utils.h"
#include "core/identity/random_id_utils.h"
#include "creator/avatars/avatar_color_swatch.h"
#include "creator/features/character_feature_asset.h"
#include "engine/base/enum_name.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_ASSET(CharacterFeatureLibrary, Asset, CharacterFeatures, ColorSwatches, StubbleHairFeature, BaldHairFeature);

namespace {

// Bounds the search, so that a crowded lookup ends in a logged error rather than an endless loop.
constexpr int kMaxDraws = 1000;

// Draws random ids until one is absent from the lookup. Only ids known at the last rebuild count
// as taken.
int DrawUnused(const auto& lookup, const char* failure) {
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    const int id = RandomIDUtils::MakeRandomID();
    if (!lookup.Contains(id)) return id;
  }
  Log::Error("{}", failure);
  return -1;
}

// Applies `of_kind` to each feature and skips those for which it gives null, so a garment and an
// item that share a path are not confused. The first match in list order wins.
Ref<CharacterFeatureAsset> FirstWithPath(const List<Ref<CharacterFeatureAsset>>& features, auto of_kind,
                                         std::string_view path) {
  for (const Ref<CharacterFeatureAsset>& feature : features) {
    const auto found = of_kind(feature);
    if (found && found->PrefabReference.GetPath() == path) return feature;
  }
  return nullptr;
}

}  // namespace

Ref<CharacterFeatureLibrary> CharacterFeatureLibrary::GetSharedInstance() {
  if (!instance) {
    instance = ScriptableObjectUtils::GetScriptableObjectFromResourcePath<CharacterFeatureLibrary>(RESOURCE_PATH);
    // Without this the first look-ups by id would find nothing, as loading fills only the lists.
    instance->RebuildGUIDLookup();
  }
  return instance;
}

void CharacterFeatureLibrary::RebuildGUIDLookup() {
  guidLookup = {};
  // Backwards, so that of two features with one id the earlier wins.
  for (int i = CharacterFeatures.Count() - 1; i >= 0; --i) {
    const Ref<CharacterFeatureAsset> feature = CharacterFeatures[i];
    if (!feature) {
      // Drops empty entries from the list itself. Going backwards, a removal shifts only entries
      // that were already visited.
      CharacterFeatures.RemoveAt(i);
      continue;
    }
    guidLookup[feature->ID] = feature;
  }
  colorGuidLookup = {};
  // Runs forwards, so of two swatches with one id the later wins, the reverse of the features
  // above. Empty entries are skipped but stay in the list.
  for (const Ref<AvatarColorSwatch>& swatch : ColorSwatches) {
    if (swatch) colorGuidLookup[swatch->ID] = swatch;
  }
}

int CharacterFeatureLibrary::GetRandomID() { return RandomIDUtils::MakeRandomID(); }

int CharacterFeatureLibrary::GenerateUniqueID() const { return DrawUnused(guidLookup, "Failed to generate id"); }

int CharacterFeatureLibrary::GenerateUniqueColorID() const {
  return DrawUnused(colorGuidLookup, "Failed to generate color id");
}

void CharacterFeatureLibrary::AddCharacterFeature(const Ref<CharacterFeatureAsset>& asset) {
  if (GetCharacterFeature(asset->ID)) return;
  CharacterFeatures.Add(asset);
  asset->NewlyCreated = true;
}

Ref<CharacterFeatureAsset> CharacterFeatureLibrary::GetCharacterFeature(int id) const {
  return guidLookup.GetOrDefault(id);
}

Ref<CharacterFeatureHairAsset> CharacterFeatureLibrary::GetCharacterFeatureHair(HairManager::Style style,
                                                                                int index) const {
  // The index is padded to three digits: 7 gives the style's name followed by 007. The asset's
  // name must match exactly.
  const std::string wanted = fmt::format("{}{:03}", EnumName(style), index);
  for (const Ref<CharacterFeatureAsset>& feature : CharacterFeatures) {
    // The first feature with that name settles it: if it is not a hair asset, the result is null
    // and the search does not go on.
    if (feature && feature->Name() == wanted) return feature.As<CharacterFeatureHairAsset>();
  }
  return nullptr;
}

Ref<CharacterFeatureClothesAsset> CharacterFeatureLibrary::GetCharacterFeatureClothes(std::string_view path) const {
  return FirstWithPath(
             CharacterFeatures, [](const auto& f) { return f.template As<CharacterFeatureClothesAsset>(); }, path)
      .As<CharacterFeatureClothesAsset>();
}

Ref<CharacterFeatureItemAsset> CharacterFeatureLibrary::GetCharacterFeatureItem(std::string_view path) const {
  return FirstWithPath(
             CharacterFeatures, [](const auto& f) { return f.template As<CharacterFeatureItemAsset>(); }, path)
      .As<CharacterFeatureItemAsset>();
}

Ref<AvatarColorSwatch> CharacterFeatureLibrary::GetColorSwatch(int id) const {
  return colorGuidLookup.GetOrDefault(id);
}

}  // namespace kivo
