/*
 * Looks for characters of the world that are lost or doubled. From the global map it first
 * collects which scenes' records hold each character; then it visits the locations one after
 * another and looks for standing characters that share an ID. Both passes fill the same kind of
 * map, from an ID to the places or objects found under it, where more than one entry means a
 * double.
 */
#include "characters/character/character.h"
#include "characters/character/serializable_character.h"
#include "engine/base/strings.h"
#include "engine/scene/scenes.h"
#include "playtest/driver.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"

namespace kivo::playtest {
namespace {

/// Where the saved world has each character: the titles of the scenes whose records hold it.
using Whereabouts = OrderedMap<IDcomponent, List<std::string>>;

void CountCharacters(const StateDict& records, const std::string& where, Whereabouts& whereabouts) {
  for (const auto& [id, record] : records) {
    if (!std::dynamic_pointer_cast<Character::SerializableCharacter>(record)) continue;
    whereabouts[id].Add(where);
  }
}

}  // namespace

void Driver::Census() {
  // Outside the locations, every place's records are at rest in its state.
  GoTo(PlaysetPlugin::GLOBAL_MAP);
  Whereabouts saved;
  for (PlaysetScene* scene : PlaysetPlugin::AllScenes())
    CountCharacters(scene->GetOrPopulateActiveStateDict(), scene->Title(), saved);
  // Faults in the records are gathered and raised in one message; the walk through the places
  // below raises at the first double.
  List<std::string> faults;
  if (saved.empty()) faults.Add("no character is saved");
  for (const auto& [id, places] : saved) {
    if (places.Count() > 1) faults.Add(fmt::format("{} is saved in {}", id, Join(places, " and ")));
  }
  // The sidewalk's original records serve as the list of characters that must still be saved, in
  // whatever scene.
  for (const auto& [id, record] : PlaysetScene::SidewalkScene()->GetOrPopulateOriginalStateDict()) {
    if (std::dynamic_pointer_cast<Character::SerializableCharacter>(record) && !saved.Contains(id))
      faults.Add(fmt::format("{} is gone", id));
  }
  if (!faults.empty()) Raise("the world's characters are amiss: {}", Join(faults, "; "));

  for (const std::string& path : Scenes::BuildList()) {
    if (!PlaysetScene::IsScenePathLocation(path) || PlaysetScene::IsElevatorScene(path)) continue;
    GoTo(PlaysetScene::PathToTitle(path));
    Step(2);
    Whereabouts standing;
    for (const Ref<Character>& character : FindAllInScene<Character>()) {
      // Characters without ID data are passed over, since an empty ID cannot tell two of them
      // apart.
      if (character->ID().HasData()) standing[character->ID()].Add(character->GetObject()->HierarchyName());
    }
    for (const auto& [id, objects] : standing) {
      if (objects.Count() > 1) Raise("{} stands twice in '{}': {}", id, Scenes::ActiveTitle(), Join(objects, ", "));
    }
  }
  GoTo(PlaysetPlugin::GLOBAL_MAP);
}

}  // namespace kivo::playtest
