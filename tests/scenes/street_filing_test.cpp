// A record sent to the street view takes its parts along, and lets go of what it rests on only when asked to.

#include <gtest/gtest.h>

#include "characters/character/serializable_character.h"
#include "core/objects/save_state.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

// The three ids used by both tests' records: the seat is what things rest on, the mum is the
// record that is sent, and the hat is one of her parts.
const IDcomponent kSeat("Place", 1);
const IDcomponent kMum("Place", 2);
const IDcomponent kHat("Place", 3);

// The record type is a parameter because the move treats a character differently from a plain
// object. Both parent fields are filled with the seat, so that a cleared field can be told from
// one that was never set.
template <class Record>
std::shared_ptr<Record> Resting(const IDcomponent& id) {
  auto record = std::make_shared<Record>();
  record->serializableSaveState.IDComponent = id;
  record->serializableSaveState.CurrentScene = "Place";
  record->parentID = record->parentBaseID = kSeat;
  return record;
}

TEST(StreetFiling, ARecordGoesToTheStreetWithItsPartsAndLetsGoOnlyWhenAsked) {
  struct Case {
    bool character;
    bool letGo;
    bool live;
  };
  // Each kind is tried with and without letting go, and both kinds run once with a live state and
  // once with null, so the move has to cope with a missing live object.
  for (const Case c :
       {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(testing::Message() << "character " << c.character << " let go " << c.letGo << " live " << c.live);
    std::shared_ptr<SerializablePlaysetObject> record;
    if (c.character) {
      record = Resting<Character::SerializableCharacter>(kMum);
    } else {
      record = Resting<SerializablePlaysetObject>(kMum);
    }
    // Set for the plain object too, since the last check on this field wants it kept there even
    // when letting go.
    record->HoldingCharacter = kSeat;
    // The second id gets no entry in the street's records, so the walk over the parts meets one
    // that it cannot find.
    record->Hierarchy = {kHat, IDcomponent("Place", 9)};
    const auto hat = Resting<SerializableBaseCC>(kHat);
    StateDict sidewalk;
    sidewalk[kHat] = hat;
    SaveState state;
    state.CurrentScene = "Place";

    ZellSerialization::MoveBaseSICCToSidewalk(sidewalk, *record, c.letGo, c.live ? &state : nullptr);

    EXPECT_EQ(record->serializableSaveState.CurrentScene, PlaysetPlugin::SIDE_WALK);
    EXPECT_EQ(hat->serializableSaveState.CurrentScene, PlaysetPlugin::SIDE_WALK);
    EXPECT_EQ(hat->parentID, kSeat) << "a part keeps what it is fixed to";
    EXPECT_EQ(state.CurrentScene, c.live ? PlaysetPlugin::SIDE_WALK : "Place");
    EXPECT_EQ(record->parentID.has_value(), !c.letGo);
    EXPECT_EQ(record->parentBaseID.has_value(), !c.letGo);
    // Only a character stops being carried.
    EXPECT_EQ(record->HoldingCharacter.has_value(), !(c.letGo && c.character));
    EXPECT_FALSE(sidewalk.Contains(IDcomponent("Place", 9))) << "a part without a record is left to the repair";
  }
}

TEST(StreetFiling, ARecordAndTheLiveObjectShareWhoItIsAndWhereItLives) {
  SaveState state;
  state.MyID = IDcomponent("Instantiated", 7);
  state.Instantiated = true;
  state.PrefabGUID = "lampguid";
  state.CurrentScene = "Place";
  SerializableSaveState record;
  record.TakeIdentity(state);
  EXPECT_EQ(record.IDComponent, state.MyID);
  EXPECT_TRUE(record.Instantiated);
  EXPECT_EQ(record.PrefabGUID, "lampguid");
  EXPECT_EQ(record.CurrentScene, "") << "where it lives is not who it is";

  // Only the scene and the street category are set here. The fresh part below then takes both from
  // this record, while its id stays the default one.
  record.FileIn(PlaysetPlugin::CACHE_SCENE, CategoryID::Kids);
  SerializableSaveState part;
  part.FileLike(record);
  EXPECT_EQ(part.CurrentScene, PlaysetPlugin::CACHE_SCENE);
  EXPECT_EQ(part.SideWalkCategory, CategoryID::Kids);
  EXPECT_EQ(part.IDComponent, IDcomponent()) << "a part keeps its own id";
  part.FileLive(state);
  EXPECT_EQ(state.CurrentScene, PlaysetPlugin::CACHE_SCENE);
  EXPECT_EQ(state.SideWalkCategory, CategoryID::Kids);
  EXPECT_EQ(state.MyID, IDcomponent("Instantiated", 7));

  // A part follows its thing whole; what a character wears takes her scene and keeps its own street category.
  SaveState other;
  other.MyID = IDcomponent("Place", 8);
  other.CurrentScene = PlaysetPlugin::SIDE_WALK;
  other.SideWalkCategory = CategoryID::Adults;
  // The copy is taken while the state still says cache scene and Kids. That makes the two calls
  // below comparable: the worn thing ends in the street as Kids, the state itself ends there as
  // Adults.
  SaveState worn = state;
  SerializableSaveState::FileLiveInSceneOf(worn, other);
  EXPECT_EQ(worn.CurrentScene, PlaysetPlugin::SIDE_WALK);
  EXPECT_EQ(worn.SideWalkCategory, CategoryID::Kids);
  EXPECT_EQ(worn.MyID, IDcomponent("Instantiated", 7));
  SerializableSaveState::FileLiveLike(state, other);
  EXPECT_EQ(state.CurrentScene, PlaysetPlugin::SIDE_WALK);
  EXPECT_EQ(state.SideWalkCategory, CategoryID::Adults);
  EXPECT_EQ(state.MyID, IDcomponent("Instantiated", 7));
}

}  // namespace
}  // namespace kivo
