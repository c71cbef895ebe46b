#pragma once

#include "core/assets/abstract_path_lookup.h"
#include "core/identity/guid_struct.h"
#include "core/identity/id_component.h"

namespace kivo {

/// Which template path an asset identifier stands for.
struct GUIDPrefabPathLookupEntry {
  std::string GUID;
  int PrefabPathID = 0;

  const std::string& GetKey() const { return GUID; }
};

/// Which template path an object of a scene stands for, by the scene's number.
struct PrefabPathLookupEntry {
  uint32_t SceneID = 0;
  int PrefabPathID = 0;
  GUIDStruct GUID;

  uint32_t GetKey() const { return SceneID; }
};

/// Every template, by identifier.
class GUIDPrefabPathLookup : public AbstractPathLookup<GUIDPrefabPathLookupEntry, std::string> {
 public:
  void AddTemplate(const std::string& path);
};

/// The templates that one scene's movable objects were placed from, by their number.
class ScenePrefabPathLookup : public AbstractPathLookup<PrefabPathLookupEntry, uint32_t> {
 public:
  std::string SceneTitle;

  void AddPlacedObject(uint32_t sceneID, const std::string& path);
};

/// Finds the template that a thing is made from, so that it can be made again in another place.
class PrefabPathLookup : public Asset {
 public:
  static constexpr const char* RESOURCE_PATH = "Data/PrefabPathLookup";
  static constexpr const char* GUID_LOOKUP_PATH = "Data/PrefabPathLookups/_guid";
  static constexpr const char* SCENE_LOOKUP_PATH = "Data/PrefabPathLookups/{0}";

  Ref<GUIDPrefabPathLookup> guidLookup;
  /// Sorted by title.
  List<Ref<ScenePrefabPathLookup>> sceneLookups;

  static Ref<PrefabPathLookup> GetSharedInstance();
  /// A template's identifier is the digest of its resource path, so authors never write one.
  static std::string GuidOfPath(std::string_view path);

  Ref<ScenePrefabPathLookup> FindSceneLookup(const std::string& sceneName);
  // These give the empty text when there is no entry.
  std::string GetPathForGUID(const std::string& guid) const;
  std::string GetPath(const IDcomponent& id);
  std::string GetGUID(const IDcomponent& id);

 private:
  static inline Ref<PrefabPathLookup> instance;
};

}  // namespace kivo
