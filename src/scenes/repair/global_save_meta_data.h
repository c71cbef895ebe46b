#pragma once

#include <unordered_set>

#include "core/identity/id_component.h"

namespace kivo {

/// The things that were trashed while their scene was not loaded. Forgotten when the program ends.
class GlobalSaveMetaData {
 public:
  static void RemotelyTrash(const IDcomponent& id) { remotelyTrashedIDs.insert(id); }
  static bool IsRemotelyTrashed(const IDcomponent& id) { return remotelyTrashedIDs.contains(id); }
  static void ResolveRemotelyTrashed(const IDcomponent& id) { remotelyTrashedIDs.erase(id); }
  static void ClearAllData() { remotelyTrashedIDs.clear(); }

 private:
  static inline std::unordered_set<IDcomponent> remotelyTrashedIDs;
};

}  // namespace kivo
