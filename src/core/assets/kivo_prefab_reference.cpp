/*
 * Turns a stored path or identifier into a template that is loaded on demand. The identifier is
 * the hash of the path, so FromPath can compute it, while the way back needs the shared
 * PrefabPathLookup. GetPath and GetPrefab fill mutable caches from const methods.
 */
#include "core/assets/kivo_prefab_reference.h"

#include "core/assets/prefab_path_lookup.h"
#include "engine/base/strings.h"
#include "engine/data/resources.h"
#include "engine/scene/application.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

KivoPrefabReference KivoPrefabReference::FromPath(std::string path) {
  KivoPrefabReference reference;
  if (!path.empty()) reference.KivoPrefabGUID = PrefabPathLookup::GuidOfPath(path);
  reference.templatePath = std::move(path);
  return reference;
}

const std::string& KivoPrefabReference::GetPath() const {
  if (templatePath.empty() && HasReference()) {
    templatePath = PrefabPathLookup::GetSharedInstance()->GetPathForGUID(KivoPrefabGUID);
  }
  return templatePath;
}

Ref<GameObject> KivoPrefabReference::GetPrefab() const {
  if (HasValidCache() || !HasReference()) return template_;
  cacheGUID = KivoPrefabGUID;
  template_ = nullptr;
  // KivoPrefabGUID is public and may have changed since the path was stored. A path whose hash no
  // longer fits is dropped, so that GetPath looks up the new one.
  if (PrefabPathLookup::GuidOfPath(templatePath) != KivoPrefabGUID) templatePath.clear();
  return template_ = ZellSerialization::LoadFromBundle(GetPath());
}

void FromNode(const Node& node, KivoPrefabReference& value) {
  value = {};
  if (node.IsNull() || node.Text().empty()) return;
  const std::string& text = node.Text();
  // An identifier is kept without its path, which GetPath fills in later.
  if (GUIDStruct::IsValid(text)) {
    value.KivoPrefabGUID = text;
    return;
  }
  // Play loads the template only on first use, so a mistyped path has to be caught in the bake.
  // The bake holds templates that it composed in memory, with no file yet.
  if (!Application::IsPlaying() && !Resources::ReadBytes(text) && !Resources::AllPaths().Contains(text)) {
    node.Fail(fmt::format("there is no template '{}'{}", text, SuggestNearest(text, Resources::AllPaths())));
  }
  value = KivoPrefabReference::FromPath(text);
}

// Writes the identifier only while no path is known; once GetPath has found one, the path is
// written.
Node ToNode(const KivoPrefabReference& value) {
  return Node::FromText(value.templatePath.empty() ? value.KivoPrefabGUID : value.templatePath);
}

}  // namespace kivo
