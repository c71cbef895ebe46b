#include <utility>

#include "characters/spots/hair_spot.h"
#include "core/assets/character_feature_hub.h"
#include "creator/features/character_feature_asset.h"
#include "engine/scene/application.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/state_dict.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

REGISTER_RECORD(HairSpot, HairSpot::SerializableHairSpot, HairSpot::SerializableHairSpot::SICC_TYPE_ID);

namespace {

/// Files before this one stored a style and an index in place of feature ids.
constexpr int kFirstVersionWithIds = 13;

// Files before the feature ids stored the hair as a style and an index, the beard as an index, and a flag in place
// of the dyes, which were all real then.
int OldHair(HairManager::Style style, int index) {
  const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
  const Ref<CharacterFeatureHairAsset> hair =
      hub ? hub->GetCharacterFeatureHair(static_cast<CharacterHairCategoryEnum>(style), index) : nullptr;
  return hair ? hair->ID : 0;
}
int OldBeard(int index) { return OldHair(HairManager::Style::Beard, index); }

/// The feature id of the hair or the beard that the spot wears; 0 for none.
template <auto kWorn>
int IdOfWorn(const HairSpot& spot) {
  return spot.*kWorn ? (spot.*kWorn)->ID : 0;
}

/// Puts on the hair or the beard of the record's id, where that feature is known, and draws it in the spot's colour:
/// after the colours are loaded.
template <auto kId, void (HairSpot::*kPutOn)(const Ref<CharacterFeatureHairAsset>&, bool, bool)>
void PutOnSaved(const HairSpot::SerializableHairSpot& record, HairSpot& spot) {
  if (const Ref<CharacterFeatureHairAsset> feature = HairSpot::SerializableHairSpot::FindHair(record.*kId)) {
    (spot.*kPutOn)(feature, false, true);
  }
}

/// The bake stores the colour that the hair is drawn in; play, the colour it has now.
template <auto kColor>
Color BakedOr(const HairSpot& spot) {
  return Application::IsPlaying() ? spot.*kColor : spot.GetDefaultColor();
}

/// The channels of a colour, red first, and the bytes of its 32-bit form that hold them.
constexpr std::pair<float Color::*, uint8_t Color32::*> kChannels[] = {
    {&Color::r, &Color32::r}, {&Color::g, &Color32::g}, {&Color::b, &Color32::b}, {&Color::a, &Color32::a}};

/// One channel of a colour of the spot, stored as the byte of its 32-bit form.
template <auto kColor, int kChannel>
struct ColorByte {
  static uint8_t ToRecord(const HairSpot& spot) { return Color32(BakedOr<kColor>(spot)).*kChannels[kChannel].second; }
  static void Into(HairSpot& spot, uint8_t stored) {
    (spot.*kColor).*kChannels[kChannel].first = static_cast<float>(stored) / 255;
  }
};
template <int kChannel>
using CurrentColorByte = ColorByte<&HairSpot::CurrentColor, kChannel>;
template <int kChannel>
using PrevColorByte = ColorByte<&HairSpot::prevColor, kChannel>;

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(
    HairSpot::SerializableHairSpot, SerializableInternalCC, HairSpot,
    records::Versions(0, ZellSerialization::BINARY_VERSION_NUMBER, "Unsupported version {}"),
    records::SavedFrom(records::Since(kFirstVersionWithIds, &_::HairAssetID), &IdOfWorn<&HairSpot::hairAsset>),
    records::Until(kFirstVersionWithIds - 1, records::ReadAs<&OldHair>(&_::HairAssetID)),
    records::SavedFrom(records::Since(kFirstVersionWithIds, &_::BeardAssetID), &IdOfWorn<&HairSpot::beardAsset>),
    records::Until(kFirstVersionWithIds - 1, records::ReadAs<&OldBeard>(&_::BeardAssetID)),
    records::Kept<CurrentColorByte<0>>(&_::ColorR, records::Itself),
    records::Kept<CurrentColorByte<1>>(&_::ColorG, records::Itself),
    records::Kept<CurrentColorByte<2>>(&_::ColorB, records::Itself),
    records::Kept<CurrentColorByte<3>>(&_::ColorA, records::Itself),
    records::Kept<PrevColorByte<0>>(&_::PrevColorR, records::Itself),
    records::Kept<PrevColorByte<1>>(&_::PrevColorG, records::Itself),
    records::Kept<PrevColorByte<2>>(&_::PrevColorB, records::Itself),
    records::Kept<PrevColorByte<3>>(&_::PrevColorA, records::Itself),
    records::Kept(records::Since(kFirstVersionWithIds, records::AsByte(&_::DyeType)), &HairSpot::dyeType),
    records::Kept(records::Since(kFirstVersionWithIds, records::AsByte(&_::PreviousDyeType)),
                  &HairSpot::previousDyeType),
    records::SkippedUntil<bool>(kFirstVersionWithIds - 1),
    records::Until(kFirstVersionWithIds - 1, records::ReadAs<HairSpot::DyeTypeEnum::Real>(&_::DyeType)),
    records::Until(kFirstVersionWithIds - 1, records::ReadAs<HairSpot::DyeTypeEnum::Real>(&_::PreviousDyeType)),
    records::OnLoad(&PutOnSaved<&_::HairAssetID, &HairSpot::ChangeHair>),
    records::OnLoad(&PutOnSaved<&_::BeardAssetID, &HairSpot::ChangeBeard>));

}  // namespace kivo
