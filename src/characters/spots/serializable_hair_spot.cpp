#include <cctype>

#include "characters/spots/hair_spot.h"
#include "core/assets/character_feature_hub.h"
#include "creator/features/character_feature_asset.h"
#include "engine/scene/application.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/state_dict.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

REGISTER_RECORD(HairSpot::SerializableHairSpot, HairSpot::SerializableHairSpot::SICC_TYPE_ID);

namespace {

/// Files before this one stored a style and an index in place of feature ids.
constexpr int kFirstVersionWithIds = 13;
/// Saves up to this one may hold hair numbered one below the shipped haircut.
constexpr int kLastVersionWithShiftedHair = 8;
constexpr int kFirstShiftedHair = 77;
constexpr int kLastShiftedHair = 80;

Ref<CharacterFeatureHairAsset> FindHair(int id) {
  if (id == 0) return nullptr;
  const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
  return hub ? hub->GetCharacterFeature(id).As<CharacterFeatureHairAsset>() : nullptr;
}

int IdOfHair(const Ref<CharacterFeatureHub>& hub, HairManager::Style style, int index) {
  const Ref<CharacterFeatureHairAsset> hair =
      hub ? hub->GetCharacterFeatureHair(static_cast<CharacterHairCategoryEnum>(style), index) : nullptr;
  return hair ? hair->ID : 0;
}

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

RecordPtr HairSpot::ConstructSerializableObject() { return std::make_shared<SerializableHairSpot>(); }

namespace {

// Files before the feature ids stored the hair as a style and an index, the beard as an index, and a flag in place
// of the dyes, which were all real then.
struct OldHairCodec {
  static void Read(SaveDataReader& reader, int& id) {
    const auto style = static_cast<HairManager::Style>(reader.ReadInt());
    id = IdOfHair(CharacterFeatureHub::GetSharedInstance(), style, reader.ReadInt());
  }
};
struct OldBeardCodec {
  static void Read(SaveDataReader& reader, int& id) {
    id = IdOfHair(CharacterFeatureHub::GetSharedInstance(), HairManager::Style::Beard, reader.ReadInt());
  }
};
struct OldDyeCodec {
  static void Read(SaveDataReader& reader, HairSpot::DyeTypeEnum& dye) {
    reader.ReadBool();
    dye = HairSpot::DyeTypeEnum::Real;
  }
};
/// Takes no bytes.
struct OldPreviousDyeCodec {
  static void Read(SaveDataReader&, HairSpot::DyeTypeEnum& dye) { dye = HairSpot::DyeTypeEnum::Real; }
};

/// The bake stores the colour that the hair is drawn in; play, the colour it has now.
template <auto kColor>
Color BakedOr(const HairSpot& spot) {
  return Application::IsPlaying() ? spot.*kColor : spot.GetDefaultColor();
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(
    HairSpot::SerializableHairSpot, SerializableInternalCC, HairSpot,
    records::Versions(0, ZellSerialization::BINARY_VERSION_NUMBER, "Unsupported version {}"),
    records::SavedFrom(records::Since(kFirstVersionWithIds, &_::HairAssetID),
                       [](const HairSpot& spot) { return spot.hairAsset ? spot.hairAsset->ID : 0; }),
    records::Until(kFirstVersionWithIds - 1, records::With<OldHairCodec>(&_::HairAssetID)),
    records::SavedFrom(records::Since(kFirstVersionWithIds, &_::BeardAssetID),
                       [](const HairSpot& spot) { return spot.beardAsset ? spot.beardAsset->ID : 0; }),
    records::Until(kFirstVersionWithIds - 1, records::With<OldBeardCodec>(&_::BeardAssetID)),
    records::Kept(&_::CurrentColor, &BakedOr<&HairSpot::CurrentColor>, &HairSpot::CurrentColor),
    records::Kept(&_::PrevColor, &BakedOr<&HairSpot::prevColor>, &HairSpot::prevColor),
    records::Kept(records::Since(kFirstVersionWithIds, records::AsByte(&_::DyeType)), &HairSpot::dyeType),
    records::Kept(records::Since(kFirstVersionWithIds, records::AsByte(&_::PreviousDyeType)),
                  &HairSpot::previousDyeType),
    records::Until(kFirstVersionWithIds - 1, records::With<OldDyeCodec>(&_::DyeType)),
    records::Until(kFirstVersionWithIds - 1, records::With<OldPreviousDyeCodec>(&_::PreviousDyeType)),
    records::OnLoad([](const _& record, HairSpot& spot) {
      const Ref<CharacterFeatureHairAsset> hair = FindHair(record.HairAssetID);
      const Ref<CharacterFeatureHairAsset> beard = FindHair(record.BeardAssetID);
      if (hair) spot.ChangeHair(hair, false, true);
      if (beard) spot.ChangeBeard(beard, false, true);
    }));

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
