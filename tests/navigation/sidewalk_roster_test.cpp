/*
 * Checks how waiting records become a numbered roster and which chunk of it gets bodies. Records
 * are put into the street-view state, LoadSideWalkCharacters filters and orders them, and the
 * floor spawns the chunk that starts at ChunkIndex. Roster reads the order from the records and
 * FloorIndices reads it from the spawned bodies, so the two views can be compared. Records must be
 * complete before the load, since that is when they are sorted into the list. Dropping, lifting
 * and switching chunks then have to keep the index in a record equal to its position.
 */
#include "engine/scene/scenes.h"
#include "navigation/sidewalk_test.h"
#include "support/expected_log.h"

namespace kivo {
namespace {

using test::Step;

TEST(SidewalkChunks, TheScreenShapeGivesTheChunkSize) {
  // The proportion counts, not the size in pixels. 1600 by 1000 is 1.6 and gives 7, while 1.55
  // gives 6, so the step lies between them; the step from 5 to 6 lies between 1.33 and 1.5.
  const std::pair<Vector2, int> shapes[] = {
      {{1920, 1080}, 7}, {{1600, 1000}, 7}, {{1550, 1000}, 6}, {{1500, 1000}, 6}, {{1024, 768}, 5}};
  for (const auto& [size, chunk] : shapes) {
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    EXPECT_EQ(ZellSerialization::GetChunkSize(), chunk) << size.x << "x" << size.y;
    // Read after GetChunkSize, which leaves its result in this field.
    EXPECT_EQ(ZellSerialization::chunkSize, chunk);
  }
}

class SidewalkRoster : public test::StreetView {};

TEST_F(SidewalkRoster, TheNewestStandsInTheMiddleAndTheMiddleChunkComesFirst) {
  Screen::SetSize(1024, 768);
  for (int stamp = 1; stamp <= 7; ++stamp) Wait("adult", stamp);
  EXPECT_EQ(world->LoadSideWalkCharacters(false), 7);
  // Stamp 7 takes the middle, and the older ones go alternately to its right and left: 6 right, 5
  // left, 4 right, and so on outwards.
  EXPECT_EQ(Roster(), (List<double>{1, 3, 5, 7, 6, 4, 2}));
  // 7 / 2 - 5 / 2 = 1 with whole-number division, so one character is left over at either end.
  EXPECT_EQ(world->ChunkIndex, 1);
  EXPECT_EQ(FloorIndices(), (List<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(world->GetCurrentlowestLoadedSidewalkIndex(), 1);
  EXPECT_EQ(world->GetcurrentHighestLoadedSidewalkIndex(), 5);
  Step(3);
  // One silhouette on each side stands for the characters beyond the chunk.
  EXPECT_EQ(floor->leftSilhouettes.Count(), 1);
  EXPECT_EQ(floor->rightSilhouettes.Count(), 1);
}

TEST_F(SidewalkRoster, ASmallRosterShowsEveryoneAndTheCategoryFilters) {
  Wait("adult", 3);
  Wait("kid", 2, CategoryID::Kids);
  Wait("old", 1, CategoryID::OldPeople);
  EXPECT_EQ(world->LoadSideWalkCharacters(false), 3);
  EXPECT_EQ(world->ChunkIndex, 0);
  EXPECT_EQ(floor->CharactersOnSidewalk.Count(), 3);

  SideWalkCategorySign::SetCurrentCategory(CategoryID::Kids);
  // The bodies of the old group go back to the pool before the records are loaded for the new one.
  CharacterPool::Instance()->ReturnAllCharacters(true);
  EXPECT_EQ(world->LoadSideWalkCharacters(true), 1);
  EXPECT_EQ(Roster(), (List<double>{2}));
}

TEST_F(SidewalkRoster, AHeldBabyTravelsWithItsHolderInEveryGroup) {
  const auto holder = Wait("adult", 3);
  const auto held = Wait("baby", 2, CategoryID::Babies);
  held->Age = AgeSetting::Baby;
  // The link is by ID and has to be in the record before loading, which then gives the held baby
  // no place of its own. The other baby is held by nobody and counts.
  held->HoldingCharacter = holder->ID();
  Wait("baby", 1, CategoryID::Babies)->Age = AgeSetting::Baby;
  EXPECT_EQ(world->LoadSideWalkCharacters(false), 2);
  EXPECT_EQ(Roster(), (List<double>{3, 1}));
  // The babies' group does not show the holder, so the held baby cannot stand there and takes no place in the roster.
  SideWalkCategorySign::SetCurrentCategory(CategoryID::Babies);
  CharacterPool::Instance()->ReturnAllCharacters(true);
  EXPECT_EQ(world->LoadSideWalkCharacters(true), 1);
  EXPECT_EQ(Roster(), (List<double>{1}));
}

TEST_F(SidewalkRoster, DroppingAndLiftingRenumberEveryRecordBeyond) {
  Screen::SetSize(1024, 768);
  List<std::shared_ptr<Character::SerializableCharacter>> waiting;
  for (int stamp = 1; stamp <= 11; ++stamp) waiting.Add(Wait("adult", stamp));
  world->LoadSideWalkCharacters(false);
  // 11 / 2 - 5 / 2 = 3: indices 3 to 7 are shown.
  ASSERT_EQ(FloorIndices(), (List<int>{3, 4, 5, 6, 7}));
  // Keeps the record itself, because its position in the list changes with the drop.
  const auto last = world->AllCharSICCsSortedInCategory[10];

  // Dropped between the second and third character of the chunk.
  const Ref<Character> newcomer = CharacterPool::Instance()->GetCharacter("characters/kid")->GetComponent<Character>();
  newcomer->GetObject()->SetParent(floor->GetObject());
  // The second and third on the floor have indices 4 and 5, so a newcomer halfway between them
  // takes 5 and pushes the old 5 and those after it up by one.
  const float between =
      (floor->CharactersOnSidewalk[1]->Position().x + floor->CharactersOnSidewalk[2]->Position().x) / 2;
  newcomer->SetPosition(newcomer->Position().WithX(between));
  floor->AddCharacterFillPosition(newcomer, true);
  EXPECT_EQ(newcomer->MySICC->SidewalkIndex, 5);
  EXPECT_EQ(world->AllCharSICCsSortedInCategory[5], newcomer->MySICC);
  EXPECT_EQ(last->SidewalkIndex, 11) << "also a record that is not spawned moves up";
  EXPECT_EQ(FloorIndices(), (List<int>{3, 4, 5, 6, 7, 8}));

  // Lifting reverses the drop: the newcomer's index becomes -1 and those beyond it move down
  // again.
  world->RemoveCharacterFromChunk(newcomer);
  floor->RemoveCharacter(newcomer);
  EXPECT_EQ(newcomer->MySICC->SidewalkIndex, -1);
  EXPECT_EQ(last->SidewalkIndex, 10);
  EXPECT_EQ(world->CharacterSICCsInSidewalkCount(), 11);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(world->AllCharSICCsSortedInCategory[i]->SidewalkIndex, i);
}

TEST_F(SidewalkRoster, TheNextChunkToTheLeftStartsAtZeroWhenShorter) {
  Screen::SetSize(1024, 768);
  for (int stamp = 1; stamp <= 9; ++stamp) Wait("adult", stamp);
  world->LoadSideWalkCharacters(false);
  ASSERT_EQ(FloorIndices(), (List<int>{2, 3, 4, 5, 6}));
  // The right chunk is the one that comes in when the strip moves right, so it holds the lower
  // indices. It starts at 2 - 5 = -3, and of -3 to 1 only 0 and 1 exist.
  world->GetRightChunk();
  EXPECT_EQ(world->ChunkIndex, -3);
  EXPECT_EQ(FloorIndices(), (List<int>{0, 1}));
  // ChunkIndex keeps its negative value, so -3 + 5 = 2 leads back to the same chunk. Held at 0, it
  // would lead to 5.
  world->GetLeftChunk();
  EXPECT_EQ(FloorIndices(), (List<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(Character::AllInScene.Count(), 5) << "the old chunk went back to the pool";
}

TEST_F(SidewalkRoster, ADamagedAgeTakesTheAdultSilhouette) {
  test::ExpectLog("Character has unknown age 0");
  Screen::SetSize(1024, 768);
  for (int stamp = 1; stamp <= 6; ++stamp) Wait("adult", stamp);
  // Stamp 0 makes this the oldest of seven, which puts it at index 0. The chunk covers 1 to 5, so
  // it is the one silhouette on the left.
  Wait("broken", 0);
  world->LoadSideWalkCharacters(false);
  Step(3);
  ASSERT_EQ(floor->leftSilhouettes.Count(), 1);
  EXPECT_TRUE(SideWalkCharacterFloor::adultSilhouettesPool.Contains(floor->leftSilhouettes[0]));
}

TEST_F(SidewalkRoster, AWiderScreenLaterStillFindsSilhouettes) {
  // The pools were made when the first chunk was 7 wide; a chunk of 7 on each side needs 14.
  Screen::SetSize(1920, 1080);
  // 21 / 2 - 7 / 2 = 7, so 7 to 13 are shown and seven characters remain on either side.
  for (int stamp = 1; stamp <= 21; ++stamp) Wait("adult", stamp);
  world->LoadSideWalkCharacters(false);
  Step(3);
  EXPECT_EQ(floor->leftSilhouettes.Count(), 7);
  EXPECT_EQ(floor->rightSilhouettes.Count(), 7);
  for (const auto* side : {&floor->leftSilhouettes, &floor->rightSilhouettes}) {
    for (const Ref<GameObject>& silhouette : *side) EXPECT_TRUE(silhouette->ActiveSelf());
  }
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

class SidewalkRosterEdges : public test::StreetView {};

TEST_F(SidewalkRosterEdges, TheFirstDropOnAnEmptyStreetViewStartsTheRosterAndAStrangerLeavesItAlone) {
  world->LoadSideWalkCharacters(false);
  ASSERT_EQ(world->CharacterSICCsInSidewalkCount(), 0);
  const Ref<Character> body = CharacterPool::Instance()->GetCharacter("characters/kid")->GetComponent<Character>();
  body->GetObject()->SetParent(floor->GetObject());
  floor->AddCharacterFillPosition(body, true);
  EXPECT_EQ(world->CharacterSICCsInSidewalkCount(), 1);
  EXPECT_EQ(body->MySICC->SidewalkIndex, 0);
  // With one entry, the lowest and the highest loaded index are the same.
  EXPECT_EQ(world->GetCurrentlowestLoadedSidewalkIndex(), 0);
  EXPECT_EQ(world->GetcurrentHighestLoadedSidewalkIndex(), 0);

  const Ref<Character> stranger = CharacterPool::Instance()->GetCharacter("characters/old")->GetComponent<Character>();
  // The stranger was never dropped on the floor, so there is no place to free and no index to
  // move.
  world->RemoveCharacterFromChunk(stranger);
  EXPECT_EQ(world->CharacterSICCsInSidewalkCount(), 1) << "a character without a place changes nothing";
  EXPECT_EQ(body->MySICC->SidewalkIndex, 0);
}

TEST_F(SidewalkRosterEdges, UnspawnedCountsOnlyThoseWithoutABodyElsewhere) {
  Screen::SetSize(1024, 768);
  for (int stamp = 1; stamp <= 7; ++stamp) Wait("adult", stamp);
  // The newest record, but it stands in the current place, so it is not among those waiting for a
  // body.
  Wait("kid", 8)->serializableSaveState.CurrentScene = PlaysetPlugin::CurrentSceneName();
  world->LoadSideWalkCharacters(false);
  // Five of the seven are on the floor; the one in this place is not on the street view.
  EXPECT_EQ(world->NumberOfUnspawnedCharacters(), 2);
}

TEST_F(SidewalkRosterEdges, WhoStandsOnASheetOrInATestRoomStaysThereAndWhoStandsInAPlaceIsListed) {
  // The records name a scene without its folder, so the paths must be known before loading to tell
  // a location from a sheet or a test room.
  test::AddTestProduct("Start, Locations/Other, Sheets/Sheet, Test/Locations/Room");
  for (const char* path : {"Boot", "Start", "Locations/Other", "Sheets/Sheet", "Test/Locations/Room"})
    Scenes::AddToBuildList(path, [] {});
  Wait("adult", 1);
  Wait("kid", 2)->serializableSaveState.CurrentScene = "Other";
  Wait("old", 3)->serializableSaveState.CurrentScene = "Sheet";
  Wait("adult", 4)->serializableSaveState.CurrentScene = "Room";
  EXPECT_EQ(world->LoadSideWalkCharacters(false), 2);
  // The record in the other location keeps its place in the order by stamp. Of two, the newer
  // stands on the left.
  EXPECT_EQ(Roster(), (List<double>{2, 1}));
  EXPECT_EQ(world->NumberOfUnspawnedCharacters(), 0)
      << "both listed ones are on the floor, and the sheet's and the test room's are nobody's";
}

}  // namespace
}  // namespace kivo
