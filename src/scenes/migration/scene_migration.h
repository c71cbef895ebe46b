#pragma once

#include "scenes/records/serializable_base_cc.h"

namespace kivo {

/// Reconciles one scene's saved records with those that this build ships.
class SceneMigration {
 public:
  SceneMigration(PlaysetScene* scene, int version);

  void Run();

 private:
  void AddWhatTheGameGained();
  void Reconcile(SerializableBaseCC& record);
  void MigrateOriginalAttributes(SerializableBaseCC& sbcc);
  void MigrateSICC(SerializableInternalCC& sicc, PlaysetScene* originalScene);

  PlaysetScene* scene_;
  int version_;
  StateDict& state_;
  List<IDcomponent> removals_;
  List<IDcomponent> trash_;
};

}  // namespace kivo
