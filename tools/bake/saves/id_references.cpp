/*
 * Lets a scene name a saved object by its path where the data needs an id. The constructor walks
 * the scene, checks each path, notes it as a reference and puts an empty id in its place. Resolve,
 * called once the objects are placed and have their ids, writes the real id into both the data and
 * the loaded component. The references point at nodes inside the scene, so those nodes must stay
 * where they are between the two.
 */
#include "bake/saves/id_references.h"

#include "core/identity/id_component.h"
#include "core/objects/component_container.h"
#include "engine/base/strings.h"
#include "engine/data/class_info.h"
#include "engine/data/cloner.h"
#include "engine/data/field_type.h"

namespace kivo::bake {
namespace {

/// A struct that is nothing but a saved id.
bool IsSavedId(const ClassInfo& info) {
  List<std::string> names;
  for (const ClassInfo* level = &info; level; level = level->base) {
    for (const FieldInfo& field : level->fields) names.Add(field.name);
  }
  // Sorted, so the order of declaration and the split between base and derived class do not
  // matter; one further field rules the struct out.
  std::ranges::sort(names);
  return names == List<std::string>{"OriginalScene", "SceneID"};
}

const FieldInfo* FieldNamed(const ClassInfo& info, const std::string& name) {
  // Searches from the class itself up to its bases, so a field that hides a base's field of the
  // same name is found first.
  for (const ClassInfo* level = &info; level; level = level->base) {
    for (const FieldInfo& field : level->fields) {
      if (field.name == name) return &field;
    }
  }
  return nullptr;
}

/// The children of the object at `path` from the scene's root, or the roots.
const List<Node>* ChildrenAt(const Node& scene, const List<std::string>& path) {
  const Node* here = &scene;
  // Takes the first child of each name. An empty path skips the loop and yields the roots; a
  // missing step yields null.
  for (const std::string& step : path) {
    const Node* children = here->Find("children");
    if (!children) return nullptr;
    const auto found =
        std::ranges::find_if(children->Items(), [&](const Node& child) { return child.At("name").Text() == step; });
    if (found == children->Items().end()) return nullptr;
    here = &*found;
  }
  const Node* children = here->Find("children");
  return children ? &children->Items() : nullptr;
}

}  // namespace

IdReferences::IdReferences(Node& scene, const std::string& title, const Fail& fail)
    : scene_(scene), title_(title), fail_(fail) {
  if (Node* roots = scene.Find("children")) {
    // Paths begin with the root's name and leave out the scene's title.
    for (Node& root : roots->Items()) Scan(root, root.At("name").Text());
  }
}

void IdReferences::Scan(Node& object, const std::string& path) {
  for (Node::Entry& entry : object.Entries()) {
    // The key is a class name, with '#' and a suffix where needed to tell components of one class
    // apart. Keys that name no component class are passed over.
    const ClassInfo* info = ClassInfo::Find(Split(entry.Key, '#')[0]);
    if (info && info->kind == ClassInfo::Kind::Component && entry.Value.IsMap())
      ScanFields(object, path, entry.Key, *info, entry.Value, "");
  }
  if (Node* children = object.Find("children")) {
    for (Node& child : children->Items()) Scan(child, path + "/" + child.At("name").Text());
  }
}

void IdReferences::ScanFields(Node& object, const std::string& path, const std::string& component,
                              const ClassInfo& info, Node& fields, const std::string& above) {
  for (Node::Entry& entry : fields.Entries()) {
    const FieldInfo* field = FieldNamed(info, entry.Key);
    if (!field || !field->operations->plain_class) continue;
    const ClassInfo& inner = ClassInfo::Of(*field->operations->plain_class);
    if (!IsSavedId(inner)) {
      // Nested structs build up a dotted name: inside Door, the field Target is noted as
      // Door.Target, which Resolve later looks up in the component.
      if (entry.Value.IsMap()) ScanFields(object, path, component, inner, entry.Value, above + entry.Key + ".");
      continue;
    }
    // An id already written out as a map stays as it is.
    if (!entry.Value.IsScalar()) continue;
    const std::string written = entry.Value.Text();
    if (!written.starts_with('.') && !written.starts_with('/')) {
      fail_(entry.Value, fmt::format("a saved id is {{OriginalScene: ..., SceneID: ...}} or the path of its object, "
                                     "such as ../Bell, not '{}'",
                                     written));
      continue;
    }
    // Must run before the empty id overwrites the value, since Follow reads the path from it. A
    // path that fails leaves no reference, but its value is still replaced.
    const std::string target = Follow(entry.Value, path);
    if (!target.empty()) references_.Add({&entry.Value, &object, component, above + entry.Key, written, target});
    // No id while the scene loads; the real one comes once the ledger has given them.
    entry.Value = FieldType<IDcomponent>::Dump(IDcomponent(title_, 0)).LocatedAt(entry.Value);
  }
}

std::string IdReferences::Follow(const Node& value, const std::string& from) const {
  const std::string& written = value.Text();
  // A relative path starts at the object itself, not at its parent. From "Yard/Gate", "../Bell"
  // first drops Gate and then finds Bell under Yard, while "./Handle" is a child of Gate.
  List<std::string> path = written.starts_with('/') ? List<std::string>() : Split(from, '/');
  for (const std::string& step : Split(written, '/')) {
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      if (path.empty()) {
        fail_(value, fmt::format("'{}' leads out of the scene", written));
        return "";
      }
      path.RemoveAt(path.Count() - 1);
      continue;
    }
    // Every step is checked against the real children, so the message can name the step that
    // failed and suggest a similar sibling. An object without children leaves the list of names
    // empty and fails the same way.
    const List<Node>* children = ChildrenAt(scene_, path);
    List<std::string> names;
    if (children) {
      for (const Node& child : *children) names.Add(child.At("name").Text());
    }
    if (!names.Contains(step)) {
      fail_(value, fmt::format("'{}' from '{}': there is no '{}'{}", written, from, step, SuggestNearest(step, names)));
      return "";
    }
    path.Add(step);
  }
  if (path.empty()) fail_(value, fmt::format("'{}' is the scene itself", written));
  return Join(path, "/");
}

void IdReferences::Resolve(const List<PlacedObject>& placed) const {
  for (const Reference& reference : references_) {
    const auto target = std::ranges::find(placed, reference.target, &PlacedObject::path);
    const Ref<ComponentContainer> saved =
        target == placed.end() ? nullptr : target->object->GetComponent<ComponentContainer>();
    // Covers a target that was not placed, has no container, is excluded from saving or has not
    // been given an id.
    if (!saved || saved->MySaveState.ignoreSerialize || !saved->ID().HasData()) {
      fail_(*reference.value,
            fmt::format("'{}' is {}, which is not saved and so has no id", reference.written, reference.target));
      continue;
    }
    IDcomponent id = saved->ID();
    *reference.value = FieldType<IDcomponent>::Dump(id).LocatedAt(*reference.value);
    // The loaded scene says the same as its data.
    const auto holder = std::ranges::find(placed, reference.object, &PlacedObject::node);
    // The data already has its id; without a placed object there is no component to update.
    if (holder == placed.end()) continue;
    const std::string class_name = Split(reference.component, '#')[0];
    // Counts the components of the same class that come before this one in the data. With the keys
    // Lever, Bell and Lever#2, a reference in Lever#2 gets 1.
    int ordinal = 0;
    for (const Node::Entry& entry : reference.object->Entries()) {
      if (entry.Key == reference.component) break;
      ordinal += Split(entry.Key, '#')[0] == class_name;
    }
    for (const Ref<Component>& component : holder->object->GetComponents<Component>()) {
      // The count drops only at components of the right class, as the second test is skipped for
      // others. With an ordinal of 1 the first Lever is passed and the second taken, which relies
      // on the object keeping its components in the data's order.
      if (component->ClassName() != class_name || ordinal-- > 0) continue;
      // Each field of the registered id into the field of the same name and type, whatever struct holds them.
      Cloner cloner;
      ClassInfo::Of(typeid(IDcomponent)).ForEachField(&id, [&](const FieldInfo& part, void* from) {
        // Joins the noted field and the id's part, such as Door.Target.SceneID. A part without a
        // counterpart of the same type is left out.
        const FieldAccess to = FindField(*component, reference.field + "." + part.name);
        if (to && *to.field->type == *part.type) part.operations->copy(to.address, from, cloner);
      });
      break;
    }
  }
}

}  // namespace kivo::bake
