/*
 * Looks up the path at which a saved object was authored. The object's saved ID gives its original
 * scene and its number there; the scene's .ids file is parsed into a map from number to path,
 * which is kept for later lookups.
 */
#include "playtest/authored_names.h"

#include <map>

#include "core/objects/component_container.h"
#include "engine/base/strings.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"

namespace kivo::playtest {
namespace {

/// The bake's list of where each saved thing of a scene was placed, by its id.
const std::map<uint32_t, std::string>& PathsOf(const std::string& title) {
  // Holds one map per scene title, an empty one too if the file cannot be read, so no file is read
  // twice in a run.
  [[clang::no_destroy]] static std::map<std::string, std::map<uint32_t, std::string>> scenes;
  if (const auto known = scenes.find(title); known != scenes.end()) return known->second;
  std::map<uint32_t, std::string>& paths = scenes[title];
  const std::optional<std::string> text = Files::Read(Paths::Content() / "ids" / (title + ".ids"));
  for (const std::string& line : Split(text.value_or(""), '\n')) {
    const size_t blank = line.find(' ');
    const std::optional<long long> id = blank == line.npos ? std::nullopt : ParseInteger(line.substr(0, blank));
    // The line "12 Room/Big Table" gives 12 the path "Room/Big Table", as only the first blank
    // splits.
    if (id) paths[static_cast<uint32_t>(*id)] = line.substr(blank + 1);
  }
  return paths;
}

}  // namespace

std::string AuthoredPath(const Ref<GameObject>& object) {
  const Ref<ComponentContainer> thing = object->GetComponent<ComponentContainer>();
  if (!thing || thing->MySaveState.Instantiated || !thing->ID().HasData()) return "";
  const auto& paths = PathsOf(thing->ID().OriginalScene);
  const auto found = paths.find(thing->ID().SceneID);
  return found == paths.end() ? "" : found->second;
}

}  // namespace kivo::playtest
