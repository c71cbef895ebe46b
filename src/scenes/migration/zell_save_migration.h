#pragma once

#include <string>

#include "scenes/migration/unopened_save_file_snapshot.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

/// Brings a world that was saved in an older format in line with what this build ships.
class ZellSaveMigration {
 public:
  /// For the scene reader. The first scene to migrate takes all the others along, and they are written together.
  static void DoMigration(PlaysetScene* scene, int version);
  /// Such as "13 -> 21;19 -> 21".
  static std::string GetMigrationInfo();
  static bool DidMigrationThisPlaySession() { return didMigrationThisPlaySession; }
  static bool DoesIDExistInAnyActiveStateDict(const IDcomponent& id, PlaysetScene* originalScene);
  /// The shipped record of this id, or null.
  static RecordPtr TryGetSICCFromReverseMigration(const IDcomponent& idComponent);

 private:
  static void ForceReadUnmigratedScenes();
  static void SaveMigrationInfo(int version);
  static void CloseRun();

  static inline UnopenedSaveFileSnapshot unopenedSaveFileSnapshot;
  static inline List<PlaysetScene*> migratedScenes;
  static inline PlaysetScene* migrationTriggerScene = nullptr;
  static inline bool didMigrationThisPlaySession = false;
};

}  // namespace kivo
