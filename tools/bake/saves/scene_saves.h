#pragma once

#include <memory>
#include <set>

#include "bake/bake.h"
#include "bake/data/composed_data.h"
#include "bake/saves/ledger.h"
#include "bake/saves/placed_object.h"
#include "core/assets/prefab_path_lookup.h"

namespace kivo {
class ComponentContainer;
class PlaysetScene;
}  // namespace kivo

namespace kivo::bake {

/// What went wrong while the engine built the scene that it was asked to load.
std::exception_ptr& SceneFault();

/// What the bake makes of one authored scene: ids for what is saved, the shipped state, the table of what is placed
/// from which template, and the scene as the game loads it, without the things that exist only as records.
class SceneSaves {
 public:
  SceneSaves(Bake& bake, const ComposedData& composed, const std::string& path, ComposedData::Scene& scene);
  ~SceneSaves();

  /// Loads the scene without playing it and makes its records. Faults are reported; the work goes on.
  void Make(const Ref<PrefabPathLookup>& lookup);

  const std::string& Title() const { return title_; }
  const std::string& Path() const { return path_; }
  /// The scene titled as the street view holds the characters who wait there; the game never opens it.
  bool IsStreet() const;
  PlaysetScene& State() const { return *state_; }
  /// The objects that only records and templates bring into the scene.
  void Strip();
  /// "id path" lines of the saved objects placed in the scene, for tools that name things as authors do.
  const std::string& AuthoredPaths() const { return authored_paths_; }

 private:
  void Fail(const Node& where, const std::string& message);
  void MakeRecords(const Ref<PrefabPathLookup>& lookup);
  void GiveIds();
  void PutOnWhatFeaturesWear();
  void FileCharacters();
  void FindTravellers();
  void Check();
  void CheckTemplate(const PlacedObject& placed);
  void CheckOverrides(const PlacedObject& placed);
  void CheckStrippedScene();
  void NoteTemplates(ScenePrefabPathLookup& table);

  Bake& bake_;
  const ComposedData& composed_;
  std::string path_;
  ComposedData::Scene& scene_;
  std::string title_;
  Ledger ledger_;
  std::unique_ptr<PlaysetScene> state_;
  List<PlacedObject> placed_;
  /// Paths of the objects that the game's scene leaves out.
  std::set<std::string> stripped_;
  std::string authored_paths_;
  /// The hats and masks that characters' feature sets put on, by their template.
  List<std::pair<Ref<ComponentContainer>, std::string>> worn_;
};

}  // namespace kivo::bake
