/*
 * Fills both ends of the street view's floor with silhouettes standing for the characters just
 * outside the loaded range. CreateSilhouettePools clones the templates into one pool per group and
 * has to run before the first layout, which otherwise finds nothing to take. A layout returns the
 * silhouettes in use, reads the loaded range and takes up to one chunk of copies for each side. A
 * copy's own active flag marks it as taken, so taking and returning must keep that flag right.
 */
#include "characters/rig/age_setting.h"
#include "engine/base/log.h"
#include "engine/math/random.h"
#include "navigation/sidewalk/category_id.h"
#include "navigation/sidewalk/character_silhouette.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "navigation/sidewalk/sidewalk_toggle_controller.h"
#include "scenes/world/zell_serialization.h"
#include "uikit/widgets/interface_widgets.h"

namespace kivo {
namespace {

// Null both for an empty reference and for an object without the component, so callers need a
// single test.
Ref<CharacterSilhouette> SilhouetteOf(const Ref<GameObject>& object) {
  return object ? object->GetComponent<CharacterSilhouette>() : nullptr;
}

}  // namespace

void SideWalkCharacterFloor::CreateSilhouettePools() {
  poolHolder = GameObject::Create(SILHOUETTE_POOL_NAME);
  poolHolder->KeepAcrossScenes();
  poolHolder->SetActive(false);
  const std::pair<List<Ref<GameObject>>*, List<Ref<GameObject>>*> groups[] = {
      {&AdultSilhouettes, &adultSilhouettesPool},     {&OldPeopleSilhouettes, &oldPeopleSilhouettesPool},
      {&KidSilhouettes, &kidSilhouettesPool},         {&BabySilhouettes, &babySilhouettesPool},
      {&FantasySilhouettes, &fantasySilhouettesPool},
  };
  for (const auto& [templates, pool] : groups) {
    pool->clear();
    // The template index below runs over the adult count, so a shorter group repeats itself. With
    // 5 adults and 3 kids, the kid copies use templates 0, 1, 2, 0, 1 and then start again at 0.
    if (templates->size() < AdultSilhouettes.size()) {
      Log::Error("{} has fewer silhouettes in a group than adult ones", Name());
    }
  }
  const int adults = AdultSilhouettes.Count();
  int t = 0;
  for (int i = 0; i < SILHOUETTE_POOL_SIZE; ++i) {
    for (const auto& [templates, pool] : groups) {
      // An empty group is skipped, as the modulo below would divide by zero.
      if (templates->empty()) continue;
      const Ref<GameObject> copy = Instantiate((*templates)[t % templates->Count()], poolHolder);
      // FindAvailableSilhouetteFromPool tests the copy's own flag, so the inactive holder alone
      // would not make it available.
      copy->SetActive(false);
      pool->Add(copy);
    }
    if (adults > 0 && ++t == adults) t = 0;
  }
}

Routine SideWalkCharacterFloor::PopulateSilhouettes() {
  // The right exit is pinned to the edge of the screen once its anchor has placed it.
  const Ref<ViewportAnchor> anchor = RightExit ? RightExit->GetComponent<ViewportAnchor>() : nullptr;
  while (anchor && !anchor->HasCorrectedPosition()) co_await NextFrame();
  LayOutSilhouettes();
}

void SideWalkCharacterFloor::LayOutSilhouettes() {
  // Must come before the lists are emptied: it walks them to find what to return, and copies
  // dropped from them first would stay active and never be taken again.
  PoolAllSilhouettes();
  leftSilhouettes = {};
  rightSilhouettes = {};

  const Ref<ZellSerialization> world = ZellSerialization::Instance();
  const int lo = world->GetCurrentlowestLoadedSidewalkIndex();
  const int hi = world->GetcurrentHighestLoadedSidewalkIndex();
  const int s = ZellSerialization::GetChunkSize();
  const int c = world->CharacterSICCsInSidewalkCount();
  const bool shown = SideWalkToggleController::ShowSidewalk;
  // Puts the silhouette at x and sets where it glides to. The two differ only while the street
  // view is shown, when the target is moved by the offset, which each side passes with its own
  // sign.
  const auto place = [&](const Ref<GameObject>& silhouette, float x, float inwards) {
    const Vector3 local = silhouette->LocalPosition();
    silhouette->SetLocalPosition({x, SIDE_WALK_Y_POSITION, local.z});
    if (const Ref<CharacterSilhouette> glide = SilhouetteOf(silhouette)) {
      glide->SidewalkPosition = shown ? x + inwards : x;
    }
  };
  // Walks down from the lowest loaded index. With lo 3 and a chunk size of 5 it takes entries 2, 1
  // and 0, each one spacing further left, and stops when lo - i reaches 0.
  for (int i = 0; lo - i > 0 && i < s; ++i) {
    const Ref<GameObject> silhouette = TakeSilhouette(lo - i - 1);
    if (!silhouette) break;
    place(silhouette, GetLeftEdgePosition(0, SIDE_WALK_Y_POSITION).x - i * TARGET_POSITION_SPACING,
          CharacterSilhouette::VISIBILITY_OFFSET);
    leftSilhouettes.Add(silhouette);
  }
  // Here i starts at 1, hence i - 1 in the position, which puts the first silhouette right at the
  // edge. With hi 7 and 10 characters it takes entries 8 and 9.
  for (int i = 1; i <= s && hi + i < c; ++i) {
    const Ref<GameObject> silhouette = TakeSilhouette(hi + i);
    // An exhausted pool ends this side instead of leaving a gap in the row.
    if (!silhouette) break;
    place(silhouette, GetRightEdgePosition(0, SIDE_WALK_Y_POSITION).x + (i - 1) * TARGET_POSITION_SPACING,
          -CharacterSilhouette::VISIBILITY_OFFSET);
    rightSilhouettes.Add(silhouette);
  }
}

List<Ref<GameObject>>& SideWalkCharacterFloor::GetSilhouetteCategoryPrefab(int rosterIndex) {
  const Ref<ZellSerialization> world = ZellSerialization::Instance();
  // The category is tested before the age, so a fantasy character gets its own pool whatever its
  // age.
  if (world->GetSidewalkCategoryFromCharacterInCurrentSidewalk(rosterIndex) == CategoryID::FantasyCharacters) {
    return fantasySilhouettesPool;
  }
  const AgeSetting age = world->GetAgeFromCharacterInCurrentSidewalk(rosterIndex);
  switch (age) {
    case AgeSetting::Baby: return babySilhouettesPool;
    case AgeSetting::Kid: return kidSilhouettesPool;
    case AgeSetting::Adult: return adultSilhouettesPool;
    case AgeSetting::Old: return oldPeopleSilhouettesPool;
    default:
      // A damaged age byte must not end the layout half-way.
      Log::Error("Character has unknown age {}", static_cast<int>(age));
      return adultSilhouettesPool;
  }
}

// Picks at random among the free copies, so the same character need not get the same silhouette at
// the next layout. Null when all are taken.
Ref<GameObject> SideWalkCharacterFloor::FindAvailableSilhouetteFromPool(const List<Ref<GameObject>>& pool) {
  List<Ref<GameObject>> inactive;
  for (const Ref<GameObject>& entry : pool) {
    if (entry && !entry->ActiveSelf()) inactive.Add(entry);
  }
  if (inactive.empty()) return nullptr;
  return inactive[Chance().Range(0, inactive.Count())];
}

Ref<GameObject> SideWalkCharacterFloor::TakeSilhouette(int rosterIndex) {
  Ref<GameObject> silhouette = FindAvailableSilhouetteFromPool(GetSilhouetteCategoryPrefab(rosterIndex));
  if (!silhouette) return nullptr;
  silhouette->SetParent(nullptr);
  silhouette->SetActive(true);
  // A silhouette with the component joins the floor through its depth sorter; one without it
  // becomes a plain child of the floor.
  if (const Ref<CharacterSilhouette> glide = SilhouetteOf(silhouette)) {
    glide->DepthSorting.AttachToParentDepthSorter(GetObject());
  } else {
    silhouette->SetParent(GetObject(), Keep::LocalPose);
  }
  return silhouette;
}

// Reverses TakeSilhouette: out of the depth sorter, inactive and thus free again, and back under
// the holder.
void SideWalkCharacterFloor::PoolSilhouette(const Ref<GameObject>& silhouette) {
  if (!silhouette) return;
  if (const Ref<CharacterSilhouette> glide = SilhouetteOf(silhouette))
    glide->DepthSorting.DetachFromParentDepthSorter();
  silhouette->SetActive(false);
  silhouette->SetParent(poolHolder, Keep::LocalPose);
}

// Leaves both lists as they are, so the caller has to reset them afterwards.
void SideWalkCharacterFloor::PoolAllSilhouettes() {
  for (const Ref<GameObject>& silhouette : rightSilhouettes) PoolSilhouette(silhouette);
  for (const Ref<GameObject>& silhouette : leftSilhouettes) PoolSilhouette(silhouette);
}

// Moves only the glide targets, not the objects. A silhouette without the component stays where it
// is.
void SideWalkCharacterFloor::ShiftSilhouettes(float leftOffset, float rightOffset) {
  for (const Ref<GameObject>& silhouette : leftSilhouettes) {
    if (const Ref<CharacterSilhouette> glide = SilhouetteOf(silhouette)) glide->SidewalkPosition += leftOffset;
  }
  for (const Ref<GameObject>& silhouette : rightSilhouettes) {
    if (const Ref<CharacterSilhouette> glide = SilhouetteOf(silhouette)) glide->SidewalkPosition += rightOffset;
  }
}

}  // namespace kivo
