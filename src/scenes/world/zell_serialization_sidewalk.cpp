#include "characters/character/serializable_character.h"
#include "characters/pools/character_pool.h"
#include "engine/input/screen.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

constexpr float kWideScreen = 1.55f;
constexpr float kMediumScreen = 1.49f;

}  // namespace

int ZellSerialization::GetChunkSize() {
  const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
  return chunkSize = aspect > kWideScreen ? 7 : aspect > kMediumScreen ? 6 : 5;
}

int ZellSerialization::LoadSideWalkCharacters(bool switchingCategory) {
  CurrentWorkingCCDict = WorkingWithDict::Sidewalk;
  ShouldFillComponentContainersInPlay = true;
  ComponentContainersInPlayInSidewalk.clear();
  StateDict& sidewalk = PlaysetScene::SidewalkScene()->GetOrPopulateActiveStateDict();
  for (const auto& [id, record] : sidewalk) record->SidewalkIndex = -1;

  // TODO(SideWalkCharacterFloor): build the roster, spawn its middle chunk onto the floor, and return its length.
  if (!switchingCategory) {
    TrySpawnCharacters(sidewalk, false);
    TrySpawnCharacters(sidewalk, true);
  }
  for (const RecordPtr& record : sidewalk.Values()) {
    if (!record->As<Character::SerializableCharacter>()) record->TrySpawn();
  }
  LoadedSidewalkCharacters.clear();
  LoadedCharacters.clear();
  LoadAll(ComponentContainersInPlayInSidewalk);
  StartRoutine(LoadedAll());
  return 0;
}

void ZellSerialization::TrySpawnCharacters(StateDict& sidewalk, bool spawnHeldCharacters) {
  for (const RecordPtr& record : sidewalk.Values()) {
    const auto character = record->As<Character::SerializableCharacter>();
    if (!character || character->HoldingCharacter.has_value() != spawnHeldCharacters) continue;
    if (!SerializableBaseCC::SICCIsInOpenScene(*character)) continue;

    const std::optional<IDcomponent>& seat = character->parentID;
    const bool seat_has_gone = seat && !ComponentContainersInPlay.Contains(*seat) && !sidewalk.Contains(*seat);
    if (seat_has_gone) character->ReportMissingParent(character->ID().ToString());
    if (CharacterPool::SpaceForMoreCharacters() && !seat_has_gone) {
      character->TrySpawn();
    } else {
      // TODO(SideWalkCharacterFloor): append the character to the roster when it is of the category shown.
      MoveBaseSICCToSidewalk(sidewalk, *character, true);
    }
  }
}

}  // namespace kivo
