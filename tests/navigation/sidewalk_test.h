/*
 * Builds a street view with its character pool for the sidewalk tests and gives them ways to add
 * waiting characters and read the result. Wait files a record in the street-view state, but
 * nothing appears until a test calls LoadSideWalkCharacters on world. After that, Roster shows the
 * order of all listed records and FloorIndices the places of those with a body. The constructor's
 * order matters: the pool needs its blueprint and templates, and the floor, strip and toggle can
 * be fetched only once the street view exists.
 */
#pragma once

#include "characters/character/serializable_character.h"
#include "characters/pools/character_pool.h"
#include "characters/test_wearer.h"
#include "core/assets/prefab_path_lookup.h"
#include "navigation/sidewalk/sidewalk_category_sign.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "navigation/sidewalk/sidewalk_dragging_controller.h"
#include "navigation/sidewalk/sidewalk_toggle_controller.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"
#include "support/fingers.h"

#include <gtest/gtest.h>

namespace kivo::test {

/// A place with the shipped street view, a pool of bodies of every age, and an empty street-view state to fill.
class StreetView : public testing::Test {
 protected:
  StreetView() {
    AddCamera();
    AddCharacterSurroundings();
    AddResource("Data/PrefabPathLookups/_guid", "GUIDPrefabPathLookup: {}");
    AddResource("Data/PrefabPathLookup", "PrefabPathLookup: {guidLookup: Data/PrefabPathLookups/_guid}");
    // Without saved parts of its own, so that a record needs no list of them.
    AddResource(
        "characters/blank",
        "{name: Blank, CollisionArea: {BoxTestRect: [0, 0, 1.5, 3.8]}, TouchInputParser: {}, CharacterPartHelper: {}, "
        "children: [{name: "
        "Scale}, {name: Head, children: [{name: Face, FaceAnimator: {MySaveState: {ignoreSerialize: true}}}]}], "
        "Character: {Drag: {Enabled: true}, CharacterPartHelper: ., FaceAnimator: ./Head/Face, DepthSorting: "
        "{SortingType: Base, SortArea: "
        ".}, "
        "WorldCollisionDetector: "
        "{GroundCollisionBox: .}, ScaleComponent: {ScaleTransform: ./Scale}, SitDetectionArea: ., Attachable: "
        "{AttachDetectionArea: .}, MySaveState: {}}}");
    std::string pooled;
    // Doubled braces come out as single ones, so kid gives {PrefabPath: characters/kid, Name: kid,
    // FeatureSet: {Age: Kid}}. The same path goes into the guid lookup, because Wait refers to a
    // template by its guid.
    for (const auto& [name, age] : kTemplates) {
      pooled += fmt::format("{{PrefabPath: characters/{0}, Name: {0}, FeatureSet: {{Age: {1}}}}}, ", name, age);
      PrefabPathLookup::GetSharedInstance()->guidLookup->AddTemplate("characters/" + std::string(name));
    }
    AddObjects(
        fmt::format("{{name: Pool, CharacterPool: {{CharacterBlueprint: characters/blank, CharacterPoolCache: "
                    "{{CharacterPoolCache: "
                    "{{PooledCharacters: [{}]}}}}}}}}",
                    pooled));
    CharacterPool::LoadPoolCharacters(false);
    street = AddObjects("{name: StreetView, from: locations/base/street_view}");
    // The floor, the strip and the world are shared instances, while the toggle and the sign are
    // found by their path in the street view.
    floor = SideWalkCharacterFloor::Instance();
    strip = SideWalkDraggingController::Instance;
    toggle = street->Find("Button")->GetComponent<SideWalkToggleController>();
    sign = street->Find("SignHolder/Sign")->GetComponent<SideWalkCategorySign>();
    world = ZellSerialization::Instance();
    // The street-view state and the current category are shared, not members of this fixture. They
    // are reset here so that nothing from an earlier test counts.
    PlaysetScene::SidewalkScene()->StartEmpty();
    SideWalkCategorySign::SetCurrentCategory(CategoryID::Favourite);
    Step(2);
  }

  /// A character waiting on the street view, touched at `stamp`.
  std::shared_ptr<Character::SerializableCharacter> Wait(const char* name, double stamp,
                                                         CategoryID category = CategoryID::Adults) {
    auto record = std::make_shared<Character::SerializableCharacter>();
    SerializableSaveState& state = record->serializableSaveState;
    // The counter is raised before use, so the first record gets 101. The records are stored by
    // ID, and a repeated one would replace the record before it.
    state.IDComponent = IDcomponent(ZellSerialization::INSTANTIATED, ++ids);
    state.Instantiated = true;
    state.PrefabGUID = PrefabPathLookup::GuidOfPath(std::string("characters/") + name);
    // This scene name puts the record on the street view. Tests overwrite it to place a character
    // elsewhere.
    state.CurrentScene = PlaysetPlugin::SIDE_WALK;
    state.SideWalkCategory = category;
    record->InteractedWithTimeStamp = stamp;
    record->IsActive = true;
    // The state and the caller hold the same record, so a test can still change its age, holder or
    // scene until it loads.
    PlaysetScene::SidewalkScene()->GetOrPopulateActiveStateDict()[record->ID()] = record;
    return record;
  }

  /// The stamps of the roster, left to right.
  List<double> Roster() const {
    List<double> stamps;
    // Covers characters without a body too. Each entry must be a character record, since the cast
    // result is used unchecked.
    for (const RecordPtr& record : world->AllCharSICCsSortedInCategory) {
      stamps.Add(record->As<Character::SerializableCharacter>()->InteractedWithTimeStamp);
    }
    return stamps;
  }

  // Follows the order of the bodies on the floor, so a wrong order shows as well as a wrong index.
  List<int> FloorIndices() const {
    List<int> indices;
    for (const Ref<Character>& character : floor->CharactersOnSidewalk) indices.Add(character->MySICC->SidewalkIndex);
    return indices;
  }

  // Pairs a template name, as passed to Wait, with the age its body gets. The broken one has no
  // valid age on purpose.
  static constexpr std::pair<const char*, const char*> kTemplates[] = {
      {"adult", "Adult"}, {"old", "Old"}, {"kid", "Kid"}, {"baby", "Baby"}, {"broken", "None"}};

  Ref<GameObject> street;
  Ref<SideWalkCharacterFloor> floor;
  Ref<SideWalkDraggingController> strip;
  Ref<SideWalkToggleController> toggle;
  Ref<SideWalkCategorySign> sign;
  Ref<ZellSerialization> world;
  uint32_t ids = 100;
};

}  // namespace kivo::test
