/*
 * Maps template identifiers and placed scene objects to resource paths. One table, guidLookup, is
 * keyed by the hash of the path; each scene has its own table keyed by the object's scene number.
 * Look-ups for a placed object first pick the table by the object's original scene and then search
 * it, giving an empty string if either step finds nothing.
 */
#include "core/assets/prefab_path_lookup.h"

#include "core/assets/scriptable_object_utils.h"
#include "core/util/md5_utils.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_STRUCT(GUIDPrefabPathLookupEntry, GUID, PrefabPathID);
REGISTER_STRUCT(PrefabPathLookupEntry, SceneID, PrefabPathID, GUID);
REGISTER_ASSET(GUIDPrefabPathLookup, Asset, Paths, Entries);
REGISTER_ASSET(ScenePrefabPathLookup, Asset, Paths, Entries, SceneTitle);
REGISTER_ASSET(PrefabPathLookup, Asset, guidLookup, sceneLookups);

void GUIDPrefabPathLookup::AddTemplate(const std::string& path) {
  const std::string guid = PrefabPathLookup::GuidOfPath(path);
  // Adding the same path twice leaves one path and one entry, since the hash and the index come
  // out the same.
  InsertNewOrReplaceExisting(guid, {guid, AddPathIfAbsentAndReturnIndex(path)});
}

void ScenePrefabPathLookup::AddPlacedObject(uint32_t sceneID, const std::string& path) {
  const GUIDStruct guid(PrefabPathLookup::GuidOfPath(path));
  InsertNewOrReplaceExisting(sceneID, {sceneID, AddPathIfAbsentAndReturnIndex(path), guid});
}

Ref<PrefabPathLookup> PrefabPathLookup::GetSharedInstance() {
  if (!instance) instance = ScriptableObjectUtils::GetScriptableObjectFromResourcePath<PrefabPathLookup>(RESOURCE_PATH);
  return instance;
}

std::string PrefabPathLookup::GuidOfPath(std::string_view path) { return MD5Utils::GetMd5Hash(path); }

Ref<ScenePrefabPathLookup> PrefabPathLookup::FindSceneLookup(const std::string& sceneName) {
  if (sceneName.empty()) return nullptr;
  // Null tables have to go first, because the search below reads SceneTitle through every
  // reference it visits.
  sceneLookups.RemoveIf([](const Ref<ScenePrefabPathLookup>& table) { return !table; });
  // Needs sceneLookups sorted by SceneTitle. The search gives the first title not less than the
  // name, so the title is compared again: with "Beach" and "Mall", asking for "Home" lands on
  // "Mall" and answers null.
  const auto found = std::ranges::lower_bound(sceneLookups, sceneName, {}, &ScenePrefabPathLookup::SceneTitle);
  return found != sceneLookups.end() && (*found)->SceneTitle == sceneName ? *found : nullptr;
}

std::string PrefabPathLookup::GetPathForGUID(const std::string& guid) const {
  return guid.empty() ? "" : guidLookup->GetPath(guid);
}

std::string PrefabPathLookup::GetPath(const IDcomponent& id) {
  const Ref<ScenePrefabPathLookup> table = FindSceneLookup(id.OriginalScene);
  return table ? table->GetPath(id.SceneID) : "";
}

std::string PrefabPathLookup::GetGUID(const IDcomponent& id) {
  const Ref<ScenePrefabPathLookup> table = FindSceneLookup(id.OriginalScene);
  const PrefabPathLookupEntry* entry = table ? table->GetEntry(id.SceneID) : nullptr;
  return entry ? ToLower(entry->GUID.GetGUID()) : "";
}

}  // namespace kivo
