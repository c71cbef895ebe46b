/*
 * Builds analytics events for a creator tool and sends them through the KivoGrowTool facade. Start
 * and OnDestroy frame a visit with an entry and an exit event, while the save and delete methods
 * take a character's features or id. Each of these fills an ordered property list, so the order of
 * the Add calls is the order reported, and hands it to TrackEvent, which can also log it. The save
 * event is driven by two constant tables that pair a character's fields with property keys.
 */
#include "analytics/creator/creator_tools_event_tracker.h"

#include "analytics/growtool/facade.h"
#include "core/assets/character_feature_hub.h"
#include "creator/avatars/avatar_feature_set.h"
#include "creator/avatars/user_created_character_references.h"
#include "creator/features/character_feature_asset.h"
#include "creator/screens/avatar_interface_manager.h"
#include "engine/base/enum_name.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "navigation/map/globe_map_onboarding_controller.h"
#include "scenes/loading/loading_manager.h"

namespace kivo {

REGISTER_COMPONENT(CreatorToolsEventTracker, Behaviour, tool, printEvents);

namespace {

using KivoGrowTool::AnalyticsValue;

// The branch is chosen at compile time for the alternative the variant holds. The bool test must
// come before the fallback, since fmt would print true and false in lower case; int64_t and double
// end in the fallback.
std::string Printed(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, List<std::string>>) {
          std::string joined;
          // The comma depends on the text joined so far: "Cat" and "Dog" give "Cat, Dog", and a
          // single item gets none.
          for (const std::string& item : v) joined += (joined.empty() ? "" : ", ") + item;
          return joined;
        } else {
          return fmt::format("{}", v);
        }
      },
      value);
}

/// A limb of a saved character, under the event's key: reported where it is not the default arm or leg of its age.
struct ReportedLimb {
  int CharacterFeatureSet::* id;
  const char* key;
  bool leg;
};
// One loop reads all the rows through their member pointers; leg picks which of the two defaults
// the limb is compared with.
constexpr ReportedLimb kReportedLimbs[] = {{&CharacterFeatureSet::ArmLeftID, "Arm Left", false},
                                           {&CharacterFeatureSet::ArmRightID, "Arm Right", false},
                                           {&CharacterFeatureSet::LegLeftID, "Leg Left", true},
                                           {&CharacterFeatureSet::LegRightID, "Leg Right", true}};

/// The other features of a saved character, in the event's order after the limbs, under its keys: each reported
/// where it is one of the hub's, and then its colour, where it takes one and one was chosen.
struct ReportedFeature {
  int CharacterFeatureSet::* id;
  const char* key;
  // Null for features without a colour, which the save loop tests before it reads through the
  // member pointer.
  AvatarFeatureSet::Selection AvatarFeatureSet::* color = nullptr;
  const char* colorKey = nullptr;
};
constexpr ReportedFeature kReportedFeatures[] = {
    {&CharacterFeatureSet::HairID, "Hair", &AvatarFeatureSet::HairColorSelection, "Hair Color"},
    {&CharacterFeatureSet::FacialHairID, "Facial Hair", &AvatarFeatureSet::FacialHairColorSelection,
     "Facial Hair Color"},
    {&CharacterFeatureSet::NoseID, "Nose", &AvatarFeatureSet::NoseColorSelection, "Nose Color"},
    {&CharacterFeatureSet::EyebrowsID, "Eyebrows", &AvatarFeatureSet::EyebrowsColorSelection, "Eyebrows Color"},
    {&CharacterFeatureSet::FrecklesID, "Freckles", &AvatarFeatureSet::FrecklesColorSelection, "Freckles Color"},
    {&CharacterFeatureSet::BlushID, "Blush", &AvatarFeatureSet::BlushColorSelection, "Blush Color"},
    {&CharacterFeatureSet::WrinklesID, "Wrinkles", &AvatarFeatureSet::WrinklesColorSelection, "Wrinkles Color"},
    {&CharacterFeatureSet::EyesID, "Eyes"},
    {&CharacterFeatureSet::MouthID, "Mouth"},
    {&CharacterFeatureSet::ClothingID, "Clothing"},
    {&CharacterFeatureSet::HatID, "Hat"},
    {&CharacterFeatureSet::MaskID, "Mask"}};

}  // namespace

void CreatorToolsEventTracker::Awake() {
  if (tool == Tool::CharacterCreator) toolName = "Character Creator Tool";
  // The newest tracker takes over the shared instance; toolName is ready before Start puts it into
  // the entry event.
  instance = this;
}

void CreatorToolsEventTracker::Start() {
  // The clock is read before the entry event goes out, so the exit event's duration also covers
  // sending it.
  startTime = Time::PreciseNow();
  TrackToolEntry();
}

void CreatorToolsEventTracker::OnDestroy() {
  TrackToolExit();
  // A tracker that woke later may already have replaced this one, and its registration must
  // survive this destruction.
  if (instance == this) instance = nullptr;
}

void CreatorToolsEventTracker::TrackToolEntry() {
  KivoGrowTool::EventProperties properties;
  properties.Add("Tool Name", toolName);
  properties.Add("Entry Point",
                 fmt::format("{} ({})", LoadingManager::PreviousSceneName,
                             KeepBannerInfoAcrossScenesSorryForThis::GetCCBannerLastSavedProgressAsString()));
  TrackEvent("Tool Entry", properties);
}

void CreatorToolsEventTracker::TrackToolExit() {
  KivoGrowTool::EventProperties properties;
  properties.Add("Tool Name", toolName);
  // The cast drops the fraction, and the result is sent as text: a difference of 75.9 is reported
  // as "75".
  properties.Add("Duration", fmt::format("{}", static_cast<int64_t>(Time::PreciseNow() - startTime)));
  TrackEvent("Tool Exit", properties);
}

void CreatorToolsEventTracker::TrackSaveCharacterEvent(const AvatarFeatureSet& featureSet) {
  KivoGrowTool::EventProperties properties;
  properties.Add("Action", std::string("Save"));
  properties.Add("Character Slot", fmt::format("Slot {}", GetCharacterSlotNumber(featureSet.CharacterID)));
  properties.Add("Body Type", EnumName(featureSet.Age));
  TryAddColorSelection(featureSet.SkinColorSelection, "Skin Color", properties);

  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  const bool baby = featureSet.Age == AgeSetting::Baby;
  // Without a manager both defaults fall to 0, so a limb is then left out just for id 0 or when
  // the hub cannot resolve it.
  const int defaultArm = manager ? (baby ? manager->DefaultBabyArmID : manager->DefaultArmID) : 0;
  const int defaultLeg = manager ? (baby ? manager->DefaultBabyLegID : manager->DefaultLegID) : 0;
  for (const ReportedLimb& limb : kReportedLimbs) {
    TryAddFeature(featureSet.*limb.id, limb.key, properties, limb.leg ? defaultLeg : defaultArm);
  }
  for (const ReportedFeature& feature : kReportedFeatures) {
    // A colour goes in just after its own feature was accepted: with HairID 0, neither "Hair" nor
    // "Hair Color" appears, even if a hair colour is selected.
    if (TryAddFeature(featureSet.*feature.id, feature.key, properties) && feature.color) {
      TryAddColorSelection(featureSet.*feature.color, feature.colorKey, properties);
    }
  }
  TrackEvent("Character Customization", properties);
}

// Shares its event name with saving and differs by "Action". The slot is looked up in the saved
// references, so call this while the character is still listed there, or it is reported as "Slot
// -1".
void CreatorToolsEventTracker::TrackDeleteCharacterEvent(const IDcomponent& characterID) {
  KivoGrowTool::EventProperties properties;
  properties.Add("Action", std::string("Delete"));
  properties.Add("Character Slot", fmt::format("Slot {}", GetCharacterSlotNumber(characterID)));
  TrackEvent("Character Customization", properties);
}

void CreatorToolsEventTracker::TrackEvent(const std::string& name, const KivoGrowTool::EventProperties& properties) {
  KivoGrowTool::Facade::TrackEvent(name, properties, true);
  // Printing is a side output: the event has already been handed to the facade, whatever
  // printEvents says.
  if (!printEvents) return;
  std::string text = "Tracked event: " + name;
  for (const auto& [key, value] : properties) text += "\n" + key + ": " + Printed(value);
  Log::Info("{}", text);
}

// Searches the shared references in order, so the third entry gives 3. A missing references object
// gives the same -1 as an unlisted id.
int CreatorToolsEventTracker::GetCharacterSlotNumber(const IDcomponent& characterID) {
  const Ref<UserCreatedCharacterReferences> references = UserCreatedCharacterReferences::GetSharedInstance();
  if (!references) return -1;
  const List<IDcomponent>& ids = references->References;
  for (int i = 0; i < ids.Count(); ++i) {
    if (ids[i] == characterID) return i + 1;
  }
  return -1;
}

bool CreatorToolsEventTracker::TryAddColorSelection(const std::optional<AvatarColorSelection>& selection,
                                                    const std::string& key, KivoGrowTool::EventProperties& properties) {
  if (!selection) return false;
  // A selection without a swatch is still reported, as 0, which keeps it apart from no selection,
  // where the key is absent.
  properties.Add(key, static_cast<int64_t>(selection->ColorSwatch ? selection->ColorSwatch->ID : 0));
  return true;
}

// Returns true when the property was added, which the save loop uses to decide on the colour. An
// id equal to defaultID, a missing hub and an id the hub cannot resolve all add nothing; for
// example, a baby's left arm equal to DefaultBabyArmID leaves no "Arm Left".
bool CreatorToolsEventTracker::TryAddFeature(int featureID, const std::string& key,
                                             KivoGrowTool::EventProperties& properties, int defaultID) {
  if (featureID == defaultID) return false;
  const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
  const Ref<CharacterFeatureAsset> feature = hub ? hub->GetCharacterFeature(featureID) : nullptr;
  if (!feature) return false;
  properties.Add(key, feature->Name());
  return true;
}

}  // namespace kivo
