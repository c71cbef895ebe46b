/*
 * Walks the scene's data and its loaded objects side by side, matching siblings by name and
 * building each path on the way down. A node without an object is skipped with all that lies below
 * it.
 */
#include "bake/saves/placed_object.h"

#include "engine/base/strings.h"
#include "engine/data/class_info.h"
#include "engine/scene/scenes.h"

namespace kivo::bake {
namespace {

Ref<GameObject> Named(const List<Ref<GameObject>>& candidates, const std::string& name, List<Ref<GameObject>>& taken) {
  for (const Ref<GameObject>& candidate : candidates) {
    // Siblings that share a name are paired in order: the second node called "Cup" gets the second
    // such object, as the first is taken.
    if (candidate && candidate->Name() == name && !taken.Contains(candidate)) {
      taken.Add(candidate);
      return candidate;
    }
  }
  return nullptr;
}

void Visit(List<Node>& nodes, const List<Ref<GameObject>>& objects, const std::string& above, List<PlacedObject>& all) {
  List<Ref<GameObject>> taken;
  for (Node& node : nodes) {
    const std::string& name = node.At("name").Text();
    const Ref<GameObject> object = Named(objects, name, taken);
    if (!object) continue;
    const std::string path = above.empty() ? name : above + "/" + name;
    all.Add({object, &node, path});
    if (Node* children = node.Find("children")) Visit(children->Items(), object->Children(), path, all);
  }
}

}  // namespace

List<PlacedObject> PairWithData(Node& scene) {
  List<PlacedObject> all;
  if (Node* roots = scene.Find("children")) Visit(roots->Items(), Scenes::Roots(), "", all);
  return all;
}

Node* ComponentData(Node& object, const ClassInfo& info) {
  for (Node::Entry& entry : object.Entries()) {
    // The part after '#' is cut off, so "Doorbell#second" is looked up as "Doorbell". Keys that
    // name no class are passed over.
    const ClassInfo* found = ClassInfo::Find(Split(entry.Key, '#')[0]);
    if (found && found->DerivesFrom(info)) return &entry.Value;
  }
  return nullptr;
}

}  // namespace kivo::bake
