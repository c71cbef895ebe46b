#pragma once

#include "core/util/sequences.h"
#include "engine/scene/asset.h"

namespace kivo {

/// A table from keys to resource paths, sorted by key. An entry has GetKey() and the index PrefabPathID.
template <class TEntry, class TKey>
class AbstractPathLookup : public Asset {
 public:
  List<std::string> Paths;
  List<TEntry> Entries;

  /// Null when absent.
  const TEntry* GetEntry(const TKey& key) const {
    bool exists = false;
    const int index = BinarySearch(key, Entries, exists);
    return exists ? &Entries[index] : nullptr;
  }
  /// Empty when absent.
  std::string GetPath(const TKey& key) const {
    const TEntry* entry = GetEntry(key);
    return entry ? Paths[entry->PrefabPathID] : "";
  }

  // For building the table.

  void Clear() {
    Paths.clear();
    Entries.clear();
  }
  int AddPathIfAbsentAndReturnIndex(const std::string& item) {
    return Paths.AddOnce(item) ? Paths.Count() - 1 : Paths.IndexOf(item);
  }
  void InsertNewOrReplaceExisting(const TKey& key, TEntry entry) {
    bool exists = false;
    const int index = BinarySearch(key, Entries, exists);
    if (exists) {
      Entries[index] = std::move(entry);
    } else {
      Entries.Insert(index, std::move(entry));
    }
  }
  /// Drops the paths that no entry uses.
  void CleanPaths() {
    List<bool> used(Paths.size(), false);
    for (const TEntry& entry : Entries) used[entry.PrefabPathID] = true;
    List<std::string> kept;
    List<int> new_index;
    for (int i = 0; i < Paths.Count(); ++i) {
      new_index.Add(kept.Count());
      if (used[i]) kept.Add(std::move(Paths[i]));
    }
    Paths = std::move(kept);
    for (TEntry& entry : Entries) entry.PrefabPathID = new_index[entry.PrefabPathID];
  }
};

}  // namespace kivo
