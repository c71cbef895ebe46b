/*
 * Keeps three layers of a made character in step: the look, the colour choices behind it and the
 * overrides of play. Member-pointer tables drive most of the work, so a field added to a table
 * joins the loops and also the file record. The codecs in the second half store identities and
 * swatches as bare numbers and rebuild them on reading.
 */
#include "creator/avatars/avatar_feature_set.h"

#include "core/assets/avatar_color_swatch_hub.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "scenes/records/record_fields.h"

namespace kivo {

// For dumps and play scripts: the look and whose it is.
REGISTER_SUBCOMPONENT(AvatarFeatureSet, CharacterFeatureSet, CharacterID);

namespace {

/// The scene of the creator's characters, which the file does not store.
constexpr const char* kCreatorLocation = "CharacterCreatorLocation";
// Given as the location to made things when they are read, since the file holds just their number.
constexpr const char* kInstantiated = "Instantiated";

/// Whether an override of play stands: an id other than 0, or a colour.
bool Stands(int id) { return id != 0; }
// A flag decides here, so black counts as a colour too.
bool Stands(const OptionalColor& color) { return color.HasValue; }

}  // namespace

// With a HatID of 3 and an override of 7, HatID becomes 7 and the override 0, so GetCurrentHatID
// still answers 7. The hair's swatch choice is dropped because it no longer describes the new
// colour; that test must come before the reset clears the override.
void AvatarFeatureSet::ApplyCurrentOverrides() {
  if (currentHairColor.HasValue) HairColorSelection.reset();
  ForEachEntry(kOverrides, [&](const auto& override) {
    if (!override.leftAlone && Stands(this->*override.current)) this->*override.look = this->*override.current;
  });
  ResetCurrentOverrides();
}

void AvatarFeatureSet::ResetCurrentOverrides() {
  ForEachEntry(kOverrides, [&](const auto& override) {
    if (!override.leftAlone) this->*override.current = {};
  });
}

void AvatarFeatureSet::ResetInstantiatedIDs() {
  ForEachEntry(kInstantiatedIDs, [&](auto made) { (this->*made).Clear(); });
}

// Clothes come first, then hat, then mask; an id whose SceneID is 0 is skipped.
List<IDcomponent> AvatarFeatureSet::MadeIDs() const {
  List<IDcomponent> made;
  ForEachEntry(kInstantiatedIDs, [&](auto id) {
    if (IsMade(this->*id)) made.Add(this->*id);
  });
  return made;
}

// An empty choice, one without a swatch or a category without a slot changes nothing.
void AvatarFeatureSet::SelectColor(const Selection& colorSelection) {
  if (!colorSelection || !colorSelection->ColorSwatch) return;
  const AvatarColorCategory category = colorSelection->ColorSwatch->Category;
  const auto choice = OfMenu(kColorChoices, category);
  if (!choice) return;
  const Color32 color = colorSelection->GetColor();
  this->*choice = colorSelection;
  // This lookup is not tested, so kMenuColors needs an entry for each category that kColorChoices
  // has.
  this->*OfMenu(kMenuColors, category) = OptionalColor(color);
}

// A category without a slot gives the same answer as one with nothing chosen.
AvatarFeatureSet::Selection AvatarFeatureSet::GetSelectedColorByCategory(AvatarColorCategory category) const {
  const auto choice = OfMenu(kColorChoices, category);
  return choice ? this->*choice : std::nullopt;
}

void AvatarFeatureSet::OverrideWithFeatureSet(const AvatarFeatureSet& featureSet) {
  // The look goes first, so that the colours of the choices are written over it.
  CharacterFeatureSet::OverrideWithFeatureSet(featureSet);
  SelectColorsOf(featureSet);
}

void AvatarFeatureSet::SelectColorsOf(const AvatarFeatureSet& featureSet) {
  // SelectColor passes over empty choices, so this set keeps its own where the other has none.
  std::apply([&](auto... choice) { (SelectColor(featureSet.*choice), ...); }, kColorChoices);
}

// The avatar file's record

namespace {

// Only the number is stored: 12 comes back as number 12 in kCreatorLocation.
uint32_t SceneNumber(const IDcomponent& id) { return id.SceneID; }
/// The character's identity, from its number in the creator's place.
IDcomponent CreatorCharacter(uint32_t sceneID) { return IDcomponent(kCreatorLocation, sceneID); }
using CharacterIdCodec = records::ConvertedCodec<&SceneNumber, &CreatorCharacter>;

// Reading goes through ReadInstantiatedID, which turns 0 back into an identity without data.
struct InstantiatedIdCodec {
  static void Write(BinaryWriter& writer, const IDcomponent& id) { writer.WriteUInt(id.SceneID); }
  static void Read(BinaryReader& reader, IDcomponent& id) { AvatarFeatureSet::ReadInstantiatedID(id, reader); }
  static constexpr int kLeast = 4;
};

/// A swatch as its id in the swatch hub.
int32_t SwatchID(const Ref<AvatarColorSwatch>& swatch) { return swatch->ID; }
// A choice whose swatch is not found keeps its lerp amount, but SelectColor will ignore it.
Ref<AvatarColorSwatch> SwatchOfID(int32_t id) { return AvatarColorSwatchHub::GetSharedInstance()->FindByID(id); }
using SwatchCodec = records::ConvertedCodec<&SwatchID, &SwatchOfID>;

// SwatchID dereferences the swatch, so choices go through SelectionCodec, which tests ColorSwatch
// first.
RECORD_CODEC(ChosenColorCodec, AvatarColorSelection, records::With<SwatchCodec>(&_::ColorSwatch), &_::LerpAmount);
using SelectionCodec = records::OptionalCodec<ChosenColorCodec, &AvatarColorSelection::ColorSwatch>;

}  // namespace

void AvatarFeatureSet::ReadInstantiatedID(IDcomponent& InstantiatedID, BinaryReader& reader) {
  const uint32_t sceneID = reader.ReadUInt();
  InstantiatedID = sceneID == 0 ? IDcomponent() : IDcomponent(kInstantiated, sceneID);
}

void AvatarFeatureSet::WriteAvatarColorSelection(BinaryWriter& writer, const Selection& avatarColorSelection) {
  SelectionCodec::Write(writer, avatarColorSelection);
}

void AvatarFeatureSet::ReadAvatarColorSelection(BinaryReader& reader, Selection& avatarColorSelection) {
  SelectionCodec::Read(reader, avatarColorSelection);
}

// Must stand before the record below, which uses it for the entries of kColorChoices.
template <>
struct records::Codec<AvatarFeatureSet::Selection> {
  static void Write(BinaryWriter& writer, const AvatarFeatureSet::Selection& selection) {
    AvatarFeatureSet::WriteAvatarColorSelection(writer, selection);
  }
  static void Read(BinaryReader& reader, AvatarFeatureSet::Selection& selection) {
    AvatarFeatureSet::ReadAvatarColorSelection(reader, selection);
  }
  static constexpr int kLeast = records::LeastOfCodec<SelectionCodec>();
};

// The order here and in the three tables is the file's layout, so moving an entry changes how
// existing files are read. All six overrides are stored, the facial hair's included.
BINARY_RECORD_FIELDS(AvatarFeatureSet, records::With<CharacterIdCodec>(&_::CharacterID),
                     std::apply([](auto... made) { return std::tuple{records::With<InstantiatedIdCodec>(made)...}; },
                                kInstantiatedIDs),
                     records::BasePart<CharacterFeatureSet>(), kColorChoices,
                     std::apply([](auto... override) { return std::tuple{override.current...}; }, kOverrides));

}  // namespace kivo
